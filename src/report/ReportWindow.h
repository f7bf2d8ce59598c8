#pragma once
#include "batch/ReportHeader.h"
#include "framework/DocObserver.h"

#include <QWidget>
#include <functional>
#include <string>

class CDocument;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTextBrowser;

// The report window: a calculation report (a self-contained HTML page made
// by the batch core) shown as it is, with Print, Save as PDF, Save as HTML
// and Close. It only shows and writes the page it is given; it computes
// nothing. One window serves the main window for the run: Show brings it up
// with a new page.
//
// A page of a document's case follows the document: each change of it
// (every calculation) has the page made again, and the commands act on the
// page made at that moment. When no page can be made (the results no
// longer match the inputs) the commands go grey and a line says that the
// results changed; a stale page is never printed or saved.
//
// Above the page, the header that files it: project, line tag and prepared
// by, typed once and remembered in the settings file, with the day's date.
class CReportWindow : public QWidget, public CDocObserver {
  public:
    // Makes the page again with header, from the case as it is now; "" with
    // why set when there is none to make.
    using PageMaker = std::function<std::string(const CReportHeader& header, std::string& why)>;

    // The settings file's section and keys of the header's fields.
    static constexpr const char* kSection = "REPORT";
    static constexpr const char* kProject = "PROJECT";
    static constexpr const char* kLineTag = "LINETAG";
    static constexpr const char* kPreparedBy = "PREPAREDBY";

    // The window of owner (created on first use, kept with owner), showing
    // html, raised to the front: a fixed page (no header fields).
    static CReportWindow* Show(QWidget* owner, const std::string& html);
    // The same, with html made by maker, which makes it again whenever doc
    // changes while the window is shown and before each command.
    static CReportWindow* Show(QWidget* owner, CDocument& doc, const std::string& html,
                               PageMaker maker);
    // The window of owner, or nullptr while none was made.
    static CReportWindow* Find(const QWidget* owner);
    // The header as remembered in the settings file, dated today.
    static CReportHeader RememberedHeader();

    ~CReportWindow() override;
    void OnDocUpdate(CDocObserver* sender) override;

    const std::string& Html() const { return m_strHtml; }
    std::string PlainText() const;
    QTextBrowser* Browser() const { return m_pBrowser; }
    // Makes the page again (a page of a document); false, with the commands
    // grey and the line shown, when there is none to make.
    bool Refresh();
    bool IsStale() const { return m_bStale; }
    QString StaleText() const;

    // The buttons' work, each also callable directly. Print lays the page
    // out for printer's paper; the savers return false (after the program's
    // message box) when the file cannot be written, and false without a
    // word while the page is stale.
    bool Print(QPrinter& printer) const;
    bool SaveAsPdf(const std::string& path);
    bool SaveAsHtml(const std::string& path);

    // The buttons and fields (tests press and type into them).
    QPushButton* PrintButton() const { return m_pPrint; }
    QPushButton* PdfButton() const { return m_pPdf; }
    QPushButton* HtmlButton() const { return m_pHtml; }
    QPushButton* CloseButton() const { return m_pClose; }
    QLineEdit* ProjectField() const { return m_pProject; }
    QLineEdit* LineTagField() const { return m_pLineTag; }
    QLineEdit* PreparedByField() const { return m_pPreparedBy; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    explicit CReportWindow(QWidget* owner);
    static CReportWindow* Open(QWidget* owner);
    // Both Shows: the page, the document it follows (none for a fixed page),
    // the window brought to the front.
    static CReportWindow* Present(QWidget* owner, CDocument* doc, const std::string& html,
                                  PageMaker maker);
    void Follow(CDocument* doc, PageMaker maker);
    void SetHtml(const std::string& html);
    void SetStale(bool stale, const std::string& why);
    CReportHeader Header() const;
    void OnHeaderEdited();
    void OnPrint();
    void OnSavePdf();
    void OnSaveHtml();

    std::string m_strHtml;
    CDocument* m_pDoc = nullptr;
    PageMaker m_maker;
    bool m_bStale = false;
    bool m_bRefreshPending = false;
    QWidget* m_pHeader;
    QLineEdit* m_pProject;
    QLineEdit* m_pLineTag;
    QLineEdit* m_pPreparedBy;
    QLabel* m_pDate;
    QLabel* m_pStale;
    QTextBrowser* m_pBrowser;
    QPushButton* m_pPrint;
    QPushButton* m_pPdf;
    QPushButton* m_pHtml;
    QPushButton* m_pClose;
};
