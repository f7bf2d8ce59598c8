#pragma once
#include <array>
#include <string>
#include <string_view>

// Numbers with units as people type them ("5 L/s", "5L/s", "20 degC",
// "2 in", "1e-3") for one kind of quantity, to and from SI. The unit names
// are those of the program's unit catalogue (CUnits) plus the forms a user
// types where the catalogue shows another ("degC" for "°C", "cP" for "cp",
// "m3/h" for "m3/hr", "uPa*s" for "µPa*s", ...). Factors are the exact
// defined values (1 in = 0.0254 m, 1 US gal = 3.785411784 L, 1 lb =
// 0.45359237 kg, 1 psi = 6894.757293168 Pa), so a value converts the same
// way whichever spelling of its unit is used. Parsing and formatting never
// depend on the process locale: the decimal point is always '.'.
class CQuantityText {
  public:
    // The CUnits categories first, in their order, then the two kinds that
    // have no unit list in the catalogue.
    enum Kind {
        Length = 0,
        Density,
        Viscosity,
        Temperature,
        Pressure,
        Velocity,
        VolumeFlow,
        MassFlow,
        Dimensionless, // the fitting loss K: a bare number only
        Angle,         // the trough's side angle: degrees ("60", "60 deg")
        Area,          // a conduit's flow area: m2, mm2, ft2, in2
        KindCount
    };

    // A unit name for each kind ("" for SI): the units a table or a report
    // shows its values in.
    using UnitChoice = std::array<std::string, KindCount>;

    // Longest text Parse looks at; anything longer is refused unread.
    static constexpr std::size_t kMaxTextLength = 256;

    // Reads one value of the kind: optional blanks, a decimal number (sign,
    // digits, point, exponent; no "inf", "nan" or hexadecimal), optional
    // blanks, an optional unit, optional blanks. With no unit in the text,
    // defaultUnit applies (empty: the SI unit of the kind; degrees for an
    // angle). On success stores the SI value (K, Pa, m, ...) in si and
    // returns ""; otherwise returns the message ("malformed number \"5,0\"",
    // "unknown unit \"furlong\" for a length; accepted: m, mm, ...") and
    // leaves si alone. A result that is not finite is refused as well.
    static std::string Parse(std::string_view text, Kind kind, double& si,
                             std::string_view defaultUnit = {});

    // "" when unit (blanks around it ignored) names a unit of the kind
    // (an empty unit always does: SI); otherwise the message naming the
    // unit and listing the accepted ones.
    static std::string CheckUnit(Kind kind, std::string_view unit);
    // True when unit names a unit of the kind (empty: SI).
    static bool IsUnit(Kind kind, std::string_view unit);
    // Reads a comma-separated list of units ("L/s,kPa,degC") into units:
    // each name goes to the kind that knows it (never Dimensionless); blanks
    // around a name and empty entries are skipped. Returns "" or the first
    // name no kind knows (the names before it are chosen already).
    static std::string ChooseUnits(std::string_view list, UnitChoice& units);

    // value in unit to SI and SI back to unit. An unknown unit is taken as
    // SI (check it first with CheckUnit). Temperatures convert with their
    // offsets (degC, degF) and not only by a factor.
    static double ToSI(Kind kind, std::string_view unit, double value);
    static double FromSI(Kind kind, std::string_view unit, double si);

    // The unit a pressure difference is written in when pressures are in
    // unit: a gauge unit's absolute one (barg -> bar, kPag -> kPa, psig ->
    // psi), any other unit itself. A drop has no gauge.
    static std::string_view DifferenceUnit(std::string_view unit);
    static bool IsGaugeUnit(std::string_view unit);

    // The SI unit's name as written in tables: "m", "kg/m3", "Pa*s", "K",
    // "Pa", "m/s", "m3/s", "kg/s", "" for K, "deg" for an angle, "m2".
    static const char* SIUnit(Kind kind);
    // The kind's name in messages: "length", "volume flow", ...
    static const char* KindName(Kind kind);
    // Every accepted unit name of the kind, comma-separated, catalogue names
    // first.
    static std::string AcceptedUnits(Kind kind);
    // The CUnits category of the kind, or -1 for Dimensionless and Angle.
    static int UnitCategory(Kind kind);

    // A decimal number alone (no unit), locale-free; false for anything
    // else, including blanks only, "inf", "nan" and values beyond double.
    static bool ParseNumber(std::string_view text, double& value);
    // The shortest text that reads back as exactly the same double
    // ("0.0254", "1e-05", "101325"); "nan", "inf", "-inf" for those.
    static std::string FormatNumber(double value);
    // value with a fixed number of significant digits (1..17), '%g'-like
    // but locale-free ("0.00524800" is never produced: "0.005248").
    static std::string FormatNumber(double value, int digits);
    // A value the calculator holds in single precision: the shortest text
    // that reads back to that float ("20", not "19.999993896484398").
    static std::string FormatSingle(float value);
    // For a sentence: the shortest text of value (of a float when single),
    // without an exponent between 1e-4 and 1e12 ("100000", not "1e+05").
    static std::string FormatReadable(double value, bool single = false);
    static void AppendSingle(std::string& out, float value);
    // A result in unit: a value that is exactly a float (it passed through
    // the calculator's single precision) as the shortest text that reads
    // back to that float once converted to SI ("20" degC, "0.00684" m);
    // any other value as AppendNumber (digits 0: the shortest text of the
    // double). digits > 0 gives that many significant digits either way.
    static void AppendResult(std::string& out, Kind kind, std::string_view unit, double si,
                             int digits = 0);
    // Room the Write functions need at out: they may fill all of it, and
    // return the end of the text.
    static constexpr std::size_t kMaxNumberLength = 40;
    // AppendResult's text written at out.
    static char* WriteResult(char* out, Kind kind, std::string_view unit, double si,
                             int digits = 0);
    // AppendResult's text with digits 0 found by trying 1 to 9 significant
    // digits in unit until one reads back to the float: the route for any
    // unit, and the reference the SI unit's direct route must agree with.
    static void AppendResultBySearch(std::string& out, Kind kind, std::string_view unit, double si);
    static char* WriteResultBySearch(char* out, Kind kind, std::string_view unit, double si);
    // si itself, or, when it is exactly a float, the double nearest the
    // shortest decimal text of that float: what a script should see of a
    // single-precision value (0.00684, not 0.006839999929070473).
    static double CleanSingle(double si);
    // FormatNumber(value, digits) appended to out (digits 0: shortest).
    static void AppendNumber(std::string& out, double value, int digits = 0);
    // AppendNumber's text written at out.
    static char* WriteNumber(char* out, double value, int digits = 0);
    // si converted to unit and followed by it: "5 L/s", "293.15 K"; shortest
    // round-trip digits when digits is 0.
    static std::string Format(double si, Kind kind, std::string_view unit, int digits = 0);
};
