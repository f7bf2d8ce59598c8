#pragma once
#include <string>

// Sectioned settings files ("[section]" lines followed by key=value lines).
// Section and key names compare without regard to case; a UTF-8 byte-order
// mark before the first line is ignored; when a section appears more than
// once, its first block is the one read and written.
//
// A write keeps every other line of the file byte for byte, each with its own
// line ending, and replaces the file in one rename of a temporary created
// beside it (a fresh name, opened exclusively, so nothing planted under that
// name is followed). A crash leaves the old or the new file, at most with a
// stray temporary. A file that exists but cannot be read or is not writable
// by the user is left as it is and the write fails. A symbolic link is
// written through: its target is replaced, the link stays.
class CProfile {
  public:
    // Values are cut to this many bytes minus one, like a fixed read buffer.
    static constexpr std::size_t kBufferSize = 260;

    static std::string GetString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& def);
    // Leading decimal integer of the value; def when the key is missing,
    // 0 when the value does not start with a number.
    static int GetInt(const std::string& file, const std::string& section, const std::string& key,
                      int def);
    // Creates file, section or key as needed. Returns false when the file
    // could not be written.
    static bool WriteString(const std::string& file, const std::string& section,
                            const std::string& key, const std::string& value);
    static bool WriteInt(const std::string& file, const std::string& section,
                         const std::string& key, int value);

    // Seams for tests and fuzzing. Writes normally reach the disk (fsync of
    // the file and its folder) before they count; a fuzzer may turn that off.
    static void SetSyncToDisk(bool bSync);
    // Source of the suffixes tried for the temporary file's name (six
    // characters each); nullptr restores the random source.
    using SuffixSource = std::string (*)();
    static void SetTemporarySuffixSource(SuffixSource source);
};
