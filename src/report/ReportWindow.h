#pragma once
#include <QWidget>
#include <string>

class QPrinter;
class QPushButton;
class QTextBrowser;

// The report window: a calculation report (a self-contained HTML page made
// by the batch core) shown as it is, with Print, Save as PDF, Save as HTML
// and Close. It only shows and writes the page it is given; it computes
// nothing. One window serves the main window for the run: Show brings it up
// with a new page.
class CReportWindow : public QWidget {
  public:
    // The window of owner (created on first use, kept with owner), showing
    // html, raised to the front.
    static CReportWindow* Show(QWidget* owner, const std::string& html);
    // The window of owner, or nullptr while none was made.
    static CReportWindow* Find(const QWidget* owner);

    const std::string& Html() const { return m_strHtml; }
    std::string PlainText() const;
    QTextBrowser* Browser() const { return m_pBrowser; }

    // The buttons' work, each also callable directly. Print lays the page
    // out for printer's paper; the savers return false (after the program's
    // message box) when the file cannot be written.
    bool Print(QPrinter& printer) const;
    bool SaveAsPdf(const std::string& path);
    bool SaveAsHtml(const std::string& path);

    // The buttons (tests press them).
    QPushButton* PrintButton() const { return m_pPrint; }
    QPushButton* PdfButton() const { return m_pPdf; }
    QPushButton* HtmlButton() const { return m_pHtml; }
    QPushButton* CloseButton() const { return m_pClose; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    explicit CReportWindow(QWidget* owner);
    void SetHtml(const std::string& html);
    void OnPrint();
    void OnSavePdf();
    void OnSaveHtml();

    std::string m_strHtml;
    QTextBrowser* m_pBrowser;
    QPushButton* m_pPrint;
    QPushButton* m_pPdf;
    QPushButton* m_pHtml;
    QPushButton* m_pClose;
};
