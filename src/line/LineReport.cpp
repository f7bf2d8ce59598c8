/*
 * Turns solved lines into one HTML page by appending text to a single string, line after line.
 * Html writes the page's head and each line's summary, then calls Segments, Profile and ProfileSvg
 * for the details, while a failed line gets its status and message instead. Nothing is solved
 * here: the numbers come from the results, which are paired with the line's segments by index, so
 * each entry must hold a line and the result of solving that same line. Names and messages pass
 * through Esc before they enter the markup.
 */
#include "line/LineReport.h"

#include "batch/CaseReport.h"
#include "batch/QuantityText.h"
#include "line/FittingUse.h"
#include "line/FixedLoss.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Num(double v, int digits = 5) {
    return CQuantityText::FormatNumber(v, digits);
}
// Takes Pa and gives kPa, with six digits where Num has five by default, so callers must not
// convert first.
std::string KPa(double pa) {
    return Num(pa / 1000.0, 6);
}
std::string Esc(const std::string& s) {
    return CCaseReport::Escape(s);
}

// Kept inside the page so that the report needs no other file. Class t aligns text cells to the
// left against the right-aligned numbers, and warn colours failures and the line's warnings red.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;color:#111}table{border-collapse:collapse;"
    "margin:0.6em 0}td,th{border:1px solid #999;padding:2px 6px;text-align:right}"
    "th{background:#eee}td.t{text-align:left}.warn{color:#a00}h2{margin-top:1.6em}";

// Labels and fittings come from the line, everything else from the result. The static head column
// can be negative, as a fall gives pressure back.
void Segments(std::string& out, const CLine& line, const SLineResult& r) {
    out += "<table><tr><th>#</th><th>segment</th><th>length [m]</th><th>dz [m]</th>"
           "<th>D [mm]</th><th>velocity [m/s]</th><th>Re</th><th>regime</th>"
           "<th>Fanning f</th><th>f<sub>T</sub> (Darcy)</th><th>fittings</th><th>K</th>"
           "<th>friction [kPa]</th><th>fittings [kPa]</th><th>fixed [kPa]</th>"
           "<th>static head [kPa]</th><th>drop [kPa]</th><th>outlet [kPa]</th></tr>\n";
    // The loop runs over the result's segments, so the line must have at least as many.
    for (std::size_t i = 0; i < r.aSegments.size(); ++i) {
        const SSegmentResult& s = r.aSegments[i];
        const CLineSegment& g = line.m_aSegments[i];
        out += "<tr><td>" + std::to_string(i + 1) + "</td><td class=t>" + Esc(g.m_strLabel) +
               "</td><td>" + Num(s.dLength) + "</td><td>" + Num(s.dElevation) + "</td><td>" +
               Num(s.dDiameter * 1000) + "</td><td>" + Num(s.dVelocity) + "</td><td>" +
               Num(s.dReynolds) + "</td><td class=t>" + Esc(s.strRegime) + "</td><td>" +
               Num(s.dFanning) + "</td><td>" + Num(s.dTurbulentDarcy) + "</td><td class=t>" +
               Esc(CFittingUse::ListText(g.m_aFittings)) + "</td><td>" + Num(s.dFittingsK) +
               "</td><td>" + KPa(s.dFrictionLoss) + "</td><td>" + KPa(s.dFittingsLoss) +
               "</td><td>" + KPa(s.dFixedLoss) + "</td><td>" + KPa(s.dStaticHead) + "</td><td>" +
               KPa(s.dPressureDrop) + "</td><td>" + KPa(s.dOutletPressure) + "</td></tr>\n";
    }
    // The total label spans the twelve columns from # to K, which have no sum; the six pressure
    // columns follow. A column added before friction has to be added to this span too.
    out += "<tr><th colspan=12>total</th><th>" + KPa(r.dFrictionLoss) + "</th><th>" +
           KPa(r.dFittingsLoss) + "</th><th>" + KPa(r.dFixedLoss) + "</th><th>" +
           KPa(r.dStaticHead) + "</th><th>" + KPa(r.dPressureDrop) + "</th><th>" +
           KPa(r.dOutletPressure) + "</th></tr></table>\n";
}

void Profile(std::string& out, const CLine& line, const SLineResult& r) {
    out += "<table><tr><th>boundary</th><th>distance [m]</th><th>elevation [m]</th>"
           "<th>pressure [kPa abs]</th></tr>\n";
    // Running sums from the inlet: boundary b adds the length and elevation of segment b - 1.
    // Lengths of 10 m and 5 m give distances 0, 10 and 15.
    double x = 0, z = 0;
    for (std::size_t b = 0; b < r.adBoundaryPressure.size(); ++b) {
        if (b > 0) {
            x += r.aSegments[b - 1].dLength;
            z += r.aSegments[b - 1].dElevation;
        }
        // The inlet is tested first, so a lone boundary would be called inlet and not outlet.
        const std::string name = b == 0 ? "inlet"
                                 : b == r.adBoundaryPressure.size() - 1
                                     ? "outlet"
                                     : "after segment " + std::to_string(b);
        out += "<tr><td class=t>" + name + "</td><td>" + Num(x) + "</td><td>" + Num(z) +
               "</td><td>" + KPa(r.adBoundaryPressure[b]) + "</td></tr>\n";
    }
    out += "</table>\n";
    (void)line;
}

} // namespace

std::string CLineReport::ProfileSvg(const CLine& line, const SLineResult& r) {
    (void)line;
    const std::size_t n = r.adBoundaryPressure.size();
    // A curve needs two boundaries. A result without them, such as one of a line with no segments,
    // gives an empty string, which the page can append unchanged.
    if (n < 2)
        return {};
    std::vector<double> x(n, 0.0);
    for (std::size_t b = 1; b < n; ++b)
        x[b] = x[b - 1] + r.aSegments[b - 1].dLength;
    double pMin = *std::min_element(r.adBoundaryPressure.begin(), r.adBoundaryPressure.end());
    double pMax = *std::max_element(r.adBoundaryPressure.begin(), r.adBoundaryPressure.end());
    // The pressure axis starts at zero unless a boundary lies below it, so a small drop at high
    // pressure is not drawn as a steep one. Pressures of 200 to 500 kPa give an axis of 0 to 500.
    pMin = std::min(pMin, 0.0);
    // Equal ends, as when every pressure is zero, would make Y divide by zero; a span of 1 Pa
    // avoids that.
    if (!(pMax > pMin))
        pMax = pMin + 1;
    // Segments of no length put every point at distance zero; the stand-by width of 1 keeps X from
    // dividing by zero.
    const double xMax = x.back() > 0 ? x.back() : 1;
    // The plot is 540 by 200 inside a picture of 640 by 260. The 70 on the left holds the pressure
    // labels, and the 45 below holds the distance labels and the axis title.
    constexpr double W = 640, H = 260, L = 70, T = 15, PW = 540, PH = 200;
    auto X = [&](double v) { return Num(L + v / xMax * PW, 6); };
    // SVG counts y downwards, so the highest pressure maps to the top. On an axis of 0 to 500 kPa,
    // 500 lands at 15, 200 at 15 + 300/500 x 200 = 135, and 0 at 215.
    auto Y = [&](double p) { return Num(T + (pMax - p) / (pMax - pMin) * PH, 6); };
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Num(W) + "' height='" +
                    Num(H) + "' font-family='sans-serif' font-size='11'>";
    s += "<rect x='" + Num(L) + "' y='" + Num(T) + "' width='" + Num(PW) + "' height='" + Num(PH) +
         "' fill='none' stroke='#888'/>";
    // Five labels on each axis, at the quarters of its range; they are not rounded to even values.
    for (int k = 0; k <= 4; ++k) {
        const double p = pMin + (pMax - pMin) * k / 4.0;
        s +=
            "<text x='" + Num(L - 4) + "' y='" + Y(p) + "' text-anchor='end'>" + KPa(p) + "</text>";
        const double xv = xMax * k / 4.0;
        s += "<text x='" + X(xv) + "' y='" + Num(T + PH + 14) + "' text-anchor='middle'>" +
             Num(xv, 4) + "</text>";
    }
    // The dashed vapour pressure line is left out when the value is unknown (0) or outside the
    // axis, where it would fall beyond the frame.
    if (r.dVapourPressure > 0 && r.dVapourPressure > pMin && r.dVapourPressure < pMax)
        s += "<line x1='" + X(0) + "' x2='" + X(xMax) + "' y1='" + Y(r.dVapourPressure) + "' y2='" +
             Y(r.dVapourPressure) + "' stroke='#c00' stroke-dasharray='4 3'/>";
    // Pressures are known at the boundaries alone, so straight lines join them. The circles come
    // afterwards because SVG paints later shapes on top.
    s += "<polyline fill='none' stroke='#06c' stroke-width='2' points='";
    for (std::size_t b = 0; b < n; ++b)
        s += X(x[b]) + "," + Y(r.adBoundaryPressure[b]) + " ";
    s += "'/>";
    for (std::size_t b = 0; b < n; ++b)
        s += "<circle cx='" + X(x[b]) + "' cy='" + Y(r.adBoundaryPressure[b]) +
             "' r='3' fill='#06c'/>";
    s += "<text x='" + Num(L + PW / 2) + "' y='" + Num(H - 4) +
         "' text-anchor='middle'>distance along the line [m]</text>";
    s += "<text x='12' y='" + Num(T + PH / 2) + "' transform='rotate(-90 12 " + Num(T + PH / 2) +
         ")' text-anchor='middle'>pressure [kPa abs]</text></svg>\n";
    return s;
}

// Both pointers of an entry are dereferenced without a test, so they must be set and stay valid
// during the call.
std::string CLineReport::Html(const std::vector<SEntry>& lines, const CReportHeader& header) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Dravik line "
                      "report</title><style>";
    out += kStyle;
    out += "</style></head><body>\n<h1>Lines</h1>\n";
    if (!header.Empty()) {
        out += "<table class=header>";
        // Once the header has something in it, all four rows are written, a blank value included.
        for (const auto& [name, value] :
             {std::pair<const char*, const std::string&>{"Project", header.strProject},
              {"Line tag", header.strLineTag},
              {"Date", header.strDate},
              {"Prepared by", header.strPreparedBy}})
            out += std::string("<tr><th>") + name + "</th><td class=t>" + Esc(value) + "</td></tr>";
        out += "</table>\n";
    }
    out += "<p>Pressures absolute; elevation change "
           "outlet minus inlet (up positive); static head rho g dz, positive for a rise; the "
           "friction factor is Fanning's (Darcy = 4 x Fanning), f<sub>T</sub> the fully "
           "turbulent Darcy factor of the Crane fittings.</p>\n";
    for (const SEntry& e : lines) {
        const CLine& line = *e.pLine;
        const SLineResult& r = *e.pResult;
        out +=
            "<h2>" + Esc(line.m_strTag.empty() ? std::string("line") : line.m_strTag) + "</h2>\n";
        // A line without a fluid name carries its own density and viscosity, so those are shown in
        // place of the name.
        out += "<p>Fluid: " +
               Esc(line.m_strFluid.empty() ? "the user's own, " + Num(line.m_dDensity) +
                                                 " kg/m3, " + Num(line.m_dViscosity) + " Pa s"
                                           : line.m_strFluid) +
               " at " + Num(line.m_dTemperature) + " K; inlet " + KPa(r.dInletPressure) +
               " kPa.</p>\n";
        // A failed result has zeroed totals and may have segments that were not solved, so its
        // tables and picture must be skipped; the lines after it are still reported.
        if (!r.Solved()) {
            out += "<p class=warn>Status " + std::to_string(r.nStatus) + ": " + Esc(r.strMessage) +
                   "</p>\n";
            continue;
        }
        // The closing phrase appears for a line given by its end pressures; nSolves is 0 for a
        // given flow, which ends the sentence early.
        out += "<p>Flow " + Num(r.dVolumeFlow * 1000, 6) + " L/s (" + Num(r.dMassFlow, 6) +
               " kg/s), density " + Num(r.dDensity, 6) + " kg/m3, viscosity " +
               Num(r.dViscosity, 6) + " Pa s; pressure drop " + KPa(r.dPressureDrop) +
               " kPa, outlet " + KPa(r.dOutletPressure) + " kPa" +
               (r.nSolves
                    ? "; found from the end pressures in " + std::to_string(r.nSolves) + " solves"
                    : std::string()) +
               ".</p>\n";
        Segments(out, line, r);
        out += "<h3>Pressure profile</h3>\n";
        Profile(out, line, r);
        out += ProfileSvg(line, r);
        for (const SLineWarning& w : r.aWarnings)
            out += "<p class=warn>" + Esc(w.strText) + "</p>\n";
        // The calculation's own notes follow the line's warnings, without the red, and with
        // segments counted from 1 as in the table.
        for (std::size_t i = 0; i < r.aSegments.size(); ++i)
            for (const std::string& w : r.aSegments[i].astrWarnings)
                out += "<p>segment " + std::to_string(i + 1) + ": " + Esc(w) + "</p>\n";
    }
    out += "<p>" + Esc(CCaseReport::ProgramVersion()) + "</p></body></html>\n";
    return out;
}
