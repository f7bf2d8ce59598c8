#include "install/FolderSeed.h"

#include "framework/SafeFile.h"
#include "install/SharedData.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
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

  private:
    int m_fd;
};

// The whole of a regular file's contents.
bool ReadAll(int in, std::string& bytes) {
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
        bytes.append(buf, static_cast<std::size_t>(r));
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
    std::string bytes;
    if (!ReadAll(in.Get(), bytes))
        return false;
    // Written whole beside the target and linked in only where nothing
    // carries the name: never through a link, never over a file that came
    // meanwhile, never a half copy under the final name.
    return CSafeFile::WriteNewFile(to, bytes).empty();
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
