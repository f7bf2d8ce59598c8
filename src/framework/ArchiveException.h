#pragma once
#include <exception>

// Raised by CArchive when a load runs past the end of its file or a store
// cannot be written. Callers that read untrusted files catch it.
class CArchiveException : public std::exception {
  public:
    enum Cause { none = 0, endOfFile = 1, writeFailed = 2 };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    const char* what() const noexcept override {
        return m_cause == endOfFile ? "unexpected end of file" : "write failed";
    }

    Cause m_cause;
};
