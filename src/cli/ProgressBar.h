#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>

// A progress bar on standard error for long batches: drawn only when
// standard error is a terminal and the batch has run for over a second, so
// pipes, files and short runs never see it.
class CProgressBar {
  public:
    // total 0: unknown (rows counted without a bar).
    explicit CProgressBar(std::int64_t total = 0);
    ~CProgressBar();
    void Update(std::int64_t done);
    // Clears the line when something was drawn.
    void Finish();

  private:
    std::chrono::steady_clock::time_point m_start;
    std::int64_t m_nTotal;
    bool m_bTerminal;
    bool m_bDrawn;
};
