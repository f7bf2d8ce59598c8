// dravik-fluidb: the fluids database as a text table and back.
//
//   dravik-fluidb build TABLE.csv OUT.DAT     write the database file
//   dravik-fluidb dump IN.DAT [OUT.csv]       write any database file as a table
//   dravik-fluidb check TABLE.csv POINTS.csv [--markdown]
//                                             evaluate every record at its
//                                             reference points
#include "FluidCsv.h"
#include "ReferencePoints.h"

#include "fluids/FluPropArray.h"
#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/SafeFile.h"
#include "framework/Win1252.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// Both tables are indexed by the method number stored in a record, so the order of entries
// matters. Their lengths, 22 and 13, are repeated as literals where Check calls MethodName and
// must change with them.
const char* const kDensityMethods[] = {
    "Constant", "Ideal Gas", "Polynom",  "LnD.Polyn",    "PowerPower", "RedKwong",
    "SRK",      "PengRob",   "RK+Penlx", "SRK+Pen",      "PR+Pen",     "HBTsat",
    "HBTs+Pen", "HBT(p)SRK", "HBT(p)PR", "HBT(p)LeeKes", "SRK+PsEst",  "SRK+Ps+Pen",
    "PR+PsEst", "PR+Ps+Pen", "LK-BWR",   "LK-BWR+Pen"};
const char* const kViscosityMethods[] = {"Constant", "ChapEsk", "LnV.Poly", "LnK.Poly", "Power",
                                         "1+NPol",   "2+NPol",  "3+NPol",   "4+NPol",   "1+Polar",
                                         "2+Polar",  "3+Polar", "4+Polar"};

// Density method 6 gives "6, SRK"; a number outside the table, such as 22, gives "22, ?" instead
// of reading past the end.
std::string MethodName(int n, const char* const* names, int count) {
    return std::to_string(n) + ", " + (n >= 0 && n < count ? names[n] : "?");
}

// Binary mode hands over the bytes unchanged; carriage returns are dropped later by
// fluidcsv::Lines. An empty file is a success with empty text.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Returns 1 so that callers can report and leave in one statement. Check uses 2 for deviations,
// which lets a script tell the two cases apart.
int Fail(const std::string& message) {
    std::fprintf(stderr, "dravik-fluidb: %s\n", message.c_str());
    return 1;
}

// Puts the path in front of the parser's message, so the user sees which file is at fault.
bool LoadTable(const std::string& path, CFluPropArray& db, std::string& error) {
    std::string text;
    if (!ReadText(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!fluidcsv::Read(text, db, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Goes from table to CFluPropArray, then through an archive into a memory stream, and only then to
// disk by CSafeFile. Any failure before that last step leaves the output path untouched.
int Build(const std::string& table, const std::string& out) {
    CFluPropArray db;
    std::string error;
    if (!LoadTable(table, db, error))
        return Fail(error);
    // The database is made in memory and written whole: an interrupted build
    // never leaves a file that looks like a shorter database.
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* f = ::open_memstream(&bytes, &size);
    if (!f)
        return Fail(out + ": could not write (out of memory)");
    bool ok;
    {
        // The inner block ends the archive's life before the stream beneath it is closed.
        CArchive ar(f, CArchive::store);
        db.Serialize(ar);
        ok = ar.Close();
    }
    // fclose stands on the left of && so that it runs even when the archive failed. It also has to
    // come before bytes and size are used, because a memory stream guarantees them only after a
    // flush or close.
    ok = std::fclose(f) == 0 && ok;
    // The size is passed explicitly, since binary data may contain zero bytes that would end a C
    // string early.
    const std::string data = ok ? std::string(bytes, size) : std::string();
    // The buffer of open_memstream belongs to the caller and is released on success and failure
    // alike.
    std::free(bytes);
    if (!ok)
        return Fail(out + ": could not write (the database could not be stored)");
    // An empty reason means the file was written; otherwise it is turned into the message for the
    // user.
    const std::string reason = CSafeFile::WriteFile(out, data);
    return reason.empty() ? 0 : Fail(CSafeFile::Message(out, reason));
}

// An empty out selects standard output. Messages go to stderr, so a redirected table holds nothing
// but the table.
int Dump(const std::string& in, const std::string& out) {
    std::FILE* f = std::fopen(in.c_str(), "rb");
    if (!f)
        return Fail(in + ": cannot be read");
    CFluPropArray db;
    try {
        CArchive ar(f, CArchive::load);
        db.Serialize(ar);
    } catch (const CArchiveException&) {
        // Unwinding has already destroyed the archive when the handler runs, so the file can be
        // closed here, just as on the normal path below.
        std::fclose(f);
        return Fail(in + ": file is damaged");
    }
    std::fclose(f);
    // A load that ends without an exception but leaves nothing in the array is taken as a file of
    // another kind.
    if (db.m_nStored == 0 && db.GetSize() == 0)
        return Fail(in + ": not a fluids database of version 101");
    const std::string text = fluidcsv::Write(db);
    if (out.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    const std::string reason = CSafeFile::WriteFile(out, text);
    return reason.empty() ? 0 : Fail(CSafeFile::Message(out, reason));
}

// Turns a relative error into an unsigned percentage with two decimals: -0.0312 becomes "3.12".
std::string Percent(double e) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 100.0 * std::fabs(e));
    return buf;
}

// Evaluates all points first, gathering the worst deviations per record, then prints the optional
// Markdown table and finally looks for records without points. Returns 1 when an input cannot be
// read, 2 when there was any failure and 0 otherwise.
int Check(const std::string& table, const std::string& pointsFile, bool markdown) {
    CFluPropArray db;
    std::string error, text;
    if (!LoadTable(table, db, error))
        return Fail(error);
    if (!ReadText(pointsFile, text))
        return Fail(pointsFile + ": cannot be read");
    std::vector<refpoints::Point> points;
    if (!refpoints::Read(text, points, error))
        return Fail(pointsFile + ": " + error);

    // Running totals for one record. The sources map counts points per source text and, being
    // ordered, lists the sources alphabetically in the report.
    struct Worst {
        double density = 0, viscosity = 0;
        int points = 0, bad = 0;
        std::map<std::string, int> sources;
    };
    // Keyed by database index. A missing key means that no point reached the record, which both
    // the report and the final loop rely on, so look entries up with find or count there;
    // operator[] would create them.
    std::map<int, Worst> worst;
    int failures = 0;
    if (!markdown)
        std::printf("%-34s %7s %9s %11s %11s %7s %11s %11s %7s %6s\n", "fluid", "T_K", "P_Pa",
                    "rho", "rho_ref", "err%", "mu", "mu_ref", "err%", "status");
    for (const auto& p : points) {
        const auto r = refpoints::Evaluate(db, p);
        // An unmatched point is a failure but has no index, so it must be left before worst is
        // touched.
        if (r.record < 0) {
            ++failures;
            std::printf("%s (state %d): no such record\n", p.fluid.c_str(), p.state);
            continue;
        }
        // The first point of a record creates its entry with zeros, which is the right start for
        // the maxima below.
        Worst& w = worst[r.record];
        ++w.points;
        ++w.sources[p.source];
        w.density = std::max(w.density, std::fabs(r.densityError));
        w.viscosity = std::max(w.viscosity, std::fabs(r.viscosityError));
        // The limits are 2 percent for density and 5 percent for viscosity, and a deviation must
        // exceed them to fail. A nonzero status fails the point even when both values agree.
        const bool bad =
            std::fabs(r.densityError) > 0.02 || std::fabs(r.viscosityError) > 0.05 || r.status != 0;
        if (bad) {
            ++w.bad;
            ++failures;
        }
        if (!markdown)
            std::printf("%-34s %7.2f %9.0f %11.5g %11.5g %7s %11.5g %11.5g %7s %6d%s\n",
                        (p.fluid + CFluProp::StateTagOf(p.state)).c_str(), p.T, p.P, r.density,
                        p.density, Percent(r.densityError).c_str(), r.viscosity, p.viscosity,
                        Percent(r.viscosityError).c_str(), r.status, bad ? "  <-- FAIL" : "");
    }
    if (markdown) {
        std::printf("| # | Fluid | Density method | Viscosity method | T range, K | P range, kPa "
                    "| Record reference | Reference points (source) | Worst density error, %% "
                    "| Worst viscosity error, %% |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
        // Index 0 is left out here and in the search for records without points, although Evaluate
        // can still match it.
        for (int i = 1; i < db.m_nStored; ++i) {
            const CFluProp& rec = db.GetFluid(i);
            const auto it = worst.find(i);
            std::string sources;
            // Builds a list such as "3 (A), 1 (B)": the number of points, then their source.
            if (it != worst.end())
                for (const auto& [s, n] : it->second.sources)
                    sources += (sources.empty() ? "" : ", ") + std::to_string(n) + " (" + s + ")";
            // The temporary strings behind the c_str() calls live until the end of this full
            // statement, so printf may use them; storing those pointers for later would not work.
            std::printf("| %d | %s%s | %s | %s | %d–%d | %d–%d | %s | %s | %s | %s |\n", i,
                        Win1252ToUtf8(rec.m_strName).c_str(), rec.m_strStateTag.c_str(),
                        MethodName(rec.m_nDenMethod, kDensityMethods, 22).c_str(),
                        MethodName(rec.m_nVisMethod, kViscosityMethods, 13).c_str(), rec.m_nTMin,
                        rec.m_nTMax, rec.m_nPMin, rec.m_nPMax,
                        Win1252ToUtf8(rec.m_strReference).c_str(),
                        sources.empty() ? "none" : sources.c_str(),
                        it == worst.end() ? "–" : Percent(it->second.density).c_str(),
                        it == worst.end() ? "–" : Percent(it->second.viscosity).c_str());
        }
    }
    // Full coverage is part of the check: a record without a point raises the failure count even
    // if all points agree. The message goes to stderr and so stays out of a redirected Markdown
    // table.
    for (int i = 1; i < db.m_nStored; ++i)
        if (!worst.count(i)) {
            ++failures;
            std::fprintf(stderr, "record %d (%s) has no reference point\n", i,
                         db.GetFluid(i).m_strName.c_str());
        }
    // Failures can outnumber points, because records without a point are counted too.
    if (!markdown)
        std::printf("%zu points, %d failures\n", points.size(), failures);
    return failures ? 2 : 0;
}

} // namespace

const char kUsage[] = "usage: dravik-fluidb build TABLE.csv OUT.DAT\n"
                      "       dravik-fluidb dump IN.DAT [OUT.csv]\n"
                      "       dravik-fluidb check TABLE.csv POINTS.csv [--markdown]\n";

// Each command is accepted only with its exact number of arguments; whatever matches none of the
// branches ends at the usage text on stderr with status 1.
int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (argc == 2 && (cmd == "--help" || cmd == "-h")) {
        std::printf("Usage: dravik-fluidb build TABLE.csv OUT.DAT\n"
                    "  or:  dravik-fluidb dump IN.DAT [OUT.csv]\n"
                    "  or:  dravik-fluidb check TABLE.csv POINTS.csv [--markdown]\n");
        std::printf("\nThe fluids database of Dravik to and from its text table, and the check\n"
                    "of a table against reference points.\n\n"
                    "  build TABLE.csv OUT.DAT   writes the database of the table\n"
                    "  dump IN.DAT [OUT.csv]     writes the table of a database (standard\n"
                    "                            output when OUT.csv is absent)\n"
                    "  check TABLE.csv POINTS.csv [--markdown]\n"
                    "                            evaluates every record at the points and\n"
                    "                            reports the deviations\n");
        return 0;
    }
    if (argc == 2 && cmd == "--version") {
        std::printf("dravik-fluidb %s\n", DRAVIK_VERSION);
        return 0;
    }
    if (cmd == "build" && argc == 4)
        return Build(argv[2], argv[3]);
    if (cmd == "dump" && (argc == 3 || argc == 4))
        return Dump(argv[2], argc == 4 ? argv[3] : "");
    // The argc test guards argv[4], which is a null pointer when only four arguments are present.
    if (cmd == "check" && (argc == 4 || argc == 5))
        return Check(argv[2], argv[3], argc == 5 && std::string(argv[4]) == "--markdown");
    std::fprintf(stderr, "%s", kUsage);
    return 1;
}
