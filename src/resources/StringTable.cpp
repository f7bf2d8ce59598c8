/*
 * Turns a message number into its text. The rows are written as a constant array, copied into a
 * table of std::string on the first lookup, and found from then on by binary search. The search
 * relies on the rows being in ascending order, and nothing checks this at run time. An unknown
 * number gives an empty string rather than an error, and the existence test is built on that
 * result.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

// One row of the constant array. It holds plain pointers to literals, so the array needs no
// construction at run time; the strings are made later from these.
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
    // Gas lines solved as compressible flow
    {11040, "choked: the flow cannot pass this line at these pressures"},
    {11041, "The compressible solution of the gas line did not settle"},
    {11042, "Not a gas line the compressible solution can take"},
    // Lines of segments in series
    {11050, "A segment of the line failed"},
    {11051, "The line has no segments"},
    {11052, "No flow reaches the outlet pressure"},
    {11053, "The flow search did not converge"},
    {11054, "A fitting's loss coefficient cannot be worked out"},
    {11055, "A contraction or expansion needs conduits of two sizes"},
    {11056, "No valid flow or outlet pressure given for the line"},
    // Pump on a line, NPSH and pipe sizing
    {11060, "Pump curve not valid"},
    {11061, "No operating point: the pump's head stays below the head the line needs at every "
            "flow of its curve\nThe pump is too weak for this line"},
    {11062, "No operating point: the pump still gives more head than the line needs at the "
            "largest flow of its curve\nThe pump would run off the end of its curve"},
    {11063, "Pump position outside the line\nGive a segment boundary from 0 to the number of "
            "segments"},
    {11064, "The line cannot be solved at a flow the operating point needs"},
    {11065, "No pipe of the chosen family in the catalogue"},
    {11066, "No size of the family meets the sizing criteria"},
    {11067, "Sizing needs a given volume flow or mass flow"},
    {11068, "Sizing criteria must be zero (the default) or above"},
    {11069, "Vapour pressure of the fluid not known\nGive it for the NPSH available"},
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
    // The phase at the given temperature and pressure
    {13010, "below the vapour pressure: the liquid would boil"},
    {13011, "above the vapour pressure: the vapour would condense"},
    {13012, "near saturation"},
    // Warnings along a line
    {13020, "Pressure below the fluid's vapour pressure: flashing or cavitation risk"},
    {13021, "Pressure at or below zero (absolute)"},
    {13022, "Gas segment: pressure drop 10 % to 40 % of its inlet pressure: use the mean density"},
    {13023, "Gas segment: pressure drop over 40 % of its inlet pressure: compressible flow"},
    {13024, "Velocity above the line's limit"},
    {13025, "Gas line: pressure drop 10 % to 40 % of the inlet pressure: use the mean density"},
    {13026, "Gas line: pressure drop over 40 % of the inlet pressure: compressible flow"},
    // Pump on a line: warnings
    {13030, "NPSH margin below the limit (1 m, or 10 % of the NPSH required when that is "
            "more)\nRisk of cavitation"},
    {13031, "NPSH available below the NPSH required\nThe pump cavitates"},
    {13032, "No efficiency curve\nShaft power not computed"},
    {13033, "No NPSH required curve\nNPSH margin not judged"},
    {13034, "Vapour pressure of the fluid not known\nNPSH available not computed"},
    {13035, "Efficiency zero at the operating point\nShaft power not computed"},
    // Command prompts (the window has no status bar to show them)
    {32772, "Switch to calculator window"},
    {32773, "Switch to pipes specifications window"},
    {32774, "Switch to fluids window"},
    {32779, "Enable vapor pressure test"},
    {32782, "Interpolate fanning friction factor in transition region"},
    {57344, "Dravik - Incompressible Pipe Flow"},
};

// A lasting object that a failed lookup can refer to, since the function returns a reference and
// has no string of its own to give.
const std::string kEmpty;

} // namespace

// Returns a reference into a table that is never changed after it is built, so callers may keep it
// while the program runs. There is no failure signal besides the empty text.
const std::string& LoadResString(unsigned id) {
    // The lambda runs once, on the first call, and the language makes that initialisation safe
    // when several threads arrive together. Later calls go straight to the search.
    static const std::vector<std::pair<unsigned, std::string>> table = [] {
        std::vector<std::pair<unsigned, std::string>> t;
        // Copies in array order without sorting, so a row added in the wrong place may never be
        // found. A repeated number is not rejected either: the search stops at the first of the
        // two and the second is unreachable. The text must not be null, because a std::string is
        // built from it.
        for (const Entry& e : kStrings)
            t.emplace_back(e.id, e.text);
        return t;
    }();
    auto end = table.end();
    // Finds the first row whose number is not below id, which need not be a match. For 11006 it
    // stops on that very row; for 11008, which has no row, it stops on 11010; for anything above
    // 57344 it reaches the end.
    auto it = std::lower_bound(table.begin(), end, id,
                               [](const auto& e, unsigned v) { return e.first < v; });
    // The end test must come first, as there is no row to read there. The comparison then rejects
    // a near miss such as 11010 for 11008. Both results are const std::string objects that already
    // exist, so the reference binds to one of them; a plain "" in place of kEmpty would create a
    // temporary and leave the reference dangling.
    return it != end && it->first == id ? it->second : kEmpty;
}

// Decides by the text and not by the row, so a number listed with an empty text would count as
// absent. It costs a full search, so a caller that needs the text anyway can call LoadResString
// and test the result for empty.
bool HasResString(unsigned id) {
    return !LoadResString(id).empty();
}
