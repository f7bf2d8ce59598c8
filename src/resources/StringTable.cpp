#include "resources/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    unsigned id;
    const char* text;
};

// Kept sorted by number.
const Entry kStrings[] = {
    {2, "Quorvex'  Incompressible Pipe Flow  \nDravik\n\n\n\n\n"},
    {4, "DVFLUDB0.DAT"},
    // Flow solver
    {11001, "Length was zero"},
    {11002, "Diameter was zero"},
    {11003, "Roughness was zero"},
    {11004, "Density was or returned zero"},
    {11005, "Viscosity was zero"},
    {11006, "Roughness/Diameter out of range\nRange:  1.0E-10 < e/d < 0.06"},
    {11007, "K Factor out of range\nRange: 0 < K < 1.0E10"},
    {11010, "Velocity or other input was zero."},
    {11020, "Calculation from del.P failed"},
    {11021, "Result too large or not a number\nCheck the inputs for extreme values"},
    // Batch front ends: inputs no calculation takes, and what a script must see
    {11030, "Temperature at or below absolute zero"},
    {11031, "Pressure at or below zero absolute"},
    {11032, "An input is not a number"},
    {11033, "Outlet pressure below zero: the pressure drop exceeds the pressure"},
    {11034, "A warning refused by a strict run"},
    // Fluid properties
    {12000, "Constant(s) missing for this Fluids Property Method."},
    {12001, "Temperature was zero."},
    {12002, "Pressure was zero."},
    {12003, "Density zero.  Cannot calculate Kinematic Viscosity."},
    {12004, "Non-fatal floating point error\nFunction returned safe value.\nProbable fluid "
            "property range error."},
    {12005, "Specified density method number is not available in this version."},
    {12006, "Specified viscosity method number is not available in this version."},
    {12100, "Temperature out of range\nSet to limit."},
    {12101, "Pressure out of range\nSet to limit."},
    {12102, "Density zero, pressure correction not done."},
    {12103, "Missing constants for Peneloux's correction."},
    {12104, "HBT range valid 0.25<Tr<0.95\nTemp. set to high or low limit."},
    {12105, "Accentric factor missing.\nDefaulted to RK method."},
    {12106, "P > estimated Psat\nNot valid for vapor."},
    {12107, "P < estimated Psat\nNot valid for liquid."},
    {12108, "Supercritical liquid region."},
    {12109, "LK-BWR valid 0.3<Tr<4.0\nCalculation not done."},
    {12110, "LK-BWR valid 10^-8<Pr<10.0\nCalculation not done."},
    {12111, "SRK or PR - missing Tc,Pc. Z=1"},
    {12112, "SRK or PR - Large iteration, Z suspect"},
    {12113, "SRK or PR - Z calculation failed"},
    {12114, "BWR - Z calculation failed\nTry another T or P"},
    {12115, "JST pressurized viscosity - invalid data range\n0.10 < reduced density < 3.0\nYou "
            "may wish to disable JST"},
    // Batch front ends: values moved into a record's range, and notes
    {13000, "Temperature outside the fluid's range: set to the range limit"},
    {13001, "Pressure outside the fluid's range: set to the range limit"},
    {13002, "Temperature and pressure outside the fluid's range: both set to the range limits"},
    {13008, "P ignored: the density method of this fluid does not use the pressure"},
    {13009, "Compressibility of a gas line"},
    // Command prompts (the window has no status bar to show them)
    {32772, "Switch to calculator window"},
    {32773, "Switch to pipes specifications window"},
    {32774, "Switch to fluids window"},
    {32779, "Enable vapor pressure test"},
    {32782, "Interpolate fanning friction factor in transition region"},
    {57344, "Dravik - Incompressible Pipe Flow"},
};

const std::string kEmpty;

} // namespace

const std::string& LoadResString(unsigned id) {
    static const std::vector<std::pair<unsigned, std::string>> table = [] {
        std::vector<std::pair<unsigned, std::string>> t;
        for (const Entry& e : kStrings)
            t.emplace_back(e.id, e.text);
        return t;
    }();
    auto end = table.end();
    auto it = std::lower_bound(table.begin(), end, id,
                               [](const auto& e, unsigned v) { return e.first < v; });
    return it != end && it->first == id ? it->second : kEmpty;
}

bool HasResString(unsigned id) {
    return !LoadResString(id).empty();
}
