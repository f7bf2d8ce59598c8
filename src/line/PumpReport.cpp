/*
 * Builds the pump check as one HTML string, appended from top to bottom, with the chart placed
 * inline as SVG. Html writes the tables and calls Svg, which fits its axes to the data before it
 * draws. Neither keeps state between calls. Flows arrive in m3/s, pressures in Pa and powers in W,
 * and they are scaled only where they are printed or plotted. The system curve's flow and head
 * vectors run in parallel, so there must be a head for each flow.
 */
#include "line/PumpReport.h"

#include "batch/CaseReport.h"
#include "batch/QuantityText.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives "-" for NaN and infinity, so a value that could not be computed does not print as "nan".
std::string Num(double v, int digits = 5) {
    return std::isfinite(v) ? CQuantityText::FormatNumber(v, digits) : std::string("-");
}

// Name and value are escaped here, so callers pass plain text. cls goes in as it is and is
// dereferenced, so it must be a non-null class name from the page's style block; "" leaves the
// attribute out.
void Row(std::string& h, const std::string& name, const std::string& value, const char* cls = "") {
    h += "<tr><th>" + CCaseReport::Escape(name) + "</th><td" +
         (*cls ? std::string(" class=\"") + cls + "\"" : std::string()) + ">" +
         CCaseReport::Escape(value) + "</td></tr>\n";
}

// A round step for an axis spanning 0..top with about five divisions.
double Step(double top) {
    // top must be above 0 for the logarithm. For top = 12, raw is 2.4 and p is 1, so 1 and 2 are
    // too small and the step is 5; for top = 37, raw is 7.4 and the step is 10.
    const double raw = top / 5.0;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw)
            return m * p;
    // By construction raw lies below 10 * p, so this is reached only when rounding in the
    // logarithm upsets that.
    return 10.0 * p;
}

} // namespace

std::string CPumpReport::Svg(const CPumpCurve& pump, const CPumpOperation::SResult& r,
                             const SInput& in) {
    const double w = 560, h = 340, left = 60, right = 20, top = 20, bottom = 45;
    double qTop = pump.MaxFlow() * 1000.0, hTop = 0.0;
    for (const auto& p : pump.Points())
        hTop = std::max(hTop, p.m_dHead);
    // System heads stretch the axis only while they are below twice its present top, so a steep
    // system curve does not squash the pump curve. The bound moves with hTop: from 30 m, a head of
    // 50 m raises it to 50, and a later 90 m then passes because it is below 100.
    for (std::size_t i = 0; i < in.m_adSystemHead.size(); ++i)
        if (std::isfinite(in.m_adSystemHead[i]) && in.m_adSystemHead[i] < 2.0 * hTop)
            hTop = std::max(hTop, in.m_adSystemHead[i]);
    // Both tops are rounded up to a whole number of steps so that the last label sits on the
    // frame: 37 with step 10 becomes 40. The mappings below capture the tops by reference and must
    // see the rounded values.
    const double qStep = Step(qTop), hStep = Step(hTop);
    qTop = std::ceil(qTop / qStep) * qStep;
    hTop = std::ceil(hTop / hStep) * hStep;
    // x takes L/s and maps 0..qTop to 60..540.
    auto x = [&](double lps) { return left + (w - left - right) * lps / qTop; };
    // SVG counts y downwards, so the head is subtracted: 0 m lands at 295 and hTop at 20.
    auto y = [&](double m) { return h - bottom - (h - top - bottom) * m / hTop; };
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(w) + "\" height=\"" +
                    Num(h) + "\" viewBox=\"0 0 " + Num(w) + " " + Num(h) +
                    "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    s += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(w - left - right) +
         "\" height=\"" + Num(h - top - bottom) + "\" fill=\"none\" stroke=\"#888\"/>\n";
    // The small allowance keeps the last label when repeated addition ends a hair above qTop.
    for (double q = 0; q <= qTop * (1 + 1e-9); q += qStep)
        s += "<text x=\"" + Num(x(q)) + "\" y=\"" + Num(h - bottom + 15) +
             "\" text-anchor=\"middle\">" + Num(q, 4) + "</text>\n";
    for (double m = 0; m <= hTop * (1 + 1e-9); m += hStep)
        s += "<text x=\"" + Num(left - 6) + "\" y=\"" + Num(y(m) + 4) + "\" text-anchor=\"end\">" +
             Num(m, 4) + "</text>\n";
    s += "<text x=\"" + Num((left + w - right) / 2) + "\" y=\"" + Num(h - 8) +
         "\" text-anchor=\"middle\">volume flow [L/s]</text>\n";
    s += "<text x=\"14\" y=\"" + Num((top + h - bottom) / 2) + "\" transform=\"rotate(-90 14 " +
         Num((top + h - bottom) / 2) + ")\" text-anchor=\"middle\">head [m]</text>\n";
    // The pump's curve, drawn from its fit; its points marked.
    std::string path;
    // Samples 101 points between the pump's own flow limits, so the fit is not drawn beyond them.
    // Head takes m3/s while x takes L/s, hence the factor on one of them only.
    for (int i = 0; i <= 100; ++i) {
        const double q = pump.MinFlow() + (pump.MaxFlow() - pump.MinFlow()) * i / 100.0;
        path += (i ? " L" : "M") + Num(x(q * 1000.0), 6) + " " + Num(y(pump.Head(q)), 6);
    }
    s += "<path d=\"" + path + "\" fill=\"none\" stroke=\"#1f4e9c\" stroke-width=\"2\"/>\n";
    for (const auto& p : pump.Points())
        s += "<circle cx=\"" + Num(x(p.m_dFlow * 1000.0), 6) + "\" cy=\"" + Num(y(p.m_dHead), 6) +
             "\" r=\"3\" fill=\"#1f4e9c\"/>\n";
    path.clear();
    for (std::size_t i = 0; i < in.m_adSystemFlow.size(); ++i) {
        const double hs = in.m_adSystemHead[i];
        // Heads that are not finite or lie above the frame are left out, and the line then joins
        // the neighbouring points directly.
        if (!std::isfinite(hs) || hs > hTop)
            continue;
        // Tests the path and not i, because the first points may have been skipped and a path has
        // to begin with M.
        path += (path.empty() ? "M" : " L") + Num(x(in.m_adSystemFlow[i] * 1000.0), 6) + " " +
                Num(y(hs), 6);
    }
    if (!path.empty())
        s += "<path d=\"" + path + "\" fill=\"none\" stroke=\"#b03a2e\" stroke-width=\"2\"/>\n";
    // Drawn after both curves so that the ring lies on top of them.
    if (r.Solved())
        s += "<circle cx=\"" + Num(x(r.m_dFlow * 1000.0), 6) + "\" cy=\"" + Num(y(r.m_dHead), 6) +
             "\" r=\"5\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>\n";
    s += "<text x=\"" + Num(w - right - 6) + "\" y=\"" + Num(top + 14) +
         "\" text-anchor=\"end\" fill=\"#1f4e9c\">pump</text>\n";
    s += "<text x=\"" + Num(w - right - 6) + "\" y=\"" + Num(top + 28) +
         "\" text-anchor=\"end\" fill=\"#b03a2e\">system (line)</text>\n";
    s += "</svg>\n";
    return s;
}

std::string CPumpReport::Html(const CPumpCurve& pump, const CPumpOperation::SResult& r,
                              const SInput& in) {
    std::string h =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    h += CCaseReport::Escape("Pump check: " + in.m_strTitle);
    h += "</title>\n<style>\n"
         "body{font-family:sans-serif;margin:2em;color:#000;background:#fff}\n"
         "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.4em;border-bottom:1px solid #888}\n"
         "table{border-collapse:collapse}th,td{padding:2px 12px 2px 0;text-align:left;"
         "vertical-align:top}\nth{font-weight:normal;color:#333}td{font-weight:bold}\n"
         "table.grid td{font-weight:normal;text-align:right}\n"
         ".error{color:#a00}.warning{color:#850}\n@media print{body{margin:0}}\n"
         "</style>\n</head>\n<body>\n<h1>";
    h += CCaseReport::Escape("Pump check: " + in.m_strTitle) + "</h1>\n<p>" +
         CCaseReport::Escape(CCaseReport::ProgramVersion()) + "</p>\n";

    h += "<h2>Status</h2>\n<table>\n";
    // The sign of the status picks the style: negative is an error, positive a warning, and 0 has
    // no class.
    Row(h, "status", std::to_string(r.m_nStatus),
        r.m_nStatus < 0 ? "error" : (r.m_nStatus > 0 ? "warning" : ""));
    // At status 0 a fixed text stands here and m_strMessage is not shown.
    Row(h, "message", r.m_nStatus == 0 ? std::string("Operating point found") : r.m_strMessage,
        r.m_nStatus < 0 ? "error" : (r.m_nStatus > 0 ? "warning" : ""));
    for (const std::string& w : r.m_astrWarnings)
        Row(h, "warning", w, "warning");
    h += "</table>\n";

    // These sections need a solved result. Without one the page still has its status, the chart
    // and the pump's points.
    if (r.Solved()) {
        h += "<h2>Operating point</h2>\n<table>\n";
        Row(h, "pump at boundary", std::to_string(in.m_nBoundary));
        // A flow of 0.0125 m3/s reads "12.5 L/s (45 m3/h)".
        Row(h, "volume flow",
            Num(r.m_dFlow * 1000.0, 6) + " L/s (" + Num(r.m_dFlow * 3600.0, 6) + " m3/h)");
        Row(h, "head", Num(r.m_dHead, 6) + " m");
        Row(h, "static head", Num(r.m_dStaticHead, 6) + " m");
        // Efficiency and shaft power are tested here as well as in Num, so that a missing value
        // shows as a bare "-" without a unit.
        Row(h, "efficiency",
            std::isfinite(r.m_dEfficiency) ? Num(r.m_dEfficiency * 100.0, 4) + " %" : "-");
        Row(h, "fluid power", Num(r.m_dFluidPower / 1000.0, 5) + " kW (rho g Q H)");
        Row(h, "shaft power",
            std::isfinite(r.m_dPower) ? Num(r.m_dPower / 1000.0, 5) + " kW" : std::string("-"));
        Row(h, "density", Num(r.m_dDensity, 6) + " kg/m3");
        Row(h, "suction pressure", Num(r.m_dSuctionPressure / 1000.0, 6) + " kPa abs");
        Row(h, "discharge pressure", Num(r.m_dDischargePressure / 1000.0, 6) + " kPa abs");
        h += "</table>\n<h2>NPSH</h2>\n<table>\n";
        Row(h, "vapour pressure", Num(r.m_dVapourPressure / 1000.0, 5) + " kPa");
        Row(h, "NPSH available", Num(r.m_dNpshAvailable, 5) + " m");
        Row(h, "NPSH required", Num(r.m_dNpshRequired, 5) + " m");
        Row(h, "margin",
            Num(r.m_dNpshMargin, 5) + " m (limit " + Num(r.m_dMarginLimit, 4) +
                " m: 1 m or 10 % of the NPSH required)");
        h += "</table>\n<h2>Pressure along the line</h2>\n<table class=\"grid\">\n"
             "<tr><th>boundary</th><th>pressure [kPa abs]</th></tr>\n";
        // The index is the boundary number. Labels are optional and the vector may be shorter than
        // the pressures; boundary 3 labelled "P1" with the pump there reads "3 P1 (pump)".
        for (std::size_t k = 0; k < r.m_adPressure.size(); ++k) {
            std::string label = std::to_string(k);
            if (k < in.m_astrBoundary.size() && !in.m_astrBoundary[k].empty())
                label += " " + in.m_astrBoundary[k];
            if (static_cast<int>(k) == in.m_nBoundary)
                label += " (pump)";
            h += "<tr><th>" + CCaseReport::Escape(label) + "</th><td>" +
                 Num(r.m_adPressure[k] / 1000.0, 6) + "</td></tr>\n";
        }
        h += "</table>\n";
    }
    // Svg returns markup, so it is added without escaping.
    h += "<h2>Pump curve and system curve</h2>\n" + Svg(pump, r, in);
    h += "<table class=\"grid\">\n<tr><th>flow [L/s]</th><th>pump head [m]</th>"
         "<th>efficiency [%]</th><th>NPSHr [m]</th></tr>\n";
    // Whether efficiency and NPSH exist is asked of the whole pump, so a missing one gives "-" in
    // every row.
    for (const auto& p : pump.Points())
        h += "<tr><td>" + Num(p.m_dFlow * 1000.0, 6) + "</td><td>" + Num(p.m_dHead, 6) +
             "</td><td>" + (pump.HasEfficiency() ? Num(p.m_dEfficiency * 100.0, 4) : "-") +
             "</td><td>" + (pump.HasNpsh() ? Num(p.m_dNpsh, 4) : "-") + "</td></tr>\n";
    h += "</table>\n</body>\n</html>\n";
    return h;
}
