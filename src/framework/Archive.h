#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Binary archive over an open file: little-endian 16-bit words and 32-bit
// floats, counted strings, buffered in blocks. Reading past the end throws
// CArchiveException(endOfFile). The file stays owned by the caller.
class CArchive {
  public:
    enum Mode { store = 0, load = 1 };
    static constexpr std::size_t kDefaultBuffer = 1024;

    CArchive(std::FILE* file, Mode mode, std::size_t bufferSize = kDefaultBuffer);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(std::int16_t v);
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(const std::string& s); // counted string

    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(std::int16_t& v);
    CArchive& operator>>(std::uint16_t& v);
    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(std::string& s);

    void Write(const void* data, std::size_t n);
    void Read(void* data, std::size_t n); // throws on a short read

    // Writes out buffered bytes; returns false when the file refused them.
    bool Flush();
    // Flushes a storing archive and detaches from the file.
    bool Close();
    // True once any write to the file failed.
    bool WriteFailed() const { return m_bWriteFailed; }

  private:
    void Fill();

    std::FILE* m_pFile;
    Mode m_mode;
    std::vector<unsigned char> m_buf;
    std::size_t m_nPos = 0; // next byte to read / write in m_buf
    std::size_t m_nLen = 0; // valid bytes in m_buf (load)
    bool m_bWriteFailed = false;
    bool m_bClosed = false;
};
