// The fluids database on disk: the body format, and loading and saving it
// with a backup of the previous version.
//
// A load reads every record into fresh objects first and only then replaces
// what is held, so a file that turns out to be short or nonsensical leaves
// the database in memory exactly as it was. A save writes a temporary file
// beside the target and renames it over the target once it is complete, so
// a full disk or a lost connection never leaves half a database behind.
#include "fluids/FluPropArray.h"

#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/MessageBoxService.h"
#include "framework/Win1252.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint16_t kReserved[3] = {30000, 26480, 29074};
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// File names are kept as the bytes the user gave; a box needs UTF-8.
bool IsUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t follow = 0;
        if (b >= 0xF0 && b <= 0xF4)
            follow = 3;
        else if (b >= 0xE0)
            follow = b <= 0xEF ? 2 : 9;
        else if (b >= 0xC2)
            follow = 1;
        else if (b >= 0x80)
            follow = 9;
        if (follow == 9 || s.size() - i - 1 < follow)
            return false;
        for (std::size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += follow + 1;
    }
    return true;
}

std::string ShownName(const std::string& name) {
    return IsUtf8(name) ? name : Win1252ToUtf8(name);
}

void Tell(const std::string& name, const std::string& text) {
    AfxMessageBox(ShownName(name) + text, MB_OK);
}

bool Ask(const std::string& name, const std::string& text) {
    return AfxMessageBox(ShownName(name) + text, MB_YESNO) == IDYES;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens an existing file for reading; a folder does not count as a file.
std::FILE* OpenForReading(const std::string& path) {
    if (path.empty() || IsDirectory(path))
        return nullptr;
    return std::fopen(path.c_str(), "rb");
}

// The read-only mark is the absence of every write permission bit.
void MarkReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::chmod(path.c_str(), st.st_mode & 07777 & ~kWriteBits);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The absolute form of a name, without resolving links (the name the user
// will see again when the database is saved).
std::string FullPath(const std::string& name) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(name), ec);
    if (ec)
        return name;
    return p.lexically_normal().string();
}

// Where a file of this name really lives: a save through a link must replace
// the file the link points to, not the link.
std::string RealTarget(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::weakly_canonical(name, ec);
        if (!ec)
            return p.string();
    }
    return name;
}

mode_t DefaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file written beside its final name and renamed over it when complete.
class CReplacementFile {
  public:
    explicit CReplacementFile(const std::string& target) : m_target(RealTarget(target)) {
        std::string templ = m_target + ".tmpXXXXXX";
        const int fd = ::mkstemp(templ.data());
        if (fd < 0)
            return;
        m_temp = templ;
        m_file = ::fdopen(fd, "wb");
        if (!m_file) {
            ::close(fd);
            Discard();
        }
    }
    ~CReplacementFile() { Discard(); }
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    std::FILE* File() const { return m_file; }

    // Completes the file and puts it in place; false leaves the target as it was.
    // The new file takes the permissions of modeFrom (a file name), else those
    // of the file it replaces, else the usual ones for a new file, always
    // without the write bits.
    bool Commit(bool bWrittenOk, const std::string& modeFrom = {}) {
        if (!m_file)
            return false;
        bool ok = bWrittenOk && std::fflush(m_file) == 0;
        ok = ok && ::fsync(::fileno(m_file)) == 0;
        struct stat st {};
        mode_t mode = DefaultFileMode();
        if ((!modeFrom.empty() && ::stat(modeFrom.c_str(), &st) == 0) ||
            ::stat(m_target.c_str(), &st) == 0)
            mode = st.st_mode & 07777;
        // The file arrives with its read-only mark: there is no moment in
        // which the new file stands without it.
        mode &= ~kWriteBits;
        ok = ok && ::fchmod(::fileno(m_file), mode) == 0;
        ok = (std::fclose(m_file) == 0) && ok;
        m_file = nullptr;
        if (!ok || std::rename(m_temp.c_str(), m_target.c_str()) != 0)
            return false;
        m_temp.clear();
        return true;
    }

  private:
    void Discard() {
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        if (!m_temp.empty()) {
            std::remove(m_temp.c_str());
            m_temp.clear();
        }
    }

    std::string m_target;
    std::string m_temp;
    std::FILE* m_file = nullptr;
};

// Byte-for-byte copy of source to dest; dest is replaced only by a complete copy.
bool CopyFileBytes(const std::string& source, const std::string& dest) {
    std::FILE* in = OpenForReading(source);
    if (!in)
        return false;
    CReplacementFile out(dest);
    bool ok = out.File() != nullptr;
    char buf[8192];
    while (ok) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, in);
        if (n > 0 && std::fwrite(buf, 1, n, out.File()) != n)
            ok = false;
        if (n < sizeof buf) {
            ok = ok && !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    return out.Commit(ok, source);
}

// The backup keeps the name up to and including its last '.', then "old".
// A '.' at index 0 or 1 belongs to "." or ".." and cannot start an extension.
bool BackupNameOf(const std::string& name, std::string& backup) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < 2)
        return false;
    backup = name.substr(0, dot + 1) + "old";
    return true;
}

} // namespace

void CFluPropArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Never announce more records than can follow: such a file could not
        // be read back.
        const auto count = static_cast<std::int16_t>(std::clamp<int>(m_nStored, 0, GetSize()));
        ar << m_strHeader << kVersion << count;
        for (std::uint16_t w : kReserved)
            ar << w;
        for (int i = 0; i < count; ++i)
            GetFluid(i).Serialize(ar);
        return;
    }

    std::string header; // any text is accepted; ours is written at the next save
    std::int16_t version = 0;
    ar >> header >> version;
    if (version != kVersion) {
        m_bBadVersion = true;
        m_nStored = 0;
        return;
    }
    m_bBadVersion = false;
    std::int16_t count = 0;
    std::uint16_t reserved = 0;
    ar >> count >> reserved >> reserved >> reserved;
    // A negative count describes no possible body; it is damage like a body
    // that ends early.
    if (count < 0)
        throw CArchiveException(CArchiveException::endOfFile);

    // Records are read one at a time into fresh objects: a count that the
    // file cannot back costs no more than the records actually present.
    std::vector<std::unique_ptr<CFluProp>> records;
    for (int i = 0; i < count; ++i) {
        auto rec = std::make_unique<CFluProp>();
        rec->Serialize(ar);
        records.push_back(std::move(rec));
    }
    TakeRecords(records);
}

void CFluPropArray::TakeRecords(std::vector<std::unique_ptr<CFluProp>>& records) {
    ++m_nRevision;
    const int n = static_cast<int>(records.size());
    m_nStored = static_cast<std::int16_t>(n);
    // Records already held are overwritten in place (their run-time state
    // stays with them); surplus ones go, missing ones are taken over.
    const int keep = std::min(GetSize(), n);
    for (int i = 0; i < keep; ++i)
        GetFluid(i) = *records[static_cast<std::size_t>(i)];
    m_records.resize(static_cast<std::size_t>(keep));
    for (int i = keep; i < n; ++i)
        m_records.push_back(std::move(records[static_cast<std::size_t>(i)]));
    // The program always needs one record to look at: an empty database
    // leaves the user-defined fluid.
    if (n == 0) {
        if (m_records.empty())
            m_records.push_back(std::make_unique<CFluProp>());
        GetFluid(0) = CFluProp();
    }
    m_nFluids = static_cast<std::int16_t>(m_records.size());
}

int CFluPropArray::LoadSave(std::string& strFileName, bool bSave) {
    std::string name = strFileName;
    if (name.empty())
        name = m_strFileName;
    if (name.empty())
        name = LoadResString(IDS_DEFAULT_FLUIDS_FILE);
    return bSave ? SaveFile(name) : LoadFile(name, strFileName);
}

int CFluPropArray::LoadFile(const std::string& name, std::string& strCallerName) {
    std::FILE* f = OpenForReading(name);
    if (!f) {
        Tell(name, ": not found.");
        return -1;
    }
    m_bBadVersion = false;
    bool damaged = false;
    try {
        CArchive ar(f, CArchive::load, CArchive::kDefaultBuffer);
        Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        damaged = true;
    }
    std::fclose(f);
    if (damaged) {
        Tell(name, ": file is damaged.");
        return -1;
    }
    const std::string full = FullPath(name);
    m_strFileName = full;
    strCallerName = full;
    if (m_bBadVersion)
        Tell(name, ": Bad Version");
    MarkReadOnly(full);
    return m_nStored;
}

int CFluPropArray::SaveFile(const std::string& name) {
    // What the file cannot say is not written, and nothing is touched for it.
    if (!CanStore()) {
        Tell(name, ": could not write");
        return -2;
    }
    // The new file and the backup replace the old ones by a rename, which a
    // read-only mark does not stop: the marks stay on until the new files
    // are in place, so a crash at any point leaves them set.

    if (std::FILE* probe = OpenForReading(name)) {
        std::fclose(probe);
        std::string backup;
        bool made = false;
        // A backup that would be the database itself is no backup.
        if (BackupNameOf(name, backup) && !SameFile(name, backup))
            made = CopyFileBytes(name, backup);
        if (made) {
            Tell(name, ": backup saved to\n    " + backup);
        } else if (!Ask(name, ": could not backup.\n\nOK to OverWrite?")) {
            return -1;
        }
    }

    CReplacementFile out(name);
    bool written = false;
    if (out.File()) {
        CArchive ar(out.File(), CArchive::store, CArchive::kDefaultBuffer);
        Serialize(ar);
        written = ar.Close();
    }
    if (!out.Commit(written)) {
        Tell(name, ": could not write");
        return -2;
    }
    return m_nStored;
}
