/*
 * Shows a report page in a text browser and prints or saves it. A page with a maker is made again
 * after a document change, a header edit or the window becoming active, and before a button's
 * command. All of these go through Refresh, which either brings the kept HTML up to date or marks
 * the page stale and disables the three output buttons. Printing, the PDF and the HTML file are
 * all made from m_strHtml, so the browser is a display and not a source. The window is registered
 * as a view of the document it follows.
 */
#include "report/ReportWindow.h"

#include "framework/Document.h"
#include "framework/MessageBoxService.h"
#include "framework/SafeFile.h"
#include "framework/widgets/WinApp.h"
#include "report/ReportDialogs.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "settings/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr const char* kObjectName = "ReportWindow";
constexpr const char* kStaleText = "The results have changed since this page was made: the "
                                   "report follows again with the next calculation.";

// A field's text as the settings file keeps it: one line.
std::string OneLine(const QString& text) {
    // simplified trims both ends and turns each inner run of white space into one blank: " Unit 3
    // \n north " becomes "Unit 3 north".
    std::string s = text.simplified().toStdString();
    return s;
}

} // namespace

CReportWindow::CReportWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_pHeader(new QWidget(this)), m_pProject(new QLineEdit),
      m_pLineTag(new QLineEdit), m_pPreparedBy(new QLineEdit), m_pDate(new QLabel),
      m_pStale(new QLabel(this)), m_pBrowser(new QTextBrowser(this)),
      m_pPrint(new QPushButton(QStringLiteral("&Print..."), this)),
      m_pPdf(new QPushButton(QStringLiteral("Save as P&DF..."), this)),
      m_pHtml(new QPushButton(QStringLiteral("Save as &HTML..."), this)),
      m_pClose(new QPushButton(QStringLiteral("&Close"), this)) {
    // Find looks the window up by this name, so without it each Open would make another window.
    setObjectName(QLatin1String(kObjectName));
    setWindowTitle(QString::fromStdString(LoadResString(AFX_IDS_APP_TITLE)) +
                   QStringLiteral(" - Report"));

    // The header's fields, typed once: each is remembered as it is left.
    m_pProject->setObjectName(QStringLiteral("Project"));
    m_pLineTag->setObjectName(QStringLiteral("LineTag"));
    m_pPreparedBy->setObjectName(QStringLiteral("PreparedBy"));
    m_pDate->setObjectName(QStringLiteral("Date"));
    auto* header = new QGridLayout(m_pHeader);
    header->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* label;
        QWidget* field;
        // The column is the label's; its field goes one to the right. Labels in 0 and 2 thus put
        // the fields in 1 and 3, the two columns that stretch.
        int row, column;
    } fields[] = {{"Pro&ject:", m_pProject, 0, 0},
                  {"&Line tag:", m_pLineTag, 0, 2},
                  {"Prepared &by:", m_pPreparedBy, 1, 0},
                  {"Date:", m_pDate, 1, 2}};
    for (const auto& f : fields) {
        auto* label = new QLabel(QString::fromUtf8(f.label));
        label->setBuddy(f.field);
        header->addWidget(label, f.row, f.column);
        // The layout belongs to m_pHeader, so adding the parentless labels and fields makes
        // m_pHeader their parent and owner.
        header->addWidget(f.field, f.row, f.column + 1);
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    for (QLineEdit* e : {m_pProject, m_pLineTag, m_pPreparedBy})
        connect(e, &QLineEdit::editingFinished, this, [this] { OnHeaderEdited(); });
    // setText does not emit editingFinished, so filling the fields from the settings writes
    // nothing back and makes no page.
    const CReportHeader remembered = RememberedHeader();
    m_pProject->setText(QString::fromStdString(remembered.strProject));
    m_pLineTag->setText(QString::fromStdString(remembered.strLineTag));
    m_pPreparedBy->setText(QString::fromStdString(remembered.strPreparedBy));
    // Hidden until Follow is given a maker.
    m_pHeader->hide();

    m_pStale->setObjectName(QStringLiteral("Stale"));
    m_pStale->setWordWrap(true);
    m_pStale->setStyleSheet(QStringLiteral("QLabel { color: #a00; font-weight: bold; }"));
    m_pStale->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_pPrint, m_pPdf, m_pHtml})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pHeader);
    layout->addWidget(m_pStale);
    layout->addWidget(m_pBrowser, 1);
    layout->addLayout(buttons);
    // The page keeps its own white whatever the dialogs' grey.
    m_pBrowser->setOpenLinks(false);
    QPalette pal = m_pBrowser->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    m_pBrowser->setPalette(pal);
    resize(640, 720);

    connect(m_pPrint, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(m_pPdf, &QPushButton::clicked, this, [this] { OnSavePdf(); });
    connect(m_pHtml, &QPushButton::clicked, this, [this] { OnSaveHtml(); });
    connect(m_pClose, &QPushButton::clicked, this, &QWidget::close);
}

CReportWindow::~CReportWindow() {
    // Without this the document would go on calling OnDocUpdate on a deleted window. The document
    // must still be alive here, as m_pDoc is a plain pointer.
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

CReportWindow* CReportWindow::Find(const QWidget* owner) {
    if (!owner)
        return nullptr;
    // Direct children only, so a report window that belongs to some child window of owner is not
    // taken for owner's own.
    return owner->findChild<CReportWindow*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
}

CReportHeader CReportWindow::RememberedHeader() {
    CReportHeader h;
    h.strProject = CSettings::GetProfileString(kSection, kProject);
    h.strLineTag = CSettings::GetProfileString(kSection, kLineTag);
    h.strPreparedBy = CSettings::GetProfileString(kSection, kPreparedBy);
    // The date is never stored: it is today's at each call.
    h.strDate = QDate::currentDate().toString(Qt::ISODate).toStdString();
    return h;
}

CReportWindow* CReportWindow::Open(QWidget* owner) {
    CReportWindow* w = Find(owner);
    if (!w)
        w = new CReportWindow(owner); // owner deletes it
    return w;
}

CReportWindow* CReportWindow::Show(QWidget* owner, const std::string& html) {
    return Present(owner, nullptr, html, {});
}

CReportWindow* CReportWindow::Show(QWidget* owner, CDocument& doc, const std::string& html,
                                   PageMaker maker) {
    return Present(owner, &doc, html, std::move(maker));
}

CReportWindow* CReportWindow::Present(QWidget* owner, CDocument* doc, const std::string& html,
                                      PageMaker maker) {
    // The window may be one used before, still holding the previous page's document, maker and
    // stale line. All of them are replaced before it is shown, because activating it can run
    // Refresh through changeEvent, which needs the new maker.
    CReportWindow* w = Open(owner);
    w->Follow(doc, std::move(maker));
    w->SetHtml(html);
    w->SetStale(false, {});
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void CReportWindow::Follow(CDocument* doc, PageMaker maker) {
    // Showing the same document again must not register the window twice. A null doc takes the
    // window off the old document and leaves it following none.
    if (m_pDoc != doc) {
        if (m_pDoc)
            m_pDoc->RemoveView(this);
        m_pDoc = doc;
        if (m_pDoc)
            m_pDoc->AddView(this);
    }
    m_maker = std::move(maker);
    // The fields take effect through the maker, so a fixed page shows none.
    m_pHeader->setVisible(static_cast<bool>(m_maker));
    m_pDate->setText(QString::fromStdString(RememberedHeader().strDate));
}

void CReportWindow::OnDocUpdate(CDocObserver*) {
    // Made again once the command that changed the document is through (the
    // calculator shows its results after the document tells its views).
    if (!m_maker || !isVisible() || m_bRefreshPending)
        return;
    // Folds a burst of changes into one remake: three updates before the event loop runs again
    // start one timer. With this as its context, the timer's call is dropped if the window is
    // deleted first.
    m_bRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before Refresh, so that a change reported while the page is being made queues
        // another round.
        m_bRefreshPending = false;
        Refresh();
    });
}

bool CReportWindow::Refresh() {
    // A fixed page cannot go stale, so it counts as current and the commands go ahead.
    if (!m_maker)
        return true;
    std::string why;
    const std::string html = m_maker(Header(), why);
    if (html.empty()) {
        // The last good page stays in m_strHtml and in the browser; the line above it and the
        // disabled buttons tell that it is out of date.
        SetStale(true, why);
        return false;
    }
    // Setting the same page again would throw away the reader's scroll position and selection.
    if (html != m_strHtml)
        SetHtml(html);
    SetStale(false, {});
    return true;
}

void CReportWindow::SetStale(bool stale, const std::string& why) {
    m_bStale = stale;
    // An empty reason falls back to the general text.
    m_pStale->setText(stale ? QString::fromStdString(why.empty() ? kStaleText : why) : QString());
    m_pStale->setVisible(stale);
    for (QPushButton* b : {m_pPrint, m_pPdf, m_pHtml})
        b->setEnabled(!stale);
}

QString CReportWindow::StaleText() const {
    return m_bStale ? m_pStale->text() : QString();
}

CReportHeader CReportWindow::Header() const {
    CReportHeader h;
    h.strProject = OneLine(m_pProject->text());
    h.strLineTag = OneLine(m_pLineTag->text());
    h.strPreparedBy = OneLine(m_pPreparedBy->text());
    h.strDate = QDate::currentDate().toString(Qt::ISODate).toStdString();
    return h;
}

void CReportWindow::OnHeaderEdited() {
    const CReportHeader h = Header();
    // All three fields are written, whichever one was left. Header has already made each a single
    // line, as the settings file needs.
    CSettings::WriteProfileString(kSection, kProject, h.strProject);
    CSettings::WriteProfileString(kSection, kLineTag, h.strLineTag);
    CSettings::WriteProfileString(kSection, kPreparedBy, h.strPreparedBy);
    Refresh();
}

void CReportWindow::SetHtml(const std::string& html) {
    m_strHtml = html;
    m_pBrowser->setHtml(QString::fromStdString(html));
}

std::string CReportWindow::PlainText() const {
    return m_pBrowser->toPlainText().toStdString();
}

bool CReportWindow::Print(QPrinter& printer) const {
    QTextDocument doc;
    // Plain glyphs, no ligatures: text taken out of the file ("fl", "fi")
    // then reads as it was written.
    QFont font = doc.defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    doc.setDefaultFont(font);
    doc.setHtml(QString::fromStdString(m_strHtml));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // The page is laid out as on the screen, at the width of the paper's
    // printable area, and scaled to the printer; a page taller than the
    // paper is scaled down to fit, so the report is always one sheet.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    // Device pixels per layout unit, at 96 units to the inch. At 1200 dpi this is 12.5, so a
    // printable width of 9000 pixels gives a text width of 720.
    const double toDevice = printer.logicalDpiX() / 96.0;
    doc.setTextWidth(area.width() / toDevice);
    const QSizeF size = doc.documentLayout()->documentSize();
    double scale = toDevice;
    // The smallest factor wins. With 12.5 from above, a layout of 720 by 1200 on an area 13500
    // high gets 13500 / 1200 = 11.25 and shrinks to fit. Content wider than the text width shrinks
    // in the same way. An empty size would divide by zero and keeps toDevice.
    if (size.width() > 0 && size.height() > 0)
        scale = std::min({toDevice, area.width() / size.width(), area.height() / size.height()});
    p.scale(scale, scale);
    doc.drawContents(&p);
    // Ending the painter finishes the output; SaveAsPdf reads the file back after this.
    return p.end();
}

namespace {

// A whole PDF file: its header, and its end-of-file marker near the end.
bool WholePdf(const QByteArray& bytes) {
    // A line break may follow the marker, so it is looked for in the last 32 bytes and not at the
    // very end.
    return bytes.startsWith("%PDF-") && bytes.right(32).contains("%%EOF");
}

} // namespace

bool CReportWindow::SaveAsPdf(const std::string& path) {
    if (!Refresh())
        return false;
    // The printer writes a file of its own, in the temporary folder; only a
    // whole PDF is then written, through the safe writer, over the target.
    QTemporaryFile rendered(QDir::tempPath() + QStringLiteral("/dravik-report-XXXXXX.pdf"));
    bool ok = rendered.open();
    QByteArray bytes;
    if (ok) {
        // open has created the file and fixed its unique name. It is closed so that the printer
        // can write under that name, and is removed when rendered goes out of scope.
        rendered.close();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(rendered.fileName());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(windowTitle());
        ok = Print(printer);
    }
    if (ok) {
        QFile in(rendered.fileName());
        ok = in.open(QIODevice::ReadOnly);
        if (ok) {
            bytes = in.readAll();
            // The size check catches a read that stopped short.
            ok = bytes.size() == in.size() && WholePdf(bytes);
        }
    }
    if (ok)
        ok = CSafeFile::WriteFile(
                 path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                 .empty();
    if (ok)
        return true;
    // A failure at any step, from the temporary file to the final write, ends in this one message;
    // a stale page has already returned without one.
    AfxMessageBox("Could not write " + path + ".", MB_OK);
    return false;
}

bool CReportWindow::SaveAsHtml(const std::string& path) {
    if (!Refresh())
        return false;
    // The page exactly as the core made it: self-contained, UTF-8.
    if (CSafeFile::WriteFile(path, m_strHtml).empty())
        return true;
    AfxMessageBox("Could not write " + path + ".", MB_OK);
    return false;
}

void CReportWindow::OnPrint() {
    // Comes first, so that no printer is asked for when there is no current page.
    if (!Refresh())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // A cancelled dialog skips Print and so brings no message.
    if (CReportDialogs::Current().ChoosePrinter(printer, this) && !Print(printer))
        AfxMessageBox("The report could not be printed.", MB_OK);
}

void CReportWindow::OnSavePdf() {
    if (!Refresh())
        return;
    const std::string path = CReportDialogs::Current().SaveFileName(
        this, "Save Report as PDF", "report.pdf", "PDF files (*.pdf)", "pdf");
    // SaveAsPdf refreshes once more, since the case may have changed while the dialog was open. An
    // empty path means the user cancelled.
    if (!path.empty())
        SaveAsPdf(path);
}

void CReportWindow::OnSaveHtml() {
    if (!Refresh())
        return;
    const std::string path = CReportDialogs::Current().SaveFileName(
        this, "Save Report as HTML", "report.html", "HTML files (*.html *.htm)", "html");
    if (!path.empty())
        SaveAsHtml(path);
}

void CReportWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // The topic is 0x10000 + 32777 = 98313. F1 is used up here even when there is no
        // application object.
        if (CWinApp* app = CWinApp::Get())
            app->WinHelp(kHelpCommandBase + ID_FILE_REPORT);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Closing hides the window and does not delete it, so Find still returns it. While it is
        // hidden, OnDocUpdate does nothing.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CReportWindow::changeEvent(QEvent* e) {
    // ActivationChange comes on losing the focus as well as on gaining it; the isActiveWindow test
    // keeps the gain.
    QWidget::changeEvent(e);
    // The calculator may have been typed into while another window was active.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Refresh();
}
