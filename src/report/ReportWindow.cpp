#include "report/ReportWindow.h"

#include "framework/MessageBoxService.h"
#include "framework/SafeFile.h"
#include "framework/widgets/WinApp.h"
#include "report/ReportDialogs.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr const char* kObjectName = "ReportWindow";

} // namespace

CReportWindow::CReportWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_pBrowser(new QTextBrowser(this)),
      m_pPrint(new QPushButton(QStringLiteral("&Print..."), this)),
      m_pPdf(new QPushButton(QStringLiteral("Save as P&DF..."), this)),
      m_pHtml(new QPushButton(QStringLiteral("Save as &HTML..."), this)),
      m_pClose(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QLatin1String(kObjectName));
    setWindowTitle(QString::fromStdString(LoadResString(AFX_IDS_APP_TITLE)) +
                   QStringLiteral(" - Report"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_pPrint, m_pPdf, m_pHtml})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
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

CReportWindow* CReportWindow::Find(const QWidget* owner) {
    if (!owner)
        return nullptr;
    return owner->findChild<CReportWindow*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
}

CReportWindow* CReportWindow::Show(QWidget* owner, const std::string& html) {
    CReportWindow* w = Find(owner);
    if (!w)
        w = new CReportWindow(owner); // owner deletes it
    w->SetHtml(html);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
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
    const double toDevice = printer.logicalDpiX() / 96.0;
    doc.setTextWidth(area.width() / toDevice);
    const QSizeF size = doc.documentLayout()->documentSize();
    double scale = toDevice;
    if (size.width() > 0 && size.height() > 0)
        scale = std::min({toDevice, area.width() / size.width(), area.height() / size.height()});
    p.scale(scale, scale);
    doc.drawContents(&p);
    return p.end();
}

namespace {

// A whole PDF file: its header, and its end-of-file marker near the end.
bool WholePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.right(32).contains("%%EOF");
}

} // namespace

bool CReportWindow::SaveAsPdf(const std::string& path) {
    // The printer writes a file of its own, in the temporary folder; only a
    // whole PDF is then written, through the safe writer, over the target.
    QTemporaryFile rendered(QDir::tempPath() + QStringLiteral("/dravik-report-XXXXXX.pdf"));
    bool ok = rendered.open();
    QByteArray bytes;
    if (ok) {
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
            ok = bytes.size() == in.size() && WholePdf(bytes);
        }
    }
    if (ok)
        ok = CSafeFile::WriteFile(
                 path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                 .empty();
    if (ok)
        return true;
    AfxMessageBox("Could not write " + path + ".", MB_OK);
    return false;
}

bool CReportWindow::SaveAsHtml(const std::string& path) {
    // The page exactly as the core made it: self-contained, UTF-8.
    if (CSafeFile::WriteFile(path, m_strHtml).empty())
        return true;
    AfxMessageBox("Could not write " + path + ".", MB_OK);
    return false;
}

void CReportWindow::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (CReportDialogs::Current().ChoosePrinter(printer, this) && !Print(printer))
        AfxMessageBox("The report could not be printed.", MB_OK);
}

void CReportWindow::OnSavePdf() {
    const std::string path = CReportDialogs::Current().SaveFileName(
        this, "Save Report as PDF", "report.pdf", "PDF files (*.pdf)", "pdf");
    if (!path.empty())
        SaveAsPdf(path);
}

void CReportWindow::OnSaveHtml() {
    const std::string path = CReportDialogs::Current().SaveFileName(
        this, "Save Report as HTML", "report.html", "HTML files (*.html *.htm)", "html");
    if (!path.empty())
        SaveAsHtml(path);
}

void CReportWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        if (CWinApp* app = CWinApp::Get())
            app->WinHelp(kHelpCommandBase + ID_FILE_REPORT);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
