/*
 * Finds a named section in an ELF file and looks a key up in the string pairs stored there.
 * QueryValue joins the two halves: ReadSection fetches the raw bytes, and QueryRecord parses them
 * without touching a file. Every failure on the way ends in an empty string, so callers cannot
 * tell a missing file from a missing key.
 */
#include "framework/widgets/VersionInfo.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <vector>

namespace {

constexpr char kRecordMagic[] = "DVVERSION1";

// A short read counts as failure. It also leaves the stream in a failed state, so callers give up
// at the first false.
bool ReadAt(std::ifstream& f, std::uint64_t offset, void* out, std::size_t n) {
    f.seekg(static_cast<std::streamoff>(offset));
    f.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(f.gcount()) == n;
}

// The bytes of the named section of a 64-bit little-endian ELF file.
bool ReadSection(const std::string& path, const char* name, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    Elf64_Ehdr eh;
    if (!ReadAt(f, 0, &eh, sizeof eh))
        return false;
    // The headers are read straight into the Elf64 structures, so the class, byte order and entry
    // size must match them. The section count is bounded before it sizes the vector below.
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_shentsize != sizeof(Elf64_Shdr) ||
        eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum || eh.e_shnum > 4096)
        return false;
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    if (!ReadAt(f, eh.e_shoff, sh.data(), sh.size() * sizeof(Elf64_Shdr)))
        return false;
    const Elf64_Shdr& strtab = sh[eh.e_shstrndx];
    if (strtab.sh_size > (1u << 24))
        return false;
    // A std::string keeps a NUL after its last byte, so the strcmp below stops inside the buffer
    // even when the table's last name is unterminated.
    std::string names(strtab.sh_size, '\0');
    if (!ReadAt(f, strtab.sh_offset, names.data(), names.size()))
        return false;
    for (const Elf64_Shdr& s : sh) {
        if (s.sh_name >= names.size() || std::strcmp(names.c_str() + s.sh_name, name) != 0)
            continue;
        // A NOBITS section occupies no bytes in the file, so there is nothing to read. The first
        // section with the name decides; later ones are not tried.
        if (s.sh_type == SHT_NOBITS || s.sh_size > (1u << 20))
            return false;
        out.assign(s.sh_size, '\0');
        return ReadAt(f, s.sh_offset, out.data(), out.size());
    }
    return false;
}

} // namespace

std::string CVersionInfo::QueryRecord(const std::string& record, const std::string& key) {
    const std::size_t magicLen = sizeof kRecordMagic; // with its NUL
    if (record.size() < magicLen || record.compare(0, magicLen, kRecordMagic, magicLen) != 0)
        return {};
    // With the 11 magic bytes followed by "A\0" "1\0" "\0", the key spans 11 to 12 and the value
    // 13 to 14; pos then moves to 15, where the empty key ends the loop. Of duplicate keys the
    // first wins.
    std::size_t pos = magicLen;
    while (pos < record.size()) {
        const std::size_t keyEnd = record.find('\0', pos);
        if (keyEnd == std::string::npos || keyEnd == pos)
            break; // unterminated, or the empty key that ends the record
        const std::size_t valEnd = record.find('\0', keyEnd + 1);
        if (valEnd == std::string::npos)
            break;
        if (record.compare(pos, keyEnd - pos, key) == 0)
            return record.substr(keyEnd + 1, valEnd - keyEnd - 1);
        pos = valEnd + 1;
    }
    return {};
}

std::string CVersionInfo::QueryValue(const std::string& path, const std::string& key) {
    if (path.empty())
        return {};
    std::string record;
    if (!ReadSection(path, kSectionName, record))
        return {};
    return QueryRecord(record, key);
}
