#pragma once
#include "batch/CaseResult.h"
#include "batch/FlowCase.h"
#include "batch/QuantityText.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class CCaseSolver;

// The line-list format: comma-separated text (RFC 4180 quoting, UTF-8,
// '\n' or "\r\n" line ends), one case per row. The first row names the
// columns as the command-line options in snake case, each optionally with
// its unit in brackets ("length [m]", "volume_flow [L/s]"); a cell may also
// carry its own unit ("5 L/s"), which wins over the column's. A blank cell
// means "not given". Columns may come in any order; unknown names are
// refused. The same format with one row is the case file of the program.
//
// Input columns: length, pipe, diameter, roughness, material, fluid,
// density, viscosity, temperature, pressure, k, duct (W,H), annulus
// (Do,Di), part_full (D,h), trough (W,H,angle), hydraulic_diameter,
// flow_area, conduit_name, test_state, disable_jst, and exactly one of
// volume_flow, mass_flow, velocity, pressure_drop per row; line, a label
// of the row that is carried through.
//
// Results table: every input column repeated as read, then out_volume_flow,
// out_mass_flow, out_velocity, out_pressure_drop, reynolds, regime,
// fanning, out_density, out_viscosity, out_temperature, out_pressure,
// out_hydraulic_diameter, out_flow_area, status, message, warning (all
// warnings joined by "; "), warning_code (the first warning's), note and
// note_code (the same for notes such as "P ignored"), range_reset ("T",
// "P", "T,P" or blank), given_temperature and given_pressure (as the case
// gave them), compressibility ("fine", "use_compressible", "not_valid" or
// blank when not judged) and compressibility_ratio (pressure drop over
// pressure), each quantity with its unit in brackets.
//
// The reader never trusts its input: a header with more than kMaxColumns
// cells, a line longer than kMaxLineBytes, bytes that are not text (NUL or
// invalid UTF-8) or an unknown unit give a message naming the line and the
// value, and nothing grows beyond those limits.
class CCaseTable {
  public:
    enum Column {
        ColLength = 0,
        ColPipe,
        ColDiameter,
        ColRoughness,
        ColMaterial,
        ColFluid,
        ColDensity,
        ColViscosity,
        ColTemperature,
        ColPressure,
        ColK,
        ColDuct,
        ColAnnulus,
        ColPartFull,
        ColTrough,
        ColHydraulicDiameter,
        ColFlowArea,
        ColConduitName,
        ColTestState,
        ColDisableJst,
        ColVolumeFlow,
        ColMassFlow,
        ColVelocity,
        ColPressureDrop,
        ColLine, // a label of the row, carried through unread ("P-101")
        ColumnCount
    };
    static constexpr int kMaxColumns = 64;
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // One row as read: where it was, its cells as text, and the case or the
    // message of what was wrong with it.
    struct SRow {
        std::int64_t nLine = 0; // 1-based line number of the row's start
        std::vector<std::string> astrCells;
        CFlowCase flowCase;
        std::string strError; // "" when flowCase is complete
        // The row's text as read (ReadRecord); ParseRow keeps it only when
        // bPlain: no cell needs quoting, so it is the cells written back.
        std::string strRecord;
        bool bPlain = false;
        std::size_t nCells = 0; // the record's cells, when bPlain
    };

    CCaseTable();

    // The column's name ("volume_flow") and quantity kind; Dimensionless
    // for text columns.
    static const char* ColumnName(Column c);
    static CQuantityText::Kind ColumnKind(Column c);
    // The column of a name; -1 when there is none.
    static int FindColumn(std::string_view name);

    // Streaming reading. Attach an input, read its header, then its rows.
    void Attach(std::istream& in);
    // Reads the header row. Returns "" or the message: empty input, not
    // text, too many columns, an unknown or repeated column name, a bad
    // bracket, an unknown unit (with the accepted ones).
    std::string ReadHeader();
    // Reads the next row into row (its case, or its error). False at the end
    // of the input. A row that is too long, has more cells than the header
    // or is not text is still returned, with its message.
    bool ReadRow(SRow& row);
    // ReadRow in two steps, so the parsing can run on other threads:
    // ReadRecord takes the next row's text (and any error of reading it)
    // from the input; ParseRow, which only reads the table, splits it and
    // makes the case.
    bool ReadRecord(SRow& row);
    // keepCells false leaves astrCells empty where the record's own bytes
    // can be written back (bPlain): the results table needs no more.
    void ParseRow(SRow& row, bool keepCells = true) const;
    // Where ReadRecordText put a row's text in a block of rows' texts: its
    // bytes, line and any error of reading it.
    struct SRecordRef {
        std::size_t nOffset = 0;
        std::size_t nLength = 0;
        std::int64_t nLine = 0;
        std::string strError;
    };
    // ReadRecord for a reader that fills blocks of rows for other threads:
    // the row's text is appended to bytes, one block's texts one after
    // another, so the reader writes nothing but that buffer and the refs;
    // TakeRecord then makes the row of it where it is parsed.
    bool ReadRecordText(std::string& bytes, SRecordRef& ref);
    static void TakeRecord(std::string_view bytes, const SRecordRef& ref, SRow& row);
    // Rows returned so far.
    std::int64_t RowCount() const { return m_nRows; }

    // The same on a whole text: header and rows. Returns "" or the header's
    // message, or "no rows" when the text holds a header only.
    std::string ReadText(std::string_view text, std::vector<SRow>& rows);
    // The header as given (column names with their units).
    const std::vector<std::string>& HeaderCells() const { return m_astrHeader; }
    // The unit of a column's header ("" when none).
    const std::string& ColumnUnit(Column c) const;
    // Takes header cells as if read from a file (for tables built in
    // memory, such as a sweep's); "" or the message, as ReadHeader.
    std::string SetHeader(const std::vector<std::string>& cells);

    // Cells of a row to a case; "" or the message ("length: unknown unit
    // ..."; "two given quantities: volume_flow and velocity"; "no given
    // quantity: one of volume_flow, mass_flow, velocity, pressure_drop";
    // "conduit: give one of pipe, diameter, duct, annulus, part_full,
    // trough"...).
    std::string CellsToCase(const std::vector<std::string>& cells, CFlowCase& flowCase) const;
    std::string CellsToCase(const std::vector<std::string_view>& cells, CFlowCase& flowCase) const;

    // Output units: by default each quantity is written in the unit of its
    // input column when the header gave one, else in SI. SetOutputUnit
    // overrides a kind (the unit must be known: CQuantityText::IsUnit).
    void SetOutputUnit(CQuantityText::Kind kind, const std::string& unit);
    const CQuantityText::UnitChoice& OutputUnits() const { return m_astrOutUnit; }
    // Significant digits of the numbers written (1..17); 0, the default,
    // writes the shortest text that reads back as the same double.
    void SetDigits(int digits) { m_nDigits = digits; }
    // Header of the results table and one line of it (with '\n').
    std::string ResultHeader() const;
    std::string ResultLine(const SRow& row, const CCaseResult& result) const;
    void AppendResultLine(std::string& out, const SRow& row, const CCaseResult& result) const;

    // One case as a two-line table (header and one row) with every input
    // the case holds, in SI units named in the header; ReadCaseText reads it
    // back to an equal case. ReadCaseText returns "" or the message.
    static std::string CaseText(const CFlowCase& flowCase);
    // The header cells of CaseText (the input columns the case uses, SI
    // units in brackets) and the case's cells under them.
    static void CaseCells(const CFlowCase& flowCase, std::vector<std::string>& header,
                          std::vector<std::string>& cells);
    static std::string ReadCaseText(std::string_view text, CFlowCase& flowCase);

    // Splits one record (quotes already balanced) into cells. "" or the
    // message (a quote inside an unquoted cell, text after a closing quote,
    // more than maxCells cells).
    static std::string SplitRecord(std::string_view record, std::vector<std::string>& cells,
                                   std::size_t maxCells);
    // A cell quoted when it holds a comma, a quote, a line end or leading or
    // trailing blanks.
    static std::string QuoteCell(std::string_view cell);

  private:
    // Next record from the input: "" or its message; false at the end.
    // checkText false leaves the text check to the caller (ParseRow, on a
    // worker thread).
    bool NextRecord(std::string& record, std::int64_t& line, std::string& error,
                    bool checkText = true);
    // A quote that opened a cell and was not closed before the line limit or
    // the end: the record is cut after the line it opened on and the rest
    // read again. False when the quote is on the record's last line.
    bool UnclosedQuote(std::string& record, std::size_t quoteAt, std::int64_t quoteLine,
                       std::size_t quoteCell, std::string& error);
    std::string ParseHeaderCells(const std::vector<std::string>& cells);
    template <class Cells> std::string CellsToCaseOf(const Cells& cells, CFlowCase& c) const;
    // A record without quotes split at its commas into views of it; false
    // when it has more than maxCells cells.
    static bool SplitPlain(std::string_view record, std::vector<std::string_view>& cells,
                           std::size_t maxCells);
    // The case of a record split into views: its cells kept as strings
    // when asked or when blanks at a cell's end need it quoted back.
    void CellsOfPlainRecord(SRow& row, const std::vector<std::string_view>& views,
                            bool keepCells) const;
    // Works out the unit of every result column (after the header or an
    // output unit changed), so writing a line looks nothing up.
    void ChooseResultUnits();

    std::istream* m_pIn;
    std::int64_t m_nLine;
    std::int64_t m_nRows;
    std::vector<std::string> m_astrHeader;
    std::vector<int> m_anColumn;         // column of each header cell
    std::vector<std::string> m_astrUnit; // unit of each header cell
    std::string m_astrColumnUnit[ColumnCount];
    CQuantityText::UnitChoice m_astrOutUnit;
    int m_nDigits;
    static constexpr int kResultColumns = 31;
    std::string m_astrResultUnit[kResultColumns];
    bool m_abResultSI[kResultColumns];
    // Reading buffer of the attached input, and a record being read.
    std::string m_strBuffer;
    std::string m_strRecord;
    std::size_t m_nBufferPos;
    bool m_bEof;
};
