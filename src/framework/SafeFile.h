#pragma once
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <sys/stat.h>

// A file replaced whole or not at all. The bytes go to a temporary created
// beside the target under a fresh name (opened exclusively, so nothing
// planted under that name is followed), which is flushed, synced and renamed
// over the target only when everything was written; then the folder is
// synced. A failure at any step removes the temporary and leaves the old file
// byte for byte. A crash leaves the old or the new file, at most with a stray
// temporary whose name ends in ".partial".
//
// A symbolic link is written through: its target is replaced, the link
// stays. An existing file keeps its permissions (and, where allowed, its
// owner); one the user may not write is left alone and the write fails,
// whatever the folder allows. A target that is no regular file but can take
// bytes (a terminal, a pipe, /dev/null) is written directly: it holds no
// contents to keep.
//
// The object is also a stream buffer, so a long output can be streamed
// into it (Stream()) and committed at the end.
class CSafeFile : public std::streambuf {
  public:
    CSafeFile();
    // A file not committed is discarded.
    ~CSafeFile() override;
    CSafeFile(const CSafeFile&) = delete;
    CSafeFile& operator=(const CSafeFile&) = delete;

    // Checks the target and creates the temporary. "" or the reason.
    std::string Open(const std::string& path);
    // Appends bytes; false once anything failed (Commit gives the reason).
    bool Write(const char* pData, std::size_t nSize);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    // A stream over this file, for writers that format as they go.
    std::ostream& Stream() { return m_stream; }
    // Puts the file under its final name. "" or the reason; on a failure
    // the old file is as it was.
    std::string Commit();
    // Drops what was written; the old file stays.
    void Discard();
    bool IsOpen() const { return m_nFd >= 0; }
    // Where the bytes go until the commit ("" when written directly).
    const std::string& TemporaryPath() const { return m_strTemp; }

    // Writes bytes as the whole new contents of path. "" or the reason.
    static std::string WriteFile(const std::string& path, const std::string& bytes);
    // Writes bytes as a file that does not exist yet: written whole to a
    // temporary and linked in under path only if nothing carries that name
    // then (a file, a link, even a dangling one); never replaces anything.
    static std::string WriteNewFile(const std::string& path, const std::string& bytes);
    // The message of a failed write: path + ": could not write (" + reason + ")".
    static std::string Message(const std::string& path, const std::string& reason);

    // Seams for tests and fuzzing. Writes normally reach the disk (fsync of
    // the file and its folder) before they count; a fuzzer may turn that off.
    static void SetSyncToDisk(bool bSync);
    // Source of the suffixes tried for the temporary's name (appended to
    // the target's name after a dot); nullptr restores the random source,
    // six characters and ".partial".
    using SuffixSource = std::string (*)();
    static void SetTemporarySuffixSource(SuffixSource source);
    // A disk that fills up: once nBytes have been written into temporaries
    // (counted from this call), every further write fails with nErrno;
    // nErrno 0 turns the fault off.
    static void SetWriteFault(int nErrno, std::size_t nBytes);

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool FlushBuffer();
    // Writes bytes to the file itself, past the buffer.
    bool WriteOut(const char* pData, std::size_t nSize);
    std::string Fail(int nErrno);

    static constexpr std::size_t kBufferSize = 65536;
    int m_nFd;
    int m_nErrno;
    bool m_bDirect;
    bool m_bExisted;
    bool m_bNewOnly; // link in beside nothing instead of renaming over
    struct stat m_old;
    std::string m_strTarget;
    std::string m_strTemp;
    std::string m_strReason;
    std::string m_strBuffer;
    std::ostream m_stream;
};
