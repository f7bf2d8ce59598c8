/*
 * Replaces files through a temporary: Open picks the target and creates the temporary, Write or
 * the stream fills it, and Commit sets permissions, syncs, closes and renames it into place. The
 * descriptor and the temporary's name record what is still pending; Discard closes the one and
 * unlinks the other, and runs from the destructor and at the start of Open. A failure stays in
 * m_nErrno and m_strReason, so later writes are refused and Commit reports it. The sync flag,
 * suffix source and write fault are shared by the whole process.
 */
#include "framework/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <unistd.h>

namespace {

std::atomic<bool> g_bSyncToDisk{true};
std::atomic<CSafeFile::SuffixSource> g_pSuffixSource{nullptr};

// The simulated full disk: bytes still allowed, and the error after them.
std::mutex g_faultMutex;
int g_nFaultErrno = 0;
std::size_t g_nFaultBudget = 0;

std::string RandomSuffix() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex mutex;
    static std::random_device rd;
    std::lock_guard<std::mutex> lock(mutex);
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += kChars[rd() % (sizeof kChars - 1)];
    return s + ".partial";
}

// Gives the folder to sync after a rename: "/a/b" yields "/a", "/a" yields "/", and a bare "a"
// yields ".".
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// How many of n bytes the simulated disk still takes (all when no fault is
// set); errno is set when it takes fewer.
std::size_t FaultAllows(std::size_t n) {
    std::lock_guard<std::mutex> lock(g_faultMutex);
    if (g_nFaultErrno == 0)
        return n;
    // With 10 bytes left, a request for 8 gets 8; the next request for 8 gets 2 and sets errno,
    // and the one after that gets 0, which makes WriteAll fail.
    const std::size_t allowed = std::min(n, g_nFaultBudget);
    g_nFaultBudget -= allowed;
    if (allowed < n)
        errno = g_nFaultErrno;
    return allowed;
}

// write() may take fewer bytes than asked, so this loops until all are out; a call interrupted by
// a signal is tried again.
bool WriteAll(int fd, const char* p, std::size_t n, bool bSimulated) {
    while (n > 0) {
        const std::size_t chunk = bSimulated ? FaultAllows(n) : n;
        if (chunk == 0)
            return false;
        const ssize_t done = ::write(fd, p, chunk);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

mode_t NewFileMode() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // The mask can only be read by setting it, so it is put back at once; the mutex keeps two
    // callers here from reading each other's 0. A mask of 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

CSafeFile::CSafeFile()
    : m_nFd(-1), m_nErrno(0), m_bDirect(false), m_bExisted(false), m_bNewOnly(false), m_old(),
      m_stream(this) {}

CSafeFile::~CSafeFile() {
    Discard();
}

std::string CSafeFile::Fail(int nErrno) {
    m_nErrno = nErrno;
    m_strReason = std::strerror(nErrno);
    return m_strReason;
}

// Discards any earlier temporary first, so one object can serve several files in turn. An empty
// return means the descriptor is open for writing.
std::string CSafeFile::Open(const std::string& path) {
    Discard();
    m_nErrno = 0;
    m_strReason.clear();
    m_bDirect = false;
    m_bExisted = false;
    m_bNewOnly = false;
    m_strTarget = path;
    if (path.empty())
        return Fail(ENOENT);
    struct stat st {};
    // stat follows links, so ENOENT may mean a free name or a dangling link; the lstat below tells
    // them apart.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return Fail(errno);
        // A link that leads nowhere is no place to create a file.
        struct stat lst {};
        if (::lstat(path.c_str(), &lst) == 0)
            return m_strReason = "the symbolic link leads nowhere";
    } else if (S_ISDIR(st.st_mode)) {
        return m_strReason = "it is a folder";
    } else if (!S_ISREG(st.st_mode)) {
        m_nFd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_nFd < 0)
            return Fail(errno);
        m_bDirect = true;
        return {};
    } else {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved))
            return Fail(errno);
        // With the link resolved, the temporary lies beside the real file and the rename replaces
        // that file, not the link.
        m_strTarget = resolved;
        // What the user may not write is not replaced, whatever the folder allows.
        if (::faccessat(AT_FDCWD, m_strTarget.c_str(), W_OK, AT_EACCESS) != 0)
            return Fail(errno);
        m_old = st;
        m_bExisted = true;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const SuffixSource source = g_pSuffixSource.load();
        m_strTemp = m_strTarget + "." + (source ? source() : RandomSuffix());
        // O_EXCL refuses a name already in use, and only that error leads to another attempt. Mode
        // 0600 keeps other users out until Commit sets the final permissions.
        m_nFd =
            ::open(m_strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_nFd >= 0)
            return {};
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    // The name may belong to someone else's file here; if it were kept, Discard would unlink that
    // file.
    m_strTemp.clear();
    return Fail(error);
}

bool CSafeFile::Write(const char* pData, std::size_t nSize) {
    // Streamed bytes still in the buffer go first, so both kinds of output land in call order.
    return FlushBuffer() && WriteOut(pData, nSize);
}

bool CSafeFile::WriteOut(const char* pData, std::size_t nSize) {
    if (m_nFd < 0 || m_nErrno != 0 || !m_strReason.empty())
        return false;
    // The simulated fault applies to temporaries, not to targets written directly.
    if (!WriteAll(m_nFd, pData, nSize, !m_bDirect)) {
        Fail(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool CSafeFile::FlushBuffer() {
    if (m_strBuffer.empty())
        return true;
    // The buffer keeps its room for what comes next.
    const bool ok = WriteOut(m_strBuffer.data(), m_strBuffer.size());
    // The buffer is emptied even after a failure; the recorded error keeps Commit from putting the
    // incomplete file in place.
    m_strBuffer.clear();
    return ok;
}

// The order matters: content and permissions are complete and synced before the new name appears,
// and the folder is synced last.
std::string CSafeFile::Commit() {
    if (m_nFd < 0)
        return m_strReason.empty() ? Fail(EBADF) : m_strReason;
    bool ok = FlushBuffer() && m_nErrno == 0;
    if (ok && !m_bDirect) {
        // The new file keeps the permissions, and where allowed the owner, of the old one.
        int error = 0;
        if (m_bExisted) {
            // Ownership comes before the mode, since changing the owner can clear the set-user and
            // set-group bits that fchmod then restores. A refused fchown is tolerated.
            if (m_old.st_uid != ::geteuid() || m_old.st_gid != ::getegid())
                (void)::fchown(m_nFd, m_old.st_uid, m_old.st_gid);
            if (::fchmod(m_nFd, m_old.st_mode & 07777) != 0)
                error = errno;
        } else if (::fchmod(m_nFd, NewFileMode()) != 0) {
            error = errno;
        }
        if (error == 0 && g_bSyncToDisk && ::fsync(m_nFd) != 0)
            error = errno;
        if (error != 0) {
            Fail(error);
            ok = false;
        }
    }
    // An error at close also counts as a failed write, but it does not overwrite an earlier
    // reason.
    if (::close(m_nFd) != 0 && ok) {
        Fail(errno);
        ok = false;
    }
    m_nFd = -1;
    if (m_bDirect)
        return ok ? std::string() : m_strReason;
    if (ok && m_bNewOnly) {
        // link() fails on any name already there, so a file that came
        // meanwhile is never replaced; the temporary's name then goes.
        if (::link(m_strTemp.c_str(), m_strTarget.c_str()) != 0) {
            Fail(errno);
            ok = false;
        } else {
            ::unlink(m_strTemp.c_str());
        }
    } else if (ok && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0) {
        Fail(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
        return m_strReason;
    }
    // The temporary's name is gone by now; clearing it leaves Discard nothing to unlink.
    m_strTemp.clear();
    // The rename is itself a change to the folder and needs its own sync to survive a crash. Its
    // result is not checked, because the new file is already in place.
    if (g_bSyncToDisk) {
        const int dir =
            ::open(DirectoryOf(m_strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    return {};
}

void CSafeFile::Discard() {
    m_strBuffer.clear();
    if (m_nFd >= 0) {
        ::close(m_nFd);
        m_nFd = -1;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

// No put area is set up, so single characters arrive here and join the buffer through xsputn;
// end-of-file as argument just flushes.
CSafeFile::int_type CSafeFile::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(ch) : traits_type::eof();
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize CSafeFile::xsputn(const char* s, std::streamsize n) {
    if (m_nFd < 0 || m_nErrno != 0 || n < 0)
        return 0;
    // A piece as large as the buffer goes out as it is, not through it.
    if (m_strBuffer.empty() && static_cast<std::size_t>(n) >= kBufferSize)
        return WriteOut(s, static_cast<std::size_t>(n)) ? n : 0;
    m_strBuffer.append(s, static_cast<std::size_t>(n));
    // With 65530 bytes held, a piece of 10 makes 65540, and all of them go out together.
    if (m_strBuffer.size() >= kBufferSize && !FlushBuffer())
        return 0;
    return n;
}

// Hands the buffer to the system only; reaching the disk is left to the fsync in Commit.
int CSafeFile::sync() {
    return m_nFd >= 0 && FlushBuffer() ? 0 : -1;
}

std::string CSafeFile::WriteFile(const std::string& path, const std::string& bytes) {
    CSafeFile file;
    std::string reason = file.Open(path);
    if (reason.empty())
        file.Write(bytes);
    return reason.empty() ? file.Commit() : reason;
}

std::string CSafeFile::WriteNewFile(const std::string& path, const std::string& bytes) {
    struct stat st {};
    // lstat also sees a dangling link. This check refuses early; the link() in Commit decides if a
    // file appears in between.
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT)
        return path.empty() ? std::strerror(ENOENT) : std::strerror(EEXIST);
    CSafeFile file;
    std::string reason = file.Open(path);
    if (!reason.empty())
        return reason;
    // Must follow Open, which resets the flag.
    file.m_bNewOnly = true;
    file.Write(bytes);
    return file.Commit();
}

std::string CSafeFile::Message(const std::string& path, const std::string& reason) {
    return path + ": could not write (" + reason + ")";
}

void CSafeFile::SetSyncToDisk(bool bSync) {
    g_bSyncToDisk = bSync;
}

void CSafeFile::SetTemporarySuffixSource(SuffixSource source) {
    g_pSuffixSource = source;
}

void CSafeFile::SetWriteFault(int nErrno, std::size_t nBytes) {
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_nFaultErrno = nErrno;
    g_nFaultBudget = nBytes;
}
