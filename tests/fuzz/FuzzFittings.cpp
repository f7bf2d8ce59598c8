// Fuzz target: a user's fittings file, read after the shipped library.
// Whatever the bytes, reading ends without fault. A file refused adds
// nothing. After a file read cleanly every fitting the library holds passes
// its own check, is found by its name and can be named in a line file's
// fittings cell, and gives a K that is a number, not negative, and finite
// whenever its constants are of a sane size (those past 1e100 may overflow a
// double, which the line solver reports), and that follows the method's
// formula, over conduits from 1 mm to 5 m and Reynolds numbers from 1 to
// 1e8. The user's fittings write as a file that reads back into the same
// fittings and the same text.
#include "DatabaseInvariants.h"

#include "line/Fitting.h"
#include "line/FittingLibrary.h"
#include "line/FittingUse.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kSource = "fittings-user.csv";

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameFitting(const CFitting& a, const CFitting& b) {
    return a.m_strName == b.m_strName && a.m_nMethod == b.m_nMethod &&
           SameBits(a.m_dC[0], b.m_dC[0]) && SameBits(a.m_dC[1], b.m_dC[1]) &&
           SameBits(a.m_dC[2], b.m_dC[2]) && a.m_strSource == b.m_strSource &&
           a.m_strNote == b.m_strNote && a.m_bUser == b.m_bUser;
}

bool SameLibrary(const CFittingLibrary& a, const CFittingLibrary& b) {
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!SameFitting(a.At(i), b.At(i)))
            return false;
    return true;
}

// Constants a double holds the K of without overflow: zero, or between
// 1e-100 and 1e100 (a flow coefficient's K goes as its inverse square).
bool SaneConstants(const CFitting& f) {
    for (int i = 0; i < CFitting::ConstantCount(f.m_nMethod); ++i) {
        const double c = f.m_dC[i];
        if (c != 0 && !(c >= 1e-100 && c <= 1e100))
            return false;
    }
    return true;
}

// K from the method's published form, worked out here on its own: Crane n
// f_T; 3-K with D in inches; a flow coefficient's K = 2 dP / (rho V^2) for
// water (1000 kg/m3) passing Cv US gal/min at 1 psi or Kv m3/h at 1 bar.
double FormulaK(const CFitting& f, double Re, double D, double A, double fT) {
    const double* c = f.m_dC;
    switch (f.m_nMethod) {
    case CFitting::Crane:
        return c[0] * fT;
    case CFitting::ThreeK:
        return c[0] / Re + c[1] * (1.0 + c[2] / std::pow(D / 0.0254, 0.3));
    case CFitting::PlainK:
        return c[0];
    case CFitting::Cv: {
        const double v = c[0] * 3.785411784e-3 / 60.0 / A;
        return 2.0 * 6894.757293168 / (1000.0 * v * v);
    }
    case CFitting::Kv: {
        const double v = c[0] / 3600.0 / A;
        return 2.0 * 1e5 / (1000.0 * v * v);
    }
    default:
        return std::nan("");
    }
}

void CheckK(const CFitting& f) {
    const double diameters[] = {1e-3, 0.01, 0.1, 1.0, 5.0};
    const double reynolds[] = {1.0, 10.0, 2300.0, 1e5, 1e8};
    // Smooth (no f_T), commercial steel, and rough for the small sizes.
    const double roughness[] = {0.0, 4.6e-5, 1e-3};
    const bool sane = SaneConstants(f);
    if (f.IsAreaChange()) {
        // Any two of the areas, smaller first: the published forms stay
        // between 0 (equal areas) and 1 (the sudden expansion into a
        // reservoir).
        for (const double d1 : diameters)
            for (const double d2 : diameters) {
                if (d1 > d2)
                    continue;
                const double K = f.AreaChangeK(kPi * d1 * d1 / 4, kPi * d2 * d2 / 4);
                fuzzcheck::Require(std::isfinite(K), "an area change's K is not finite");
                fuzzcheck::Require(K >= 0 && K <= 1 + 1e-12, "an area change's K is out of 0..1");
                if (d1 == d2)
                    fuzzcheck::Require(K == 0, "an area change between equal areas loses");
            }
        return;
    }
    for (const double D : diameters)
        for (const double e : roughness) {
            const double A = kPi * D * D / 4;
            const double fT = CFitting::FullyTurbulentDarcy(D, e);
            double before = 0;
            for (std::size_t i = 0; i < std::size(reynolds); ++i) {
                const double Re = reynolds[i];
                const double K = f.K(Re, D, A, fT);
                fuzzcheck::Require(!std::isnan(K), "a fitting's K is not a number");
                fuzzcheck::Require(K >= 0, "a fitting's K is negative");
                if (sane) {
                    fuzzcheck::Require(std::isfinite(K), "a sane fitting's K is not finite");
                    const double expected = FormulaK(f, Re, D, A, fT);
                    fuzzcheck::Require(std::fabs(K - expected) <= 1e-9 * expected,
                                       "a fitting's K is not its method's");
                }
                // Only the laminar term of the 3-K method depends on Re, and
                // it falls as Re grows.
                if (i > 0)
                    fuzzcheck::Require(f.m_nMethod == CFitting::ThreeK ? K <= before
                                                                       : SameBits(K, before),
                                       "a fitting's K grows with the Reynolds number");
                before = K;
            }
        }
}

// A line file names the fitting in its fittings cell with a count or
// without one, and the cell as written back names it again.
void CheckNamed(const CFittingLibrary& library, const CFitting& f) {
    std::vector<CFittingUse> uses;
    std::string message = CFittingUse::ParseList(f.m_strName, library, uses);
    fuzzcheck::Require(message.empty(), "a fitting cannot be named without a count");
    fuzzcheck::Require(uses.size() == 1 && uses[0].m_nCount == 1 &&
                           SameFitting(uses[0].m_Fitting, f),
                       "a fitting's name gives another fitting");
    message = CFittingUse::ParseList("3 " + f.m_strName + "; 1 " + f.m_strName, library, uses);
    fuzzcheck::Require(message.empty(), "a fitting cannot be named with a count");
    fuzzcheck::Require(uses.size() == 2 && uses[0].m_nCount == 3 && uses[1].m_nCount == 1 &&
                           SameFitting(uses[0].m_Fitting, f),
                       "a counted fitting's name gives another fitting");
    std::vector<CFittingUse> again;
    message = CFittingUse::ParseList(CFittingUse::ListText(uses), library, again);
    fuzzcheck::Require(message.empty() && again.size() == 2 && again[0].m_nCount == 3 &&
                           SameFitting(again[0].m_Fitting, f),
                       "a fittings cell written back names other fittings");
}

void CheckFitting(const CFittingLibrary& library, const CFitting& f) {
    fuzzcheck::Require(f.Check().empty(), "a fitting in the library fails its own check");
    fuzzcheck::Require(library.Find(f.m_strName) == &f, "a fitting is not found by its name");
    CheckNamed(library, f);
    CheckK(f);
}

// The shipped fittings come through a user's file unchanged (they were
// checked once, as read); the user's own follow them.
void CheckLibrary(const CFittingLibrary& library, const CFittingLibrary& shipped) {
    fuzzcheck::Require(library.Count() >= shipped.Count(), "a user's file removed fittings");
    for (int i = 0; i < library.Count(); ++i) {
        const CFitting& f = library.At(i);
        if (i < shipped.Count()) {
            fuzzcheck::Require(SameFitting(f, shipped.At(i)),
                               "a user's file changed a shipped one");
            fuzzcheck::Require(library.Find(f.m_strName) == &f, "a shipped fitting is lost");
            continue;
        }
        fuzzcheck::Require(f.m_bUser, "a user's fitting is not marked as the user's");
        CheckFitting(library, f);
    }
}

// The shipped library, read once.
const CFittingLibrary& Shipped() {
    static const CFittingLibrary* shipped = [] {
        auto* library = new CFittingLibrary;
        const std::string message =
            library->Load(std::string(DRAVIK_SOURCE_DIR_PATH) + "/data/fittings.csv");
        if (!message.empty())
            std::fprintf(stderr, "%s\n", message.c_str());
        fuzzcheck::Require(message.empty(), "the shipped fittings library loads");
        for (const CFitting& f : library->Fittings())
            CheckFitting(*library, f);
        return library;
    }();
    return *shipped;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFittingLibrary& shipped = Shipped();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CFittingLibrary library = shipped;
    if (!library.ReadText(text, true, kSource).empty()) {
        fuzzcheck::Require(SameLibrary(library, shipped), "a refused user's file added fittings");
        return 0;
    }
    CheckLibrary(library, shipped);

    // The user's fittings as the program saves them read back the same.
    const std::string written = library.Text(true);
    CFittingLibrary again = shipped;
    const std::string message = again.ReadText(written, true, kSource);
    if (!message.empty())
        std::fprintf(stderr, "%s\n", message.c_str());
    fuzzcheck::Require(message.empty(), "the user's fittings written do not read back");
    fuzzcheck::Require(SameLibrary(again, library), "the user's fittings read back otherwise");
    fuzzcheck::Require(again.Text(true) == written,
                       "the user's fittings read back write otherwise");
    return 0;
}
