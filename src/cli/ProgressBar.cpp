/*
 * Redraws a row counter, with a bar when the total is known, on one terminal line and wipes it at
 * the end. The destructor calls Finish, so leaving the scope early also clears the line.
 */
#include "cli/ProgressBar.h"

#include <string>
#include <unistd.h>

CProgressBar::CProgressBar(std::int64_t total)
    : m_start(std::chrono::steady_clock::now()), m_nTotal(total),
      m_bTerminal(isatty(STDERR_FILENO) == 1), m_bDrawn(false) {}

CProgressBar::~CProgressBar() {
    Finish();
}

void CProgressBar::Update(std::int64_t done) {
    if (!m_bTerminal || std::chrono::steady_clock::now() - m_start < std::chrono::seconds(1))
        return;
    std::string line = "\r";
    if (m_nTotal > 0) {
        const int width = 40;
        // 50 of 200 rows give 50 * 40 / 200 = 10 marks and 30 blanks. The min below keeps the
        // blank count from going negative when more rows arrive than announced.
        const auto filled = static_cast<int>(done * width / (m_nTotal > 0 ? m_nTotal : 1));
        line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(width - std::min(filled, width)), ' ') + "] ";
    }
    line +=
        std::to_string(done) + (m_nTotal > 0 ? " of " + std::to_string(m_nTotal) : "") + " rows";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    m_bDrawn = true;
}

void CProgressBar::Finish() {
    if (!m_bDrawn)
        return;
    // Back to the first column, then the terminal sequence that erases to the end of the line.
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    // Makes a second call, such as the destructor's, do nothing.
    m_bDrawn = false;
}
