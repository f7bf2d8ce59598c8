/*
 * Holds an exclusive flock on a file for as long as the descriptor stays open, so the lock itself,
 * not the file's existence, marks a running copy.
 */
#include "app/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock() {
    Release();
}

bool CInstanceLock::Acquire(const std::string& path) {
    Release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // no place for a lock: better one copy too many than none
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // Who holds it, for anyone looking.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Written only once the lock is held, so a losing copy leaves the holder's number alone;
    // truncating first removes a longer old one.
    if (::ftruncate(fd, 0) == 0)
        (void)!::write(fd, pid.data(), pid.size());
    m_fd = fd;
    return true;
}

void CInstanceLock::Release() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

std::string CInstanceLock::DefaultPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return (dir + QStringLiteral("/dravik-%1.lock").arg(::getuid())).toStdString();
}
