#pragma once
#include <string>
#include <vector>

// A two-column table of a calculation, quantity (with its unit in brackets)
// and value, as texts exactly as the calculator shows them, written in the
// two forms a clipboard offers: tab-separated lines that paste into a
// spreadsheet as two columns, and an HTML table for word processors and
// mail. Plain text in, nothing computed.
class CResultsTable {
  public:
    struct Row {
        std::string quantity; // "Length [m]"
        std::string value;    // "10."
    };

    // A row; unit "" gives the bare quantity ("K Factor").
    void Add(const std::string& quantity, const std::string& unit, const std::string& value);
    const std::vector<Row>& Rows() const { return m_rows; }

    // "Quantity\tValue\n" then one "quantity\tvalue\n" line per row. A tab
    // or line break inside a text becomes a blank, so that the table keeps
    // its two columns.
    std::string Text() const;
    // A self-contained HTML table with a header row; texts are escaped.
    std::string Html() const;

    static std::string EscapeHtml(const std::string& text);

  private:
    std::vector<Row> m_rows;
};
