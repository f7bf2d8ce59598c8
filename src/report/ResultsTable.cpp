/*
 * Collects pairs of quantity and value and writes them as tab-separated text or as an HTML table.
 * Both writers go through the same rows in the order they were added. Texts are stored as given
 * and changed only on the way out, so Rows still has any tabs and markup characters.
 */
#include "report/ResultsTable.h"

namespace {

std::string Cell(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

} // namespace

void CResultsTable::Add(const std::string& quantity, const std::string& unit,
                        const std::string& value) {
    m_rows.push_back({unit.empty() ? quantity : quantity + " [" + unit + "]", value});
}

std::string CResultsTable::Text() const {
    std::string out = "Quantity\tValue\n";
    for (const Row& r : m_rows)
        out += Cell(r.quantity) + '\t' + Cell(r.value) + '\n';
    return out;
}

std::string CResultsTable::EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is right for UTF-8 too, whose multi-byte characters contain no ASCII
    // bytes.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string CResultsTable::Html() const {
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body>\n"
                      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                      "<tr><th align=\"left\">Quantity</th><th align=\"left\">Value</th></tr>\n";
    for (const Row& r : m_rows)
        out += "<tr><td>" + EscapeHtml(r.quantity) + "</td><td>" + EscapeHtml(r.value) +
               "</td></tr>\n";
    out += "</table>\n</body></html>\n";
    return out;
}
