// Fuzz target: the line-list reader. Whatever the bytes, reading ends, the
// rows come in the order of their lines and never past the last line, and
// what the reader accepted formats and reads back unchanged: every row's
// cells quoted and joined split again into the same cells, and every case
// read writes as a case file that reads back to the same text.
#include "DatabaseInvariants.h"

#include "batch/CaseTable.h"
#include "batch/CsvText.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? "," : "") + CCaseTable::QuoteCell(cells[i]);
    return line;
}

void CheckCellsRoundTrip(const std::vector<std::string>& cells) {
    std::vector<std::string> again;
    fuzzcheck::Require(CCaseTable::SplitRecord(Joined(cells), again, cells.size() + 1).empty(),
                       "quoted cells do not split");
    fuzzcheck::Require(again == cells, "quoted cells split into other cells");
}

void CheckTable(const std::string& text) {
    const auto lines = static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::istringstream in(text);
    CCaseTable table;
    table.Attach(in);
    if (!table.ReadHeader().empty())
        return;
    CheckCellsRoundTrip(table.HeaderCells());
    CCaseTable::SRow row;
    std::int64_t last = 1, rows = 0;
    while (table.ReadRow(row)) {
        ++rows;
        fuzzcheck::Require(row.nLine > last && row.nLine <= lines, "row out of line order");
        last = row.nLine;
        fuzzcheck::Require(row.astrCells.size() <= table.HeaderCells().size(), "too many cells");
        if (!row.strError.empty())
            continue;
        CheckCellsRoundTrip(row.astrCells);
        const std::string caseText = CCaseTable::CaseText(row.flowCase);
        CFlowCase again;
        fuzzcheck::Require(CCaseTable::ReadCaseText(caseText, again).empty(),
                           "a case read does not read back from its case file");
        fuzzcheck::Require(CCaseTable::CaseText(again) == caseText, "case file changed");
        row = CCaseTable::SRow();
    }
    fuzzcheck::Require(rows == table.RowCount(), "row count");
    fuzzcheck::Require(rows < lines, "more rows than lines");
}

// The reader of the threaded batch (row texts into one buffer, rows made and
// parsed apart, cells kept only where they are written back) gives the rows
// the plain reader gives.
void CheckBlockReader(const std::string& text) {
    std::istringstream plainIn(text), blockIn(text);
    CCaseTable plain, block;
    plain.Attach(plainIn);
    block.Attach(blockIn);
    if (!plain.ReadHeader().empty())
        return;
    fuzzcheck::Require(block.ReadHeader().empty(), "header read differently");
    CCaseTable::SRow a, b;
    std::string bytes;
    CCaseTable::SRecordRef ref;
    for (;;) {
        const bool more = plain.ReadRow(a);
        bytes.clear();
        fuzzcheck::Require(block.ReadRecordText(bytes, ref) == more, "rows end differently");
        if (!more)
            break;
        CCaseTable::TakeRecord(bytes, ref, b);
        block.ParseRow(b, false);
        fuzzcheck::Require(a.nLine == b.nLine && a.strError == b.strError, "row read differently");
        fuzzcheck::Require(a.bPlain == b.bPlain, "row written back differently");
        if (a.bPlain)
            fuzzcheck::Require(a.strRecord == b.strRecord && a.nCells == b.nCells,
                               "plain row differs");
        else
            fuzzcheck::Require(a.astrCells == b.astrCells, "cells differ");
        if (a.strError.empty())
            fuzzcheck::Require(CCaseTable::CaseText(a.flowCase) == CCaseTable::CaseText(b.flowCase),
                               "case differs");
    }
}

// Every line the one-pass splitter takes splits as the full rules split it,
// and it takes every line of plain ASCII without quotes.
void CheckSplitter(const std::string& text) {
    std::size_t start = 0;
    std::vector<std::string_view> views;
    std::vector<std::string> cells;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, end - start);
        const std::size_t maxCells = 1 + line.size() % 7;
        const bool simple = csvtext::SplitSimple(line, views, maxCells);
        const bool full = CCaseTable::SplitRecord(line, cells, maxCells).empty();
        const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u != 0 && u != '"' && u != '\r' && u < 0x80;
        });
        fuzzcheck::Require(simple == (plain && full), "one-pass splitter took another line");
        if (simple)
            fuzzcheck::Require(std::equal(views.begin(), views.end(), cells.begin(), cells.end()),
                               "one-pass splitter gave other cells");
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckTable(text);
    CheckBlockReader(text);
    CheckSplitter(text);
    // The same bytes as cells (split at NUL bytes): any text quotes and
    // splits back.
    std::vector<std::string> cells(1);
    for (char c : text) {
        if (c == '\0')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    CheckCellsRoundTrip(cells);
    return 0;
}
