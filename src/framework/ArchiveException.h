#pragma once
#include <exception>

// Raised by CArchive when a load runs past the end of its file (a failed
// store is reported by Flush and Close instead). Callers that read untrusted
// files catch it.
class CArchiveException : public std::exception {
  public:
    enum Cause { none = 0, endOfFile = 1 };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    const char* what() const noexcept override { return "unexpected end of file"; }

    Cause m_cause;
};
