#pragma once
#include <string>

// The version record of an executable file: named strings such as
// "\StringFileInfo\040904E4\FileVersion", kept in the file's own section
// ".dravik_version" (see src/app/VersionRecord.cpp) and read back from the
// file itself, the way the platform reads a program's version resource.
//
// Record layout: the bytes "DVVERSION1\0", then pairs of NUL-terminated
// strings (key, value), ended by an empty key.
class CVersionInfo {
  public:
    static constexpr const char* kSectionName = ".dravik_version";
    static constexpr const char* kFileVersionKey = "\\StringFileInfo\\040904E4\\FileVersion";

    // The value of key in the version record of the ELF file at path; ""
    // when the path is empty, the file cannot be read, has no record or the
    // record has no such (or an empty) value.
    static std::string QueryValue(const std::string& path, const std::string& key);
    // The same, from a record's bytes.
    static std::string QueryRecord(const std::string& record, const std::string& key);
};
