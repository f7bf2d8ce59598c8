#pragma once
// Scripted file and printer choices for the report window, and reading a
// PDF back with poppler's pdftotext and pdfinfo.
#include "report/ReportDialogs.h"

#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class CScriptedReportDialogs : public CReportDialogs {
  public:
    CScriptedReportDialogs() { m_pPrevious = Install(this); }
    ~CScriptedReportDialogs() override { Install(m_pPrevious); }

    // The answer to the next file question ("" cancels) and to the next
    // printer question (a PDF file; "" cancels).
    std::string m_strSaveAs;
    std::string m_strPrintTo;
    // What was asked.
    std::vector<std::string> m_astrCaptions;
    std::vector<std::string> m_astrSuggested;
    int m_nPrinterQuestions = 0;

    std::string SaveFileName(QWidget*, const std::string& caption, const std::string& suggested,
                             const std::string&, const std::string&) override {
        m_astrCaptions.push_back(caption);
        m_astrSuggested.push_back(suggested);
        return m_strSaveAs;
    }
    bool ChoosePrinter(QPrinter& printer, QWidget*) override {
        ++m_nPrinterQuestions;
        if (m_strPrintTo.empty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_strPrintTo));
        return true;
    }

  private:
    CReportDialogs* m_pPrevious = nullptr;
};

namespace pdf {

// Output of a poppler tool on file; fails the test when it cannot run.
inline std::string Run(const char* tool, const QStringList& args) {
    QProcess p;
    p.start(QString::fromLatin1(tool), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << tool << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput().toStdString();
}

inline std::string Text(const std::string& file) {
    return Run("pdftotext",
               {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
}

inline int Pages(const std::string& file) {
    const std::string info = Run("pdfinfo", {QString::fromStdString(file)});
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

} // namespace pdf
