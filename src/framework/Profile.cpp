#include "framework/Profile.h"

#include "framework/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// One line of the file: its text and its own ending ("\n", "\r\n" or none
// for a last line without one).
struct Line {
    std::string text;
    std::string eol;
};

struct Parsed {
    std::string bom; // the byte-order mark, if the file began with one
    std::vector<Line> lines;
};

enum class ReadResult { Read, Missing, Unreadable };

ReadResult ReadAll(const std::string& file, std::string& all) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::Unreadable;
    }
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0)
            break;
        all.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

void SplitLines(const std::string& all, Parsed& out) {
    std::size_t pos = 0;
    if (all.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        out.bom = kByteOrderMark;
        pos = kByteOrderMark.size();
    }
    while (pos < all.size()) {
        const std::size_t nl = all.find('\n', pos);
        if (nl == std::string::npos) {
            out.lines.push_back({all.substr(pos), ""});
            break;
        }
        Line line{all.substr(pos, nl - pos), "\n"};
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.eol = "\r\n";
        }
        out.lines.push_back(std::move(line));
        pos = nl + 1;
    }
}

ReadResult ReadLines(const std::string& file, Parsed& out) {
    std::string all;
    const ReadResult r = ReadAll(file, all);
    if (r == ReadResult::Read)
        SplitLines(all, out);
    return r;
}

// "[name]" -> name; returns false for other lines.
bool SectionOf(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// "key=value" -> key, value (both trimmed); comments and other lines -> false.
bool KeyOf(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';')
        return false;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Where the first block of a section lies: the index of its "[section]"
// line and of the line after its last line (the next section's header or
// the end). First == npos when the section is not there.
struct Block {
    std::size_t header = std::string::npos;
    std::size_t end = std::string::npos;
};

Block FirstBlock(const Parsed& p, const std::string& section) {
    Block b;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        std::string name;
        if (!SectionOf(p.lines[i].text, name))
            continue;
        if (b.header != std::string::npos) {
            b.end = i;
            return b;
        }
        if (SameName(name, section))
            b.header = i;
    }
    if (b.header != std::string::npos)
        b.end = p.lines.size();
    return b;
}

// Reading walks the text in place: the reader runs once per key and the
// catalogue asks for up to 134 keys.
bool Lookup(const std::string& file, const std::string& section, const std::string& key,
            std::string& value) {
    std::string all;
    if (ReadAll(file, all) != ReadResult::Read)
        return false;
    std::size_t pos =
        all.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
    bool inSection = false;
    while (pos < all.size()) {
        std::size_t nl = all.find('\n', pos);
        if (nl == std::string::npos)
            nl = all.size();
        const std::string line = all.substr(pos, nl - pos);
        pos = nl + 1;
        std::string name, k, v;
        if (SectionOf(line, name)) {
            if (inSection)
                return false; // only the first block of a section counts
            inSection = SameName(name, section);
            continue;
        }
        if (inSection && KeyOf(line, k, v) && SameName(k, key)) {
            // A value in matching quotes loses its quotes.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            value = v;
            return true;
        }
    }
    return false;
}

// The line ending for lines the writer adds: that of the first line which
// has one, else LF.
std::string UsualEol(const Parsed& p) {
    for (const auto& l : p.lines)
        if (!l.eol.empty())
            return l.eol;
    return "\n";
}

// Inserts a line after index `after`; a line that had no ending gets one.
void InsertAfter(Parsed& p, std::size_t after, std::string text) {
    Line& prev = p.lines[after];
    if (prev.eol.empty())
        prev.eol = UsualEol(p);
    p.lines.insert(p.lines.begin() + static_cast<long>(after) + 1, Line{std::move(text), prev.eol});
}

void SetKey(Parsed& p, const std::string& section, const std::string& key,
            const std::string& value) {
    const std::string entry = key + "=" + value;
    const Block b = FirstBlock(p, section);
    if (b.header != std::string::npos) {
        std::size_t last = b.header; // last non-blank line of the block
        for (std::size_t i = b.header + 1; i < b.end; ++i) {
            std::string k, v;
            if (KeyOf(p.lines[i].text, k, v) && SameName(k, key)) {
                p.lines[i].text = entry; // its own line ending stays
                return;
            }
            if (!Trim(p.lines[i].text).empty())
                last = i;
        }
        InsertAfter(p, last, entry);
        return;
    }
    const std::string eol = UsualEol(p);
    if (!p.lines.empty()) {
        if (p.lines.back().eol.empty())
            p.lines.back().eol = eol;
        if (!Trim(p.lines.back().text).empty())
            p.lines.push_back({"", eol});
    }
    p.lines.push_back({"[" + section + "]", eol});
    p.lines.push_back({entry, eol});
}

std::string Join(const Parsed& p) {
    std::string text = p.bom;
    for (const auto& l : p.lines)
        text += l.text + l.eol;
    return text;
}

// The file a write replaces: the path itself, or the final target of a
// symbolic link. Empty when a link leads nowhere.
std::string WriteTarget(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return file;
    char resolved[PATH_MAX];
    if (!::realpath(file.c_str(), resolved))
        return {};
    return resolved;
}

} // namespace

std::string CProfile::GetString(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& def) {
    std::string value;
    if (!Lookup(file, section, key, value))
        value = def;
    if (value.size() > kBufferSize - 1)
        value.resize(kBufferSize - 1);
    return value;
}

int CProfile::GetInt(const std::string& file, const std::string& section, const std::string& key,
                     int def) {
    std::string value;
    if (!Lookup(file, section, key, value))
        return def;
    std::size_t i = 0;
    bool neg = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        neg = value[i++] == '-';
    long long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        if (n > 0x7FFFFFFFLL)
            n = 0x7FFFFFFFLL;
    }
    return static_cast<int>(neg ? -n : n);
}

bool CProfile::WriteString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value) {
    const std::string target = WriteTarget(file);
    if (target.empty())
        return false;
    Parsed p;
    const ReadResult r = ReadLines(target, p);
    if (r == ReadResult::Unreadable)
        return false;
    // The writer refuses a file the user may not write and keeps the mode.
    SetKey(p, section, key, value);
    return CSafeFile::WriteFile(target, Join(p)).empty();
}

bool CProfile::WriteInt(const std::string& file, const std::string& section, const std::string& key,
                        int value) {
    return WriteString(file, section, key, std::to_string(value));
}

void CProfile::SetSyncToDisk(bool bSync) {
    CSafeFile::SetSyncToDisk(bSync);
}

void CProfile::SetTemporarySuffixSource(SuffixSource source) {
    CSafeFile::SetTemporarySuffixSource(source);
}
