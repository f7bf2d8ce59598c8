#pragma once
#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process as an ordinary user (nobody when the suite
// runs as root, the user itself otherwise) and returns its exit code, or -1
// when no unprivileged user could be taken on. folder and what it holds are
// made that user's; the folders above it must let the user through.
inline int RunUnprivileged(const std::filesystem::path& folder, const std::function<int()>& body) {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* pw = ::getpwnam("nobody");
        if (!pw)
            return -1;
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(e.path().c_str(), uid, gid) != 0)
                return -1;
        if (::chown(folder.c_str(), uid, gid) != 0)
            return -1;
        for (auto p = folder.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            struct stat st {};
            if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
                return -1;
        }
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
                                 ::setuid(uid) != 0 || ::geteuid() == 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}
