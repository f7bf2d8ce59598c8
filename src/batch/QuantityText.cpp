/*
 * Converts between typed quantities such as "5 L/s" and SI doubles, using one constant table of
 * units per kind of quantity. Parse scans the number, looks the unit up with Find and scales it
 * with UnitToSI; FromSI and Format go back through the same tables, so both directions share their
 * factors and offsets. Errors come back as message texts, an empty text meaning success. No state
 * is kept between calls.
 */
#include "batch/QuantityText.h"

#include "batch/ShortestNumber.h"

#include "batch/MessageQuote.h"
#include "units/Units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Exact definitions the customary units rest on.
constexpr double kInch = 0.0254;                  // m
constexpr double kFoot = 0.3048;                  // m
constexpr double kFurlong = 201.168;              // m, 660 ft
constexpr double kPound = 0.45359237;             // kg
constexpr double kGallon = 3.785411784e-3;        // m3, US liquid gallon
constexpr double kGravity = 9.80665;              // m/s2, standard
constexpr double kPoundForce = kPound * kGravity; // N
constexpr double kCubicFoot = kFoot * kFoot * kFoot;
constexpr double kFortnight = 14.0 * 86400.0; // s

// The offset is counted in the unit itself, not in SI, because it is added before the scaling.
struct Unit {
    const char* name;
    double factor; // SI = (value + offset) x factor, or / divisor when
    double offset; // the factor is a reciprocal whole number (mm, cP, L/s,
                   // per minute): division rounds once, so "5 L/s" is
                   // exactly the double of 0.005
};

// The divisor for a factor that is 1/n with a whole (or tenth) n, else 0.
double Divisor(double factor) {
    // The 0 returned for such factors tells the callers to use the factor itself.
    if (factor >= 1.0 || factor <= 0.0)
        return 0.0;
    // For L/min the factor 1e-3 / 60 gives n near 60000, which the relative tolerance of 1e-9
    // matches to 6e4, so the exact 60000 is returned. An inch gives about 39.37, matches nothing
    // and is multiplied.
    const double n = 1.0 / factor;
    // A unit added with another reciprocal factor still converts without its divisor in this list,
    // but by multiplication, with the rounding of the factor added.
    for (const double d : {1e3, 1e6, 1e7, 60.0, 3600.0, 3.6, 6e4, 3.6e6})
        if (std::fabs(n - d) <= 1e-9 * d)
            return d;
    return 0.0;
}

// Catalogue names first, in the catalogue's order, then the forms people
// type for the same units. Water-column and mercury-column heads keep the
// catalogue's values: they rest on a water or mercury density, not on a
// definition.
const Unit kLength[] = {{"m", 1.0, 0},      {"mm", 1e-3, 0},         {"ft", kFoot, 0},
                        {"in", kInch, 0},   {"furL", kFurlong, 0},   {"metre", 1.0, 0},
                        {"meter", 1.0, 0},  {"feet", kFoot, 0},      {"foot", kFoot, 0},
                        {"inch", kInch, 0}, {"furlong", kFurlong, 0}};
const Unit kDensity[] = {{"kg/m3", 1.0, 0},
                         {"lb/cf", kPound / kCubicFoot, 0},
                         {"g/cc", 1000.0, 0},
                         {"lb/gal", kPound / kGallon, 0},
                         {"kg/m^3", 1.0, 0},
                         {"kg/m\u00b3", 1.0, 0},
                         {"lb/ft3", kPound / kCubicFoot, 0},
                         {"lb/ft^3", kPound / kCubicFoot, 0},
                         {"lbm/ft3", kPound / kCubicFoot, 0},
                         {"g/cm3", 1000.0, 0},
                         {"g/mL", 1000.0, 0},
                         {"g/ml", 1000.0, 0},
                         {"kg/L", 1000.0, 0},
                         {"lbm/gal", kPound / kGallon, 0}};
// Names are matched byte for byte and by case, so each spelling needs its own entry. The micro
// sign U+00B5 and the Greek mu U+03BC look alike but are different characters, hence both forms.
const Unit kViscosity[] = {{"Pa*s", 1.0, 0},
                           {"cp", 1e-3, 0},
                           {"\u00b5Pa*s", 1e-6, 0},
                           {"\u00b5p", 1e-7, 0},
                           {"lbm/ft*s", kPound / kFoot, 0},
                           {"lbm/ft*hr", kPound / kFoot / 3600.0, 0},
                           {"Pa.s", 1.0, 0},
                           {"Pa s", 1.0, 0},
                           {"cP", 1e-3, 0},
                           {"mPa*s", 1e-3, 0},
                           {"mPa.s", 1e-3, 0},
                           {"mPa s", 1e-3, 0},
                           {"uPa*s", 1e-6, 0},
                           {"uPa.s", 1e-6, 0},
                           {"uPa s", 1e-6, 0},
                           {"\u00b5Pa.s", 1e-6, 0},
                           {"\u03bcPa*s", 1e-6, 0},
                           {"\u03bcPa.s", 1e-6, 0},
                           {"uP", 1e-7, 0},
                           {"\u00b5P", 1e-7, 0},
                           {"\u03bcP", 1e-7, 0},
                           {"lb/ft*s", kPound / kFoot, 0},
                           {"lb/(ft*s)", kPound / kFoot, 0},
                           {"lbm/(ft*s)", kPound / kFoot, 0},
                           {"lb/ft*hr", kPound / kFoot / 3600.0, 0},
                           {"lb/(ft*h)", kPound / kFoot / 3600.0, 0},
                           {"lbm/(ft*h)", kPound / kFoot / 3600.0, 0},
                           {"lbm/ft*h", kPound / kFoot / 3600.0, 0}};
// The offsets move the zero of each scale to absolute zero: 68 degF is (68 + 459.67) x 5/9 =
// 293.15 K. A temperature difference must not go through the Celsius or Fahrenheit entries, since
// the offset would be added to it.
const Unit kTemperature[] = {{"\u00b0K", 1.0, 0},
                             {"\u00b0C", 1.0, 273.15},
                             {"\u00b0F", 5.0 / 9.0, 459.67},
                             {"\u00b0R", 5.0 / 9.0, 0},
                             {"K", 1.0, 0},
                             {"degK", 1.0, 0},
                             {"degC", 1.0, 273.15},
                             {"C", 1.0, 273.15},
                             {"deg C", 1.0, 273.15},
                             {"degF", 5.0 / 9.0, 459.67},
                             {"F", 5.0 / 9.0, 459.67},
                             {"deg F", 5.0 / 9.0, 459.67},
                             {"degR", 5.0 / 9.0, 0},
                             {"R", 5.0 / 9.0, 0}};
// A gauge unit's offset is one atmosphere in that unit: 1 barg is (1 + 1.01325) x 1e5 = 201325 Pa,
// and the psig offset works out at about 14.696.
const Unit kPressure[] = {
    {"Pa", 1.0, 0},
    {"kPa", 1e3, 0},
    {"MPa", 1e6, 0},
    {"atm", 101325.0, 0},
    {"bar", 1e5, 0},
    {"psi", kPoundForce / (kInch * kInch), 0},
    // Gauge pressures, taken against 1 atm (101.325 kPa).
    {"barg", 1e5, 1.01325},
    {"kPag", 1e3, 101.325},
    {"psig", kPoundForce / (kInch * kInch), 101325.0 / (kPoundForce / (kInch * kInch))},
    {"psf", kPoundForce / (kFoot * kFoot), 0},
    {"inWC(60F)", 248.84, 0},
    {"inWC", 249.08205, 0},
    {"ftWC", 2988.98, 0},
    {"mmWC", 9.80638, 0},
    {"cmWC", 98.0638, 0},
    {"mWC", 9806.38, 0},
    {"mmHg", 133.32237, 0},
    {"inHg", 3386.389, 0},
    {"osi", kPoundForce / (kInch * kInch) / 16.0, 0},
    {"psia", kPoundForce / (kInch * kInch), 0},
    {"lbf/in2", kPoundForce / (kInch * kInch), 0},
    {"lbf/ft2", kPoundForce / (kFoot * kFoot), 0},
    {"inH2O(60F)", 248.84, 0},
    {"inH2O", 249.08205, 0},
    {"ftH2O", 2988.98, 0},
    {"mmH2O", 9806.38e-3, 0},
    {"cmH2O", 98.0638, 0},
    {"mH2O", 9806.38, 0}};
// A mile is 5280 ft, so 1 mph is 5280 x 0.3048 / 3600 = 0.44704 m/s. The km/h entries are
// converted with the divisor 3.6.
const Unit kVelocity[] = {{"m/s", 1.0, 0},
                          {"m/min", 1.0 / 60.0, 0},
                          {"km/hr", 1.0 / 3.6, 0},
                          {"fps", kFoot, 0},
                          {"fpm", kFoot / 60.0, 0},
                          {"mph", 5280.0 * kFoot / 3600.0, 0},
                          {"furL/forN", kFurlong / kFortnight, 0},
                          {"km/h", 1.0 / 3.6, 0},
                          {"ft/s", kFoot, 0},
                          {"ft/min", kFoot / 60.0, 0},
                          {"mi/h", 5280.0 * kFoot / 3600.0, 0}};
// The litre and cubic metre rates below 1 all have a divisor in Divisor's list, so 60 L/min is 60
// / 60000 = 0.001 m3/s; the foot and gallon rates are multiplied.
const Unit kVolumeFlow[] = {{"m3/s", 1.0, 0},
                            {"m3/min", 1.0 / 60.0, 0},
                            {"m3/hr", 1.0 / 3600.0, 0},
                            {"L/s", 1e-3, 0},
                            {"L/min", 1e-3 / 60.0, 0},
                            {"L/hr", 1e-3 / 3600.0, 0},
                            {"cfs", kCubicFoot, 0},
                            {"cfm", kCubicFoot / 60.0, 0},
                            {"cfh", kCubicFoot / 3600.0, 0},
                            {"gps", kGallon, 0},
                            {"gpm", kGallon / 60.0, 0},
                            {"gph", kGallon / 3600.0, 0},
                            {"m^3/s", 1.0, 0},
                            {"m3/h", 1.0 / 3600.0, 0},
                            {"m^3/h", 1.0 / 3600.0, 0},
                            {"l/s", 1e-3, 0},
                            {"l/min", 1e-3 / 60.0, 0},
                            {"L/h", 1e-3 / 3600.0, 0},
                            {"l/h", 1e-3 / 3600.0, 0},
                            {"ft3/s", kCubicFoot, 0},
                            {"ft3/min", kCubicFoot / 60.0, 0},
                            {"ft3/h", kCubicFoot / 3600.0, 0},
                            {"gal/s", kGallon, 0},
                            {"gal/min", kGallon / 60.0, 0},
                            {"gal/h", kGallon / 3600.0, 0}};
const Unit kMassFlow[] = {{"kg/s", 1.0, 0},
                          {"kg/min", 1.0 / 60.0, 0},
                          {"kg/hr", 1.0 / 3600.0, 0},
                          {"lb/s", kPound, 0},
                          {"lb/min", kPound / 60.0, 0},
                          {"lb/hr", kPound / 3600.0, 0},
                          {"kg/h", 1.0 / 3600.0, 0},
                          {"lbm/s", kPound, 0},
                          {"lbm/min", kPound / 60.0, 0},
                          {"lb/h", kPound / 3600.0, 0},
                          {"lbm/hr", kPound / 3600.0, 0},
                          {"lbm/h", kPound / 3600.0, 0}};
// The dash is the one written unit a plain number accepts; it is also why Parse lets a unit begin
// with '-'.
const Unit kDimensionless[] = {{"-", 1.0, 0}};
const Unit kArea[] = {{"m2", 1.0, 0},           {"mm2", 1e-6, 0}, {"ft2", kFoot* kFoot, 0},
                      {"in2", kInch* kInch, 0}, {"m^2", 1.0, 0},  {"m\u00b2", 1.0, 0}};
// The base unit is the degree, not the radian, so angles leave Parse in degrees, as the trough
// angle of CFlowCase is held.
const Unit kAngle[] = {
    {"deg", 1.0, 0}, {"\u00b0", 1.0, 0}, {"degree", 1.0, 0}, {"degrees", 1.0, 0}};

// The first of the units must be the base unit with factor 1 and offset 0, because Find returns it
// for an empty unit and for si.
struct List {
    const Unit* units;
    int count;
    const char* si;
    const char* kind;
};
// The count comes from the array's type, so a table can grow without a number to keep in step.
template <int N> constexpr List Make(const Unit (&u)[N], const char* si, const char* kind) {
    return {u, N, si, kind};
}
// Indexed by Kind, so the entries must follow the order of the enum; a swapped pair would convert
// with the wrong table. A missing last entry would still compile and leave null pointers behind.
const List kLists[CQuantityText::KindCount] = {Make(kLength, "m", "length"),
                                               Make(kDensity, "kg/m3", "density"),
                                               Make(kViscosity, "Pa*s", "viscosity"),
                                               Make(kTemperature, "K", "temperature"),
                                               Make(kPressure, "Pa", "pressure"),
                                               Make(kVelocity, "m/s", "velocity"),
                                               Make(kVolumeFlow, "m3/s", "volume flow"),
                                               Make(kMassFlow, "kg/s", "mass flow"),
                                               Make(kDimensionless, "", "dimensionless number"),
                                               Make(kAngle, "deg", "angle"),
                                               Make(kArea, "m2", "flow area")};

// Guards the index into kLists, also against KindCount itself and numbers cast to Kind.
bool ValidKind(CQuantityText::Kind kind) {
    return kind >= 0 && kind < CQuantityText::KindCount;
}

// A carriage return is not removed, so a unit that ends in one is not found.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Null means an unknown kind or unit. Parse turns that into a message, while ToSI and FromSI hand
// the value back unchanged.
const Unit* Find(CQuantityText::Kind kind, std::string_view unit) {
    if (!ValidKind(kind))
        return nullptr;
    unit = Trim(unit);
    const List& l = kLists[kind];
    // The base unit's name need not be that of the first entry: "K" gives the entry named with a
    // degree sign, which has the same factor and offset.
    if (unit.empty() || unit == l.si)
        return &l.units[0];
    for (int i = 0; i < l.count; ++i)
        if (unit == l.units[i].name)
            return &l.units[i];
    return nullptr;
}

// value in unit u to SI.
double UnitToSI(const Unit& u, double value) {
    const double d = Divisor(u.factor);
    // The offset goes in before the scaling; FromSI undoes the two steps in the opposite order.
    const double v = u.offset == 0 ? value : value + u.offset;
    return d > 0 ? v / d : v * u.factor;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of text (no leading blanks): its length, 0 when
// there is none. A sign, digits with an optional point, an optional exponent.
std::size_t ScanNumber(std::string_view text, double& value) {
    std::size_t i = 0;
    bool negative = false;
    // std::from_chars takes no leading plus, so the sign is read here and applied to the result
    // afterwards.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Asking for a digit, or a point with a digit behind it, keeps out "inf" and "nan", which
    // from_chars would accept, and a second sign as in "--5".
    if (i >= text.size() ||
        !(IsDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))))
        return 0;
    const char* begin = text.data() + i;
    // Reading stops at the first character that cannot belong to the number, whatever the locale:
    // "5e" gives 5 and leaves the "e", and "1,5" gives 1 and leaves ",5".
    const auto r =
        std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    if (r.ec != std::errc())
        return 0; // out of range of double
    if (negative)
        value = -value;
    // Counted from the start of text, so the sign is included: "-5 m" gives 2.
    return static_cast<std::size_t>(r.ptr - text.data());
}

} // namespace

// Writes si only on success and returns an empty text then. A unit in the text wins over
// defaultUnit: with "degC" as default, "20" gives 293.15 but "20 K" gives 20.
std::string CQuantityText::Parse(std::string_view text, Kind kind, double& si,
                                 std::string_view defaultUnit) {
    if (!ValidKind(kind))
        return "unknown quantity";
    // Tested on the untrimmed text, before any scanning, so surrounding blanks count towards the
    // limit.
    if (text.size() > kMaxTextLength)
        return std::string("the ") + KindName(kind) + " text is longer than " +
               std::to_string(kMaxTextLength) + " characters";
    const std::string_view t = Trim(text);
    double value = 0;
    const std::size_t n = ScanNumber(t, value);
    if (n == 0)
        return "malformed number " + MessageQuote(t) + " for the " + KindName(kind);
    // A bare number in a column without a unit is SI as it stands (the SI
    // unit is the first of its list: factor 1, no offset).
    if (n == t.size() && Trim(defaultUnit).empty() && std::isfinite(value)) {
        si = value;
        return {};
    }
    std::string_view unit = Trim(t.substr(n));
    if (!unit.empty()) {
        // Without this test "1,5 m" or "1.2.3" would be reported as an unknown unit, though the
        // number is what fails to read. Bytes from 0x80 up are let through for the degree and
        // micro signs.
        const auto c = static_cast<unsigned char>(unit.front());
        // What follows a number directly must begin a unit name.
        if (!(c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'))
            return "malformed number " + MessageQuote(t) + " for the " + KindName(kind);
    }
    if (unit.empty())
        unit = defaultUnit;
    const Unit* u = Find(kind, unit);
    // CheckUnit repeats the failed lookup to word the message, so its text is not empty here. An
    // unknown defaultUnit ends here as well.
    if (!u)
        return CheckUnit(kind, unit);
    const double v = UnitToSI(*u, value);
    // A finite number can still overflow in the scaling, as "1e308 MPa" does.
    if (!std::isfinite(v))
        return "the " + std::string(KindName(kind)) + " " + MessageQuote(t) + " is out of range";
    si = v;
    return {};
}

std::string CQuantityText::CheckUnit(Kind kind, std::string_view unit) {
    // An invalid kind has no units either, so it fails here and is told apart by the next test.
    if (IsUnit(kind, unit))
        return {};
    if (!ValidKind(kind))
        return "unknown quantity";
    if (kind == Dimensionless)
        return "the " + std::string(KindName(kind)) + " takes no unit, not " +
               MessageQuote(Trim(unit));
    return "unknown unit " + MessageQuote(Trim(unit)) + " for a " + KindName(kind) +
           "; accepted: " + AcceptedUnits(kind);
}

// A blank unit counts as known for every valid kind, since Find reads it as the base unit.
bool CQuantityText::IsUnit(Kind kind, std::string_view unit) {
    return Find(kind, unit) != nullptr;
}

// Gives each unit of a comma-separated list to the first kind that knows it, and returns the first
// unknown one, or an empty text. Choices made before an unknown unit stay in units, and a later
// unit of the same kind replaces an earlier one: "ft,in" leaves inches.
std::string CQuantityText::ChooseUnits(std::string_view list, UnitChoice& units) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos)
            comma = list.size();
        std::string_view unit = list.substr(start, comma - start);
        // After the last part this is list.size() + 1, which ends the loop.
        start = comma + 1;
        while (!unit.empty() && unit.front() == ' ')
            unit.remove_prefix(1);
        while (!unit.empty() && unit.back() == ' ')
            unit.remove_suffix(1);
        // An empty part, as in "ft,,psi", must be skipped: IsUnit would accept it and it would be
        // stored for the first kind.
        if (unit.empty())
            continue;
        bool found = false;
        for (int k = 0; k < KindCount && !found; ++k) {
            const auto kind = static_cast<Kind>(k);
            // Plain numbers have no unit to choose, so a "-" in the list is reported as unknown.
            if (kind != Dimensionless && IsUnit(kind, unit)) {
                units[static_cast<std::size_t>(k)] = unit;
                found = true;
            }
        }
        if (!found)
            return std::string(unit);
    }
    return {};
}

// An unknown unit is not reported; a caller that has to notice one must ask IsUnit first.
double CQuantityText::ToSI(Kind kind, std::string_view unit, double value) {
    const Unit* u = Find(kind, unit);
    return u ? UnitToSI(*u, value) : value;
}

double CQuantityText::FromSI(Kind kind, std::string_view unit, double si) {
    const Unit* u = Find(kind, unit);
    if (!u)
        return si;
    // Multiplies by the divisor where UnitToSI divides by it: 0.005 m3/s is 0.005 x 1000 = 5 L/s.
    const double d = Divisor(u->factor);
    const double v = d > 0 ? si * d : si / u->factor;
    // The offset comes off last, being in the unit's own size: 293.15 K is 527.67 after the
    // scaling and 68 degF after the subtraction.
    return u->offset == 0 ? v : v - u->offset;
}

const char* CQuantityText::SIUnit(Kind kind) {
    return ValidKind(kind) ? kLists[kind].si : "";
}

const char* CQuantityText::KindName(Kind kind) {
    return ValidKind(kind) ? kLists[kind].kind : "quantity";
}

std::string CQuantityText::AcceptedUnits(Kind kind) {
    if (!ValidKind(kind))
        return {};
    std::string s;
    const List& l = kLists[kind];
    for (int i = 0; i < l.count; ++i) {
        if (i)
            s += ", ";
        s += l.units[i].name;
    }
    return s;
}

// The kind's own number is returned as the category, so the kinds below CUnits::CategoryCount must
// keep the numbering of the categories. Kinds past it have no category and give -1.
int CQuantityText::UnitCategory(Kind kind) {
    return kind >= Length && kind < static_cast<Kind>(CUnits::CategoryCount) ? kind : -1;
}

bool CQuantityText::ParseNumber(std::string_view text, double& value) {
    const std::string_view t = Trim(text);
    double v = 0;
    const std::size_t n = ScanNumber(t, v);
    // The number must fill the whole text, so "5 m" fails; value is then left as it was.
    if (n == 0 || n != t.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool CQuantityText::IsGaugeUnit(std::string_view unit) {
    unit = Trim(unit);
    return unit == "barg" || unit == "kPag" || unit == "psig";
}

// A pressure difference has no gauge zero, and converting it with a gauge offset would add an
// atmosphere. Dropping the final g gives "bar", "kPa" or "psi", each a unit of kPressure. The
// result is a view of the caller's text and lives no longer than that.
std::string_view CQuantityText::DifferenceUnit(std::string_view unit) {
    const std::string_view u = Trim(unit);
    return IsGaugeUnit(u) ? u.substr(0, u.size() - 1) : unit;
}

std::string CQuantityText::Format(double si, Kind kind, std::string_view unit, int digits) {
    const Unit* u = Find(kind, unit);
    // For an unknown unit FromSI returns the SI value, so the SI name is shown with it and number
    // and unit still agree. A blank unit is treated the same way.
    const std::string_view name = u && !Trim(unit).empty() ? Trim(unit) : SIUnit(kind);
    std::string s = FormatNumber(FromSI(kind, unit, si), digits);
    // The SI name of a dimensionless number is empty, and no blank is left behind it.
    if (!name.empty()) {
        s += ' ';
        s += name;
    }
    return s;
}
