#pragma once
#include <QImage>
#include <QString>
#include <string>

class QPrinter;

// The Line window's report put out: printed, or written as a PDF or an
// HTML file through the safe writer. It lays out and writes the page it is
// given (made by the line core) and computes nothing. The page's profile
// picture is an SVG, which the toolkit's page layout does not draw: on
// paper and in the PDF it is replaced by profile, the window's own picture
// of the same profile; the HTML file is the core's page as it is.
class CLineReportOut {
  public:
    CLineReportOut(std::string html, QImage profile);

    bool Print(QPrinter& printer) const;
    // "" or why the file was not written.
    std::string SavePdf(const std::string& path, const QString& docName) const;
    std::string SaveHtml(const std::string& path) const;
    // The page as it is laid out for paper.
    QString PaperHtml() const;

  private:
    std::string m_strHtml;
    QImage m_profile;
};
