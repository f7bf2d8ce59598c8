#include "install/FolderSeed.h"

#include "install/SharedData.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file descriptor closed on every way out.
class CFd {
  public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool CopyContents(int in, int out) {
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(in, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return true;
        if (!WriteAll(out, buf, static_cast<std::size_t>(r)))
            return false;
    }
}

// True when anything at all carries the name (a dangling link included).
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

} // namespace

bool CFolderSeed::CopyNew(const std::string& from, const std::string& to) {
    CFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return false;
    struct stat st;
    if (::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // O_EXCL: never through a link, never over a file that came meanwhile.
    CFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.Get() < 0)
        return false;
    const bool ok = CopyContents(in.Get(), out.Get());
    if (out.Close() && ok)
        return true;
    ::unlink(to.c_str());
    return false;
}

CFolderSeed::Result CFolderSeed::Seed(const std::string& dataFolder, const std::string& folder) {
    Result r;
    if (dataFolder.empty())
        return r;
    const fs::path src(dataFolder);
    const fs::path dst(folder.empty() ? std::string(".") : folder);
    const std::string settings = (dst / CSharedData::kSettingsTemplate).string();
    if (Exists(settings))
        return r; // not a first start
    r.bSettings = CopyNew((src / CSharedData::kSettingsTemplate).string(), settings);
    if (!r.bSettings)
        return r;
    const std::string database = (dst / CSharedData::kDatabase).string();
    if (!Exists(database))
        r.bDatabase = CopyNew((src / CSharedData::kDatabase).string(), database);
    return r;
}
