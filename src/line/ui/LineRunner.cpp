/*
 * Turns the window's sheet into a solved line by way of text: the sheet is written out as a line
 * file, parsed against the fittings library, and the parsed line handed to the line solver. The
 * constructor settles the library once, and later calls only read it. Solve() and ReportHtml()
 * both begin with Read() and solve afresh, so neither depends on the other having run. Solve()
 * puts a failure into the status and message it returns; ReportHtml() gives it back through why.
 */
#include "line/ui/LineRunner.h"

#include "line/LineReport.h"
#include "line/LineSolver.h"
#include "line/LineTable.h"
#include "line/ui/LineSheet.h"

#include <cmath>
#include <filesystem>

// m_solver is a reference to the solver passed in, so that object has to outlive the runner.
CLineRunner::CLineRunner(const CCaseSolver& solver, const std::string& settingsPath,
                         const std::string& exePath)
    : m_solver(solver), m_pLineSolver(std::make_unique<CLineSolver>(solver)) {
    // The shipped library as the command line finds it: beside the settings
    // file, else in the data folder of the program's build or installation.
    std::vector<std::string> candidates;
    if (!settingsPath.empty())
        candidates.push_back(CFittingLibrary::ShippedPathBeside(settingsPath));
    if (!exePath.empty()) {
        const std::filesystem::path dir = std::filesystem::path(exePath).parent_path();
        for (const auto& c : {dir / ".." / "share" / "dravik", dir / ".." / "data",
                              dir / ".." / ".." / "data", dir})
            candidates.push_back((c / CFittingLibrary::kShippedFile).lexically_normal().string());
    }
    // This text stands when no candidate is a file; otherwise the result of Load() replaces it.
    m_strLibraryMessage = "the fittings library fittings.csv is neither beside the settings "
                          "file nor beside the program";
    std::error_code ec;
    // The first candidate that is a regular file is loaded, and the search ends there even if
    // Load() reports an error. With ec given, a path that cannot be examined counts as no file
    // instead of throwing.
    for (const std::string& path : candidates) {
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        m_strLibraryMessage = m_library.Load(path);
        break;
    }
    if (!settingsPath.empty()) {
        // The user's fittings are read even when the shipped ones failed. Only one message is
        // kept, and the shipped library's goes first.
        const std::string user = m_library.LoadUser(CFittingLibrary::UserPathBeside(settingsPath));
        if (m_strLibraryMessage.empty())
            m_strLibraryMessage = user;
    }
}

CLineRunner::~CLineRunner() = default;

std::string CLineRunner::Read(const CLineSheet& sheet, CLine& line) const {
    std::vector<CLineTable::SLineRead> lines;
    std::string message = CLineTable::ReadText(sheet.LineText(), m_library, lines);
    if (message.empty() && lines.empty())
        message = "the line has no segments";
    // An empty message means that lines has an entry here, so front() is valid. Only the first
    // line read is used.
    if (message.empty() && !lines.front().strError.empty())
        message = lines.front().strError;
    // On a failure the caller's line is left as it was.
    if (message.empty())
        line = std::move(lines.front().line);
    return message;
}

SLineShown CLineRunner::Solve(const CLineSheet& sheet) const {
    SLineShown shown;
    CLine line;
    const std::string message = Read(sheet, line);
    const int segments = sheet.Segments();
    // Rows and labels are filled before anything can fail, so an unsolved line still shows one row
    // per segment.
    shown.aSegments.resize(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        shown.aSegments[static_cast<std::size_t>(i)].strLabel = sheet.Cell(i, "segment");
        shown.aSegments[static_cast<std::size_t>(i)].dLength = 0;
    }
    if (!message.empty()) {
        shown.nStatus = SLineResult::kInputError;
        shown.strMessage = message;
        return shown;
    }
    const SLineResult r = m_pLineSolver->Solve(line);
    shown.bComputed = true;
    shown.nStatus = r.nStatus;
    shown.strMessage = r.strMessage;
    // The failing segment gets the message as well, ahead of the early return below. An index
    // outside the sheet leaves it with the line alone.
    if (r.nFailedSegment >= 0 && r.nFailedSegment < segments) {
        auto& s = shown.aSegments[static_cast<std::size_t>(r.nFailedSegment)];
        s.nStatus = r.nStatus;
        s.strMessage = r.strMessage;
    }
    if (!r.Solved())
        return shown;
    shown.dVolumeFlow = r.dVolumeFlow;
    shown.dMassFlow = r.dMassFlow;
    shown.dDensity = r.dDensity;
    shown.dInlet = r.dInletPressure;
    shown.dOutlet = r.dOutletPressure;
    shown.dDrop = r.dPressureDrop;
    shown.dVapourPressure = r.dVapourPressure > 0 ? r.dVapourPressure : SLineShown::kNone;
    shown.adBoundary = r.adBoundaryPressure;
    for (std::size_t i = 0; i < r.aSegments.size() && i < shown.aSegments.size(); ++i) {
        const SSegmentResult& s = r.aSegments[i];
        SLineShown::SSegment& o = shown.aSegments[i];
        o.nStatus = s.nStatus;
        o.strMessage = s.strMessage;
        o.dLength = s.dLength;
        o.dVelocity = s.dVelocity;
        o.dReynolds = s.dReynolds;
        o.strRegime = s.strRegime;
        o.dFanning = s.dFanning;
        o.dFriction = s.dFrictionLoss;
        o.dFittings = s.dFittingsLoss;
        o.dFixed = s.dFixedLoss;
        o.dStaticHead = s.dStaticHead;
        o.dDrop = s.dPressureDrop;
        o.dOutlet = s.dOutletPressure;
        o.astrWarnings = s.astrWarnings;
        // The segment's own message goes ahead of its warnings.
        if (s.nStatus != 0 && !s.strMessage.empty())
            o.astrWarnings.insert(o.astrWarnings.begin(), s.strMessage);
    }
    // The line's warnings go to the segment or boundary they name (a
    // boundary's to the segment it ends), and all of them to the line.
    for (const SLineWarning& w : r.aWarnings) {
        shown.astrWarnings.push_back(w.strText);
        int seg = w.nWhere;
        const bool boundary = w.nCode == CLineSolver::kBelowVapourPressure ||
                              w.nCode == CLineSolver::kPressureNotPositive;
        // With three segments, a warning at boundary 3 goes to segment index 2, and one at
        // boundary 0 stays with segment 0. An index past the last segment, or a negative one,
        // leaves the text with the line only.
        if (boundary && seg > 0)
            --seg; // boundary i is the outlet of segment i-1
        if (seg >= static_cast<int>(shown.aSegments.size()))
            seg = -1;
        if (seg >= 0)
            shown.aSegments[static_cast<std::size_t>(seg)].astrWarnings.push_back(w.strText);
    }
    return shown;
}

std::string CLineRunner::ReportHtml(const CLineSheet& sheet, const CReportHeader& header,
                                    std::string& why) const {
    CLine line;
    why = Read(sheet, line);
    if (!why.empty())
        return {};
    const SLineResult r = m_pLineSolver->Solve(line);
    if (!r.Solved()) {
        // An empty result needs a reason, so a blank solver message is replaced.
        why = r.strMessage.empty() ? std::string("the line is not solved") : r.strMessage;
        return {};
    }
    return CLineReport::Html({{&line, &r}}, header);
}
