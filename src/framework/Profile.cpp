#include "framework/Profile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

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

struct Parsed {
    std::vector<std::string> lines;
    std::string eol = "\n";
    bool finalEol = true;
};

bool ReadLines(const std::string& file, Parsed& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    std::size_t pos = 0;
    bool eolSeen = false;
    while (pos < all.size()) {
        std::size_t nl = all.find('\n', pos);
        if (nl == std::string::npos) {
            out.lines.push_back(all.substr(pos));
            out.finalEol = false;
            break;
        }
        std::string line = all.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            if (!eolSeen)
                out.eol = "\r\n";
        }
        eolSeen = true;
        out.lines.push_back(line);
        pos = nl + 1;
    }
    return true;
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

bool Lookup(const std::string& file, const std::string& section, const std::string& key,
            std::string& value) {
    Parsed p;
    if (!ReadLines(file, p))
        return false;
    bool inSection = false;
    for (const auto& line : p.lines) {
        std::string name, k, v;
        if (SectionOf(line, name)) {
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
    Parsed p;
    const bool existed = ReadLines(file, p);
    const std::string entry = key + "=" + value;

    std::size_t sectionLine = std::string::npos;   // index of the "[section]" line
    std::size_t lastInSection = std::string::npos; // last non-blank line of the section
    bool replaced = false;
    bool inSection = false;
    for (std::size_t i = 0; i < p.lines.size() && !replaced; ++i) {
        std::string name, k, v;
        if (SectionOf(p.lines[i], name)) {
            if (inSection)
                break; // the section ended without the key
            inSection = SameName(name, section);
            if (inSection) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (KeyOf(p.lines[i], k, v) && SameName(k, key)) {
            p.lines[i] = entry;
            replaced = true;
        } else if (!Trim(p.lines[i]).empty()) {
            lastInSection = i;
        }
    }
    if (!replaced) {
        if (sectionLine != std::string::npos) {
            p.lines.insert(p.lines.begin() + static_cast<long>(lastInSection) + 1, entry);
        } else {
            if (!p.lines.empty() && !Trim(p.lines.back()).empty())
                p.lines.push_back("");
            p.lines.push_back("[" + section + "]");
            p.lines.push_back(entry);
        }
        p.finalEol = true;
    }

    std::string text;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        text += p.lines[i];
        if (i + 1 < p.lines.size() || p.finalEol)
            text += p.eol;
    }

    // Write next to the target, then rename over it.
    std::string tmp = file + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(::fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && existed) {
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0)
            ::chmod(tmp.c_str(), st.st_mode & 07777);
    }
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool CProfile::WriteInt(const std::string& file, const std::string& section, const std::string& key,
                        int value) {
    return WriteString(file, section, key, std::to_string(value));
}
