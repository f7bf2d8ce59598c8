/*
 * Writes a solved system curve as CSV, one row per point. Flow and pressure drop are converted
 * from SI to the units asked for; velocity stays in m/s.
 */
#include "plots/CurveCsv.h"

#include "calc/PipeDoc.h"
#include "plots/SystemCurve.h"
#include "units/Units.h"

#include <charconv>
#include <cmath>

namespace {

// A number that is not one (the friction factor at zero flow) is an empty cell.
std::string Number(double v) {
    if (!std::isfinite(v))
        return {};
    // The shortest form of a double takes at most 24 characters, so 32 are enough and the error
    // code needs no check. to_chars adds no terminator, hence the string is built up to r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Drops leading spaces only; a word made of nothing but spaces becomes empty.
std::string Trimmed(const char* word) {
    std::string s = word;
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

} // namespace

std::string SystemCurveCsv(const CSystemCurve& curve, int nUnitVolumeFlow, int nUnitPressureDrop) {
    std::string out = "volume_flow [";
    out += CUnits::Name(CUnits::VolumeFlow, nUnitVolumeFlow);
    out += "],pressure_drop [";
    out += CUnits::Name(CUnits::Pressure, nUnitPressureDrop);
    out += "],velocity [m/s],reynolds,fanning,regime,status\n";
    // The cells are appended in the order of the header above, so a new column has to be added in
    // both places.
    for (const CCurvePoint& p : curve.m_aPoints) {
        out += Number(CUnits::FromSI(CUnits::VolumeFlow, nUnitVolumeFlow, p.dVolumeFlow));
        out += ',';
        out += Number(CUnits::FromSI(CUnits::Pressure, nUnitPressureDrop, p.dPressureDrop));
        out += ',';
        out += Number(p.dVelocity);
        out += ',';
        out += Number(p.dReynolds);
        out += ',';
        out += Number(p.dFanning);
        out += ',';
        out += Trimmed(CPipeDoc::RegimeName(p.dReynolds));
        out += ',';
        out += std::to_string(p.nStatus);
        out += '\n';
    }
    return out;
}
