#pragma once
#include <string>

// Keeps one copy of the program per user: the first copy holds an exclusive
// lock on a file in the user's runtime folder for as long as it runs (the
// system drops the lock when the process ends, however it ends).
class CInstanceLock {
  public:
    CInstanceLock() = default;
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the lock on path; false when another process holds it.
    bool Acquire(const std::string& path);
    void Release();

    // The program's lock file in the user's runtime folder.
    static std::string DefaultPath();

  private:
    int m_fd = -1;
};
