#pragma once

// The unit catalogue: per category an ordered list of names and factors to
// SI (SI value = factor x value). A unit is known by its position in its
// list; the settings file stores those positions, so the order is fixed.
class CUnits {
  public:
    enum Category {
        Length = 0,
        Density,
        Viscosity,
        Temperature,
        Pressure,
        Velocity,
        VolumeFlow,
        MassFlow,
        CategoryCount
    };

    // Number of units offered for the category.
    static int Count(Category c);
    // Name shown in the selector (UTF-8, e.g. "°C", "µPa*s"); "" out of range.
    static const char* Name(Category c, int index);
    // Factor to SI as a single-precision value; 1 for temperature and out of range.
    static float Factor(Category c, int index);

    // value (single precision) in unit index to kelvin (toKelvin) or back.
    // An index outside 0..3 returns the value unchanged.
    float ConvertTemperature(float value, int index, bool toKelvin) const;

    // Pa, kPa or MPa by the magnitude of p (Pa) for any index below 3 (also
    // an unset selection, -1); the other units' indices are returned as they are.
    static int AutoPressureUnit(int index, double p);

    // The calculator's conversions, done in extended precision.
    static double ToSI(Category c, int index, double value);
    static double FromSI(Category c, int index, double si);
};
