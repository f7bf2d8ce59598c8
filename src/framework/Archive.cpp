/*
 * Moves bytes between a stdio file and one memory buffer, and turns numbers and strings into a
 * fixed byte layout on top of that. The insertion operators end in Write, which fills the buffer
 * and flushes it when full; the extraction operators end in Read, which refills it when used up.
 * Both directions share m_nPos. Write failures are remembered rather than thrown, so a storing
 * caller learns of them from Flush or Close.
 */
#include "framework/Archive.h"

#include "framework/ArchiveException.h"

#include <algorithm>
#include <cstring>

// A size of zero becomes one, because Write could never make progress with an empty buffer.
CArchive::CArchive(std::FILE* file, Mode mode, std::size_t bufferSize)
    : m_pFile(file), m_mode(mode), m_buf(bufferSize ? bufferSize : 1) {}

CArchive::~CArchive() {
    if (!m_bClosed)
        Close();
}

bool CArchive::Flush() {
    if (m_mode != store || m_nPos == 0)
        return !m_bWriteFailed;
    if (!m_pFile || std::fwrite(m_buf.data(), 1, m_nPos, m_pFile) != m_nPos)
        m_bWriteFailed = true;
    // The buffer is emptied even after a failed write; otherwise Write would find it still full,
    // copy chunks of zero bytes and never end.
    m_nPos = 0;
    return !m_bWriteFailed;
}

bool CArchive::Close() {
    if (m_bClosed)
        return !m_bWriteFailed;
    m_bClosed = true;
    if (m_mode == store) {
        Flush();
        // Flush only hands the bytes to stdio; pushing them on here lets a late failure still show
        // in the result.
        if (m_pFile && std::fflush(m_pFile) != 0)
            m_bWriteFailed = true;
    }
    return !m_bWriteFailed;
}

void CArchive::Write(const void* data, std::size_t n) {
    auto p = static_cast<const unsigned char*>(data);
    while (n > 0) {
        if (m_nPos == m_buf.size())
            Flush();
        std::size_t chunk = std::min(n, m_buf.size() - m_nPos);
        std::memcpy(m_buf.data() + m_nPos, p, chunk);
        m_nPos += chunk;
        p += chunk;
        n -= chunk;
    }
}

void CArchive::Fill() {
    m_nPos = 0;
    // End of file, a read error and a null file all give a length of zero, which Read reports as
    // endOfFile.
    m_nLen = m_pFile ? std::fread(m_buf.data(), 1, m_buf.size(), m_pFile) : 0;
}

void CArchive::Read(void* data, std::size_t n) {
    auto p = static_cast<unsigned char*>(data);
    while (n > 0) {
        if (m_nPos == m_nLen) {
            Fill();
            if (m_nLen == 0)
                throw CArchiveException(CArchiveException::endOfFile);
        }
        std::size_t chunk = std::min(n, m_nLen - m_nPos);
        std::memcpy(p, m_buf.data() + m_nPos, chunk);
        m_nPos += chunk;
        p += chunk;
        n -= chunk;
    }
}

namespace {
// Shifting the value instead of copying its memory puts the low byte first on any host: 300
// (0x012C) is written as 2C 01.
template <typename U> void PutLE(CArchive& ar, U v) {
    unsigned char b[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i)
        b[i] = static_cast<unsigned char>(v >> (8 * i));
    ar.Write(b, sizeof(U));
}
template <typename U> U GetLE(CArchive& ar) {
    unsigned char b[sizeof(U)];
    ar.Read(b, sizeof(U));
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        v = static_cast<U>(v | (static_cast<U>(b[i]) << (8 * i)));
    return v;
}
} // namespace

CArchive& CArchive::operator<<(std::uint8_t v) {
    Write(&v, 1);
    return *this;
}
CArchive& CArchive::operator<<(std::int16_t v) {
    PutLE<std::uint16_t>(*this, static_cast<std::uint16_t>(v));
    return *this;
}
CArchive& CArchive::operator<<(std::uint16_t v) {
    PutLE<std::uint16_t>(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(std::int32_t v) {
    PutLE<std::uint32_t>(*this, static_cast<std::uint32_t>(v));
    return *this;
}
CArchive& CArchive::operator<<(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutLE<std::uint32_t>(*this, bits);
    return *this;
}
CArchive& CArchive::operator<<(const std::string& s) {
    std::size_t n = s.size();
    if (n > 0xFFFF)
        n = 0xFFFF; // the 16-bit count cannot say more
    // Lengths up to 254 take one byte; 255 itself is the marker for a 16-bit count, so a string of
    // 300 bytes starts with FF 2C 01.
    if (n < 255) {
        *this << static_cast<std::uint8_t>(n);
    } else {
        *this << static_cast<std::uint8_t>(0xFF);
        *this << static_cast<std::uint16_t>(n);
    }
    Write(s.data(), n);
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& v) {
    Read(&v, 1);
    return *this;
}
CArchive& CArchive::operator>>(std::int16_t& v) {
    v = static_cast<std::int16_t>(GetLE<std::uint16_t>(*this));
    return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& v) {
    v = GetLE<std::uint16_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(std::int32_t& v) {
    v = static_cast<std::int32_t>(GetLE<std::uint32_t>(*this));
    return *this;
}
CArchive& CArchive::operator>>(float& v) {
    std::uint32_t bits = GetLE<std::uint32_t>(*this);
    std::memcpy(&v, &bits, 4);
    return *this;
}
CArchive& CArchive::operator>>(std::string& s) {
    std::uint8_t b;
    *this >> b;
    std::size_t n = b;
    if (b == 0xFF) {
        std::uint16_t w;
        *this >> w;
        n = w;
    }
    // Reading into a temporary leaves s unchanged if the data ends early and Read throws.
    std::string tmp(n, '\0');
    if (n)
        Read(tmp.data(), n);
    s.swap(tmp);
    return *this;
}
