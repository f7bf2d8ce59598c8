/*
 * Converts between SI and the units offered on screen, using one table of names and factors per
 * category. A unit is just its index in the table; Valid guards the lookups in Name and Factor,
 * and ToSI and FromSI build on Factor. Temperatures need offsets as well, so ConvertTemperature
 * handles them apart from the tables.
 */
#include "units/Units.h"

namespace {

// names and factors run in parallel: entry i of one belongs to entry i of the other, for i below
// count.
struct List {
    const char* const* names;
    const float* factors;
    int count;
};

const char* const kLengthNames[] = {"m", "mm", "ft", "in", "furL"};
const float kLengthFactors[] = {1.0f, 0.001f, 0.3048f, 0.0254f, 201.168f};
const char* const kDensityNames[] = {"kg/m3", "lb/cf", "g/cc", "lb/gal"};
const float kDensityFactors[] = {1.0f, 16.01846f, 1000.0f, 119.8264f};
const char* const kViscosityNames[] = {"Pa*s",    "cp",       "\u00b5Pa*s",
                                       "\u00b5p", "lbm/ft*s", "lbm/ft*hr"};
const float kViscosityFactors[] = {1.0f, 0.001f, 1e-6f, 1e-7f, 1.488164f, 0.0004133789f};
const char* const kTemperatureNames[] = {"\u00b0K", "\u00b0C", "\u00b0F", "\u00b0R"};
const float kTemperatureFactors[] = {1.0f, 1.0f, 1.0f, 1.0f};
const char* const kPressureNames[] = {"Pa",  "kPa",       "MPa",  "atm",  "bar",  "psi",
                                      "psf", "inWC(60F)", "inWC", "ftWC", "mmWC", "cmWC",
                                      "mWC", "mmHg",      "inHg", "osi"};
const float kPressureFactors[] = {1.0f,      1000.0f,    1e6f,       101325.0f, 1e5f,     6894.757f,
                                  47.88026f, 248.84f,    249.08205f, 2988.98f,  9.80638f, 98.0638f,
                                  9806.38f,  133.32237f, 3386.389f,  430.9223f};
const char* const kVelocityNames[] = {"m/s", "m/min", "km/hr", "fps", "fpm", "mph", "furL/forN"};
const float kVelocityFactors[] = {1.0f,     1.0f / 60.0f, 0.2777778f,    0.3048f,
                                  0.00508f, 0.44704f,     0.00016630952f};
const char* const kVolumeFlowNames[] = {"m3/s", "m3/min", "m3/hr", "L/s", "L/min", "L/hr",
                                        "cfs",  "cfm",    "cfh",   "gps", "gpm",   "gph"};
const float kVolumeFlowFactors[] = {1.0f,          1.0f / 60.0f, 0.00027777778f, 0.001f,
                                    1.6666667e-5f, 2.777778e-7f, 0.02831685f,    0.0004719475f,
                                    7.865791e-6f,  0.003785412f, 6.30902e-5f,    1.0515033e-6f};
const char* const kMassFlowNames[] = {"kg/s", "kg/min", "kg/hr", "lb/s", "lb/min", "lb/hr"};
const float kMassFlowFactors[] = {1.0f,       1.0f / 60.0f, 1.0f / 3600.0f,
                                  0.4535924f, 0.007559873f, 0.00012599789f};

// N is deduced from both arrays, so a name added without its factor does not compile.
template <int N> constexpr List Make(const char* const (&n)[N], const float (&f)[N]) {
    return {n, f, N};
}

// Indexed by Category, so the entries must stand in the order of the enumerators.
const List kLists[CUnits::CategoryCount] = {
    Make(kLengthNames, kLengthFactors),         Make(kDensityNames, kDensityFactors),
    Make(kViscosityNames, kViscosityFactors),   Make(kTemperatureNames, kTemperatureFactors),
    Make(kPressureNames, kPressureFactors),     Make(kVelocityNames, kVelocityFactors),
    Make(kVolumeFlowNames, kVolumeFlowFactors), Make(kMassFlowNames, kMassFlowFactors)};

// The category is tested first, because kLists[c] may only be read once c is known to be in range.
bool Valid(CUnits::Category c, int index) {
    return c >= 0 && c < CUnits::CategoryCount && index >= 0 && index < kLists[c].count;
}

} // namespace

int CUnits::Count(Category c) {
    return c >= 0 && c < CategoryCount ? kLists[c].count : 0;
}

const char* CUnits::Name(Category c, int index) {
    return Valid(c, index) ? kLists[c].names[index] : "";
}

float CUnits::Factor(Category c, int index) {
    return Valid(c, index) ? kLists[c].factors[index] : 1.0f;
}

// Fahrenheit to kelvin is (t - 32) x 5/9 + 273.15. The way back subtracts 186.52 and then 273.15,
// together 459.67: 300 K gives 540 - 186.52 - 273.15 = 80.33.
float CUnits::ConvertTemperature(float value, int index, bool toKelvin) const {
    // Single-precision arithmetic throughout, step by step.
    const float offset = 273.15f, nine = 32.0f, fiveNinths = 0.5555556f, ratio = 1.8f,
                rankineRest = 186.52f;
    float t = value;
    switch (index) {
    case 0:
        return t;
    case 1:
        return toKelvin ? t + offset : t - offset;
    case 2:
        if (toKelvin) {
            float d = t - nine;
            d = d * fiveNinths;
            return d + offset;
        } else {
            float d = ratio * t;
            d = d - rankineRest;
            return d - offset;
        }
    case 3:
        return toKelvin ? t * fiveNinths : ratio * t;
    default:
        return value;
    }
}

// The index passed in matters only from 3 up. For example, 250000 Pa with index 0 gives 1, so it
// is shown as 250 kPa; exactly 1e6 Pa already gives 2.
int CUnits::AutoPressureUnit(int index, double p) {
    if (index >= 3)
        return index;
    if (p < 10000.0)
        return 0;
    if (p < 1e6)
        return 1;
    return 2;
}

// The factor keeps its single-precision value; only the product is widened. FromSI divides by the
// same factor, so a round trip does not drift by the factor's own rounding.
double CUnits::ToSI(Category c, int index, double value) {
    return static_cast<double>(static_cast<long double>(Factor(c, index)) *
                               static_cast<long double>(value));
}

// No factor in the tables is zero, and an index out of range gives 1, so the division is always
// defined.
double CUnits::FromSI(Category c, int index, double si) {
    return static_cast<double>(static_cast<long double>(si) /
                               static_cast<long double>(Factor(c, index)));
}
