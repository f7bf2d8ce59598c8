/*
 * Loads reference points from a comma-separated text and compares the property calculation with
 * them. Read reuses the line and field splitting of fluidcsv; Evaluate then takes one point at a
 * time, looks up its record and returns the computed values with their relative errors.
 */
#include "ReferencePoints.h"

#include "FluidCsv.h"

#include "fluids/FluPropArray.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"
#include "framework/Win1252.h"

#include <charconv>

namespace refpoints {

namespace {
template <typename T> bool Number(const std::string& s, T& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

// Points are appended to the vector, and those read before a faulty line stay in it when false is
// returned.
bool Read(const std::string& text, std::vector<Point>& points, std::string& error) {
    const auto lines = fluidcsv::Lines(text);
    const std::vector<std::string> header = {"fluid",         "state",          "T_K",   "P_Pa",
                                             "density_kg_m3", "viscosity_Pa_s", "source"};
    if (lines.empty() || fluidcsv::SplitLine(lines[0]) != header) {
        error =
            "line 1: expected the header fluid,state,T_K,P_Pa,density_kg_m3,viscosity_Pa_s,source";
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = fluidcsv::SplitLine(lines[i]);
        Point p;
        // The field count is tested first, so the short-circuit keeps the indexing in range.
        if (f.size() != header.size() || !Number(f[1], p.state) || !Number(f[2], p.T) ||
            !Number(f[3], p.P) || !Number(f[4], p.density) || !Number(f[5], p.viscosity)) {
            error = "point " + std::to_string(i) + ": cannot be read";
            return false;
        }
        p.fluid = f[0];
        p.source = f[6];
        points.push_back(p);
    }
    return true;
}

Result Evaluate(const CFluPropArray& db, const Point& p) {
    Result r;
    for (int i = 0; i < db.m_nStored && i < db.GetSize(); ++i) {
        const CFluProp& rec = db.GetFluid(i);
        // Stored names are Windows-1252 and must be converted before comparing with the UTF-8
        // point. The first match wins.
        if (Win1252ToUtf8(rec.m_strName) == p.fluid && rec.m_nState == p.state) {
            r.record = i;
            break;
        }
    }
    if (r.record < 0)
        return r;
    // Record, temperature and pressure are all local copies, so the call below can alter neither
    // db nor p.
    CFluProp rec = db.GetFluid(r.record);
    float T = p.T, P = p.P;
    // This global is set before every evaluation so that a value left from elsewhere cannot carry
    // over.
    g_bJstOff = 0;
    r.status = EvaluateRecord(rec, T, P, r.density, r.viscosity);
    // A computed 970 against a reference of 1000 gives -0.03.
    r.densityError = (r.density - p.density) / p.density;
    r.viscosityError = (r.viscosity - p.viscosity) / p.viscosity;
    return r;
}

} // namespace refpoints
