// Reading the line list: records from the input (quotes, line ends and the
// limits on what is read), their cells and the rows made of them.
#include "batch/CaseTable.h"

#include "batch/CsvText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>

using csvtext::Holds;
using csvtext::IsText;
using csvtext::SplitSimple;
using csvtext::Trim;

void CCaseTable::Attach(std::istream& in) {
    m_pIn = &in;
    m_nLine = 0;
    m_nRows = 0;
    m_strBuffer.clear();
    m_nBufferPos = 0;
    m_bEof = false;
}

bool CCaseTable::NextRecord(std::string& record, std::int64_t& line, std::string& error,
                            bool checkText) {
    record.clear();
    error.clear();
    // Where the scan is within the record: only a quote that opens a cell
    // starts a quoted cell, so a stray quote never swallows the next lines.
    enum { CellStart, Unquoted, Quoted, QuoteInQuoted } state = CellStart;
    bool tooLong = false, any = false;
    line = m_nLine + 1;
    // The last quote that opened a cell: where in the record, on which line,
    // in which cell. A quote never closed would take every line after it
    // into one cell; it is found at the limit or at the end of the input.
    std::size_t quoteAt = 0, cell = 1, quoteCell = 0;
    std::int64_t quoteLine = 0;
    for (;;) {
        if (m_nBufferPos >= m_strBuffer.size()) {
            if (m_bEof || !m_pIn)
                break;
            m_strBuffer.resize(64 * 1024);
            m_pIn->read(m_strBuffer.data(), static_cast<std::streamsize>(m_strBuffer.size()));
            m_strBuffer.resize(static_cast<std::size_t>(m_pIn->gcount()));
            m_nBufferPos = 0;
            if (m_strBuffer.empty()) {
                m_bEof = true;
                break;
            }
        }
        any = true;
        const char* p = m_strBuffer.data() + m_nBufferPos;
        const char* end = m_strBuffer.data() + m_strBuffer.size();
        // Most rows hold no quote: the line end alone decides, found at once.
        if (state == CellStart && record.empty()) {
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (nl) {
                const char* e = static_cast<const char*>(nl);
                const auto len = static_cast<std::size_t>(e - p);
                if (len <= kMaxLineBytes && !std::memchr(p, '"', len)) {
                    record.assign(p, len);
                    m_nBufferPos += len + 1;
                    ++m_nLine;
                    break;
                }
            }
        }
        const char* q = p;
        bool ended = false;
        for (; q < end; ++q) {
            const char ch = *q;
            if (ch == '\n') {
                if (state != Quoted || tooLong) {
                    ended = true;
                    break;
                }
                ++m_nLine;
                continue;
            }
            switch (state) {
            case CellStart:
                state = ch == '"'                              ? Quoted
                        : ch == ',' || ch == ' ' || ch == '\t' ? CellStart
                                                               : Unquoted;
                if (state == Quoted) {
                    quoteAt = record.size() + static_cast<std::size_t>(q - p);
                    quoteLine = m_nLine + 1;
                    quoteCell = cell;
                }
                break;
            case Unquoted:
                if (ch == ',')
                    state = CellStart;
                break;
            case Quoted:
                if (ch == '"')
                    state = QuoteInQuoted;
                break;
            case QuoteInQuoted:
                state = ch == '"' ? Quoted : ch == ',' ? CellStart : Unquoted;
                break;
            }
            if (ch == ',' && state == CellStart)
                ++cell;
        }
        if (!tooLong) {
            record.append(p, static_cast<std::size_t>(q - p));
            m_nBufferPos = static_cast<std::size_t>(q - m_strBuffer.data());
            if (record.size() > kMaxLineBytes && state == Quoted &&
                UnclosedQuote(record, quoteAt, quoteLine, quoteCell, error))
                return true;
            if (record.size() > kMaxLineBytes) {
                tooLong = true;
                record.clear();
                record.shrink_to_fit();
            }
        }
        m_nBufferPos = static_cast<std::size_t>(q - m_strBuffer.data());
        if (ended) {
            ++m_nBufferPos; // the line end
            ++m_nLine;
            break;
        }
    }
    if (!any)
        return false;
    if (state == Quoted && !tooLong && UnclosedQuote(record, quoteAt, quoteLine, quoteCell, error))
        return true;
    if (tooLong) {
        error = "line " + std::to_string(line) + " is longer than " +
                std::to_string(kMaxLineBytes) + " bytes";
        return true;
    }
    if (!record.empty() && record.back() == '\r')
        record.pop_back();
    std::string why;
    if (checkText && !IsText(record, why))
        error = "line " + std::to_string(line) + " is not text (" + why + ")";
    return true;
}

bool CCaseTable::UnclosedQuote(std::string& record, std::size_t quoteAt, std::int64_t quoteLine,
                               std::size_t quoteCell, std::string& error) {
    const std::size_t nl = record.find('\n', quoteAt);
    if (nl == std::string::npos)
        return false; // on the last line: the cell splitter says so
    // The record ends with the line the quote opened on; the lines after it
    // go back to be read again as rows of their own.
    std::string_view open = std::string_view(record).substr(quoteAt, nl - quoteAt);
    if (!open.empty() && open.back() == '\r')
        open.remove_suffix(1);
    const bool cut = open.size() > 24;
    if (cut)
        open = open.substr(0, 24);
    error = "line " + std::to_string(quoteLine) + ": the quote that opens cell " +
            std::to_string(quoteCell) + " (" + std::string(open) + (cut ? "..." : "") +
            ") is never closed";
    std::string rest = record.substr(nl + 1);
    rest.append(m_strBuffer, m_nBufferPos, std::string::npos);
    m_strBuffer.swap(rest);
    m_nBufferPos = 0;
    m_nLine = quoteLine;
    record.erase(nl);
    return true;
}

std::string CCaseTable::SplitRecord(std::string_view record, std::vector<std::string>& cells,
                                    std::size_t maxCells) {
    // The cells' strings are kept from record to record (cells.size() is
    // the count in use), so a row of short or repeated cells allocates
    // nothing.
    std::size_t count = 0;
    const auto done = [&cells, &count](std::string msg) {
        cells.resize(count);
        return msg;
    };
    std::size_t i = 0;
    const std::size_t n = record.size();
    for (;;) {
        if (count >= maxCells)
            return done("more than " + std::to_string(maxCells) + " cells");
        if (count == cells.size())
            cells.emplace_back();
        std::string& cell = cells[count];
        cell.clear();
        // Blanks before an opening quote do not count.
        std::size_t j = i;
        while (j < n && (record[j] == ' ' || record[j] == '\t'))
            ++j;
        if (j < n && record[j] == '"') {
            i = j + 1;
            for (;;) {
                if (i >= n)
                    return done("a quoted cell is not closed");
                if (record[i] == '"') {
                    if (i + 1 < n && record[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += record[i++];
            }
            while (i < n && (record[i] == ' ' || record[i] == '\t'))
                ++i;
            if (i < n && record[i] != ',')
                return done("text after the closing quote of cell " + std::to_string(count + 1));
        } else {
            // One pass to the cell's end: a comma, or a quote that has no
            // place in an unquoted cell.
            std::size_t end = i;
            while (end < n && record[end] != ',' && record[end] != '"')
                ++end;
            if (end < n && record[end] == '"')
                return done("a quote inside the unquoted cell " + std::to_string(count + 1));
            cell.assign(record.data() + i, end - i);
            i = end;
        }
        ++count;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return done({});
}

bool CCaseTable::ReadRecord(SRow& row) {
    std::string error;
    std::int64_t line = 0;
    for (;;) {
        if (!NextRecord(row.strRecord, line, error, false))
            return false;
        if (error.empty() && Trim(row.strRecord).empty())
            continue; // blank line
        break;
    }
    ++m_nRows;
    row.nLine = line;
    row.bPlain = false;
    row.strError = error;
    return true;
}

bool CCaseTable::ReadRecordText(std::string& bytes, SRecordRef& ref) {
    for (;;) {
        // A whole line without a quote in the buffer is a record as it
        // stands (NextRecord's own first step), copied once, into bytes.
        if (m_nBufferPos < m_strBuffer.size()) {
            const char* p = m_strBuffer.data() + m_nBufferPos;
            const auto left = m_strBuffer.size() - m_nBufferPos;
            const void* nl = std::memchr(p, '\n', left);
            const auto len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - p) : 0;
            if (nl && len <= kMaxLineBytes && !std::memchr(p, '"', len)) {
                std::string_view record(p, len);
                m_nBufferPos += len + 1;
                ++m_nLine;
                if (!record.empty() && record.back() == '\r')
                    record.remove_suffix(1);
                if (Trim(record).empty())
                    continue; // blank line
                ++m_nRows;
                ref.nOffset = bytes.size();
                ref.nLength = record.size();
                ref.nLine = m_nLine;
                ref.strError.clear();
                bytes.append(record);
                return true;
            }
        }
        std::int64_t line = 0;
        if (!NextRecord(m_strRecord, line, ref.strError, false))
            return false;
        if (ref.strError.empty() && Trim(m_strRecord).empty())
            continue; // blank line
        ++m_nRows;
        ref.nOffset = bytes.size();
        ref.nLength = m_strRecord.size();
        ref.nLine = line;
        bytes.append(m_strRecord);
        return true;
    }
}

void CCaseTable::TakeRecord(std::string_view bytes, const SRecordRef& ref, SRow& row) {
    row.strRecord.assign(bytes.substr(ref.nOffset, ref.nLength));
    row.nLine = ref.nLine;
    row.bPlain = false;
    row.strError = ref.strError;
}

bool CCaseTable::SplitPlain(std::string_view record, std::vector<std::string_view>& cells,
                            std::size_t maxCells) {
    cells.clear();
    for (std::size_t i = 0;;) {
        if (cells.size() >= maxCells)
            return false;
        const std::size_t comma = record.find(',', i);
        if (comma == std::string_view::npos) {
            cells.push_back(record.substr(i));
            return true;
        }
        cells.push_back(record.substr(i, comma - i));
        i = comma + 1;
    }
}

void CCaseTable::CellsOfPlainRecord(SRow& row, const std::vector<std::string_view>& views,
                                    bool keepCells) const {
    bool plain = true;
    for (std::size_t i = 0; i < views.size() && plain; ++i) {
        const std::string_view cell = views[i];
        plain = cell.empty() || (cell.front() != ' ' && cell.front() != '\t' &&
                                 cell.back() != ' ' && cell.back() != '\t');
    }
    row.astrCells.clear();
    if (!plain || keepCells)
        row.astrCells.assign(views.begin(), views.end());
    row.bPlain = plain;
    row.nCells = views.size();
    const std::string caseError = CellsToCase(views, row.flowCase);
    if (!plain)
        row.strRecord.clear();
    if (!caseError.empty())
        row.strError = "line " + std::to_string(row.nLine) + ": " + caseError;
}

void CCaseTable::ParseRow(SRow& row, bool keepCells) const {
    // (CellsToCase starts the case afresh; a row that does not get there
    // has its case reset here.)
    row.bPlain = false;
    thread_local std::vector<std::string_view> views;
    // Most records are plain ASCII without quotes: split in one pass.
    if (row.strError.empty() && SplitSimple(row.strRecord, views, m_astrHeader.size())) {
        CellsOfPlainRecord(row, views, keepCells);
        return;
    }
    std::string why;
    if (row.strError.empty() && !IsText(row.strRecord, why))
        row.strError = "line " + std::to_string(row.nLine) + " is not text (" + why + ")";
    if (!row.strError.empty()) {
        row.flowCase = CFlowCase();
        row.astrCells.clear();
        row.strRecord.clear();
        return;
    }
    // A record without quotes (most) is split into views of its own text:
    // its cells are kept as strings only when asked or needed to write them
    // back quoted.
    if (!Holds(row.strRecord, '"', '\r') && SplitPlain(row.strRecord, views, m_astrHeader.size())) {
        CellsOfPlainRecord(row, views, keepCells);
        return;
    }
    const std::string message = SplitRecord(row.strRecord, row.astrCells, m_astrHeader.size());
    if (!message.empty()) {
        row.flowCase = CFlowCase();
        if (message.rfind("more than", 0) == 0) {
            // Count the cells for the message, without keeping them.
            std::vector<std::string> all;
            SplitRecord(row.strRecord, all, static_cast<std::size_t>(kMaxLineBytes) + 1);
            row.strError = "line " + std::to_string(row.nLine) + " has " +
                           std::to_string(all.size()) + " cells, the header " +
                           std::to_string(m_astrHeader.size());
        } else {
            row.strError = "line " + std::to_string(row.nLine) + ": " + message;
        }
        row.astrCells.resize(std::min(row.astrCells.size(), m_astrHeader.size()));
        row.strRecord.clear();
        return;
    }
    // Cells that need no quotes when written back are the record's own
    // bytes between its commas: the record is kept to be written as it is.
    row.bPlain = !Holds(row.strRecord, '"', '\r');
    for (std::size_t i = 0; i < row.astrCells.size() && row.bPlain; ++i) {
        const std::string& cell = row.astrCells[i];
        row.bPlain = cell.empty() || (cell.front() != ' ' && cell.front() != '\t' &&
                                      cell.back() != ' ' && cell.back() != '\t');
    }
    row.nCells = row.astrCells.size();
    if (!row.bPlain)
        row.strRecord.clear();
    const std::string caseError = CellsToCase(row.astrCells, row.flowCase);
    if (!caseError.empty())
        row.strError = "line " + std::to_string(row.nLine) + ": " + caseError;
}

bool CCaseTable::ReadRow(SRow& row) {
    if (!ReadRecord(row))
        return false;
    ParseRow(row);
    return true;
}

std::string CCaseTable::ReadText(std::string_view text, std::vector<SRow>& rows) {
    std::istringstream in{std::string(text)};
    Attach(in);
    rows.clear();
    std::string message = ReadHeader();
    if (message.empty()) {
        SRow row;
        while (ReadRow(row))
            rows.push_back(row);
        if (rows.empty())
            message = "no rows: the table holds a header only";
    }
    m_pIn = nullptr;
    return message;
}
