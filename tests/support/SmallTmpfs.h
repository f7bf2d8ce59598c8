#pragma once
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs mounted on a folder, for writes onto a disk that fills up.
// Only root may mount (and a container may forbid even that); Active()
// tells whether the mount took place. Unmounted when the object goes.
class CSmallTmpfs {
  public:
    CSmallTmpfs(const std::filesystem::path& folder, std::size_t nBytes) : m_path(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(nBytes) + ",mode=0777";
        m_bMounted = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs",
                                                 MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~CSmallTmpfs() {
        if (m_bMounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    CSmallTmpfs(const CSmallTmpfs&) = delete;
    CSmallTmpfs& operator=(const CSmallTmpfs&) = delete;

    bool Active() const { return m_bMounted; }
    const std::filesystem::path& Path() const { return m_path; }

    // Fills what is left with one file, so that the next byte written fails.
    bool Fill() const {
        const int fd = ::open((m_path / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        static const char kBlock[4096] = {};
        while (::write(fd, kBlock, sizeof kBlock) > 0) {
        }
        while (::write(fd, kBlock, 1) == 1) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

  private:
    std::filesystem::path m_path;
    bool m_bMounted = false;
};
