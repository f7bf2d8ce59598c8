#include "line/ui/LineReportOut.h"

#include "framework/SafeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace {

constexpr const char* kProfileName = "dravik-line-profile.png";

// A whole PDF file: its header, and its end-of-file marker near the end.
bool WholePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.right(32).contains("%%EOF");
}

} // namespace

CLineReportOut::CLineReportOut(std::string html, QImage profile)
    : m_strHtml(std::move(html)), m_profile(std::move(profile)) {}

QString CLineReportOut::PaperHtml() const {
    QString html = QString::fromStdString(m_strHtml);
    const QString picture = m_profile.isNull()
                                ? QString()
                                : QStringLiteral("<p><img src=\"%1\" width=\"1100\"></p>")
                                      .arg(QLatin1String(kProfileName));
    for (qsizetype from = html.indexOf(QLatin1String("<svg")); from >= 0;
         from = html.indexOf(QLatin1String("<svg"), from)) {
        const qsizetype end = html.indexOf(QLatin1String("</svg>"), from);
        if (end < 0)
            break;
        html.replace(from, end + 6 - from, picture);
        from += picture.size();
    }
    return html;
}

bool CLineReportOut::Print(QPrinter& printer) const {
    QTextDocument doc;
    // Plain glyphs, no ligatures: text taken out of the file ("fl", "fi")
    // then reads as it was written.
    QFont font = doc.defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    doc.setDefaultFont(font);
    if (!m_profile.isNull())
        doc.addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kProfileName)), m_profile);
    doc.setHtml(PaperHtml());
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Laid out as on a screen at least kLayoutWidth pixels wide (the
    // segment table's eighteen columns need about that much in the toolkit's layout to keep their
    // headers and numbers whole) and scaled to the paper's printable width;
    // a longer page runs on over more sheets.
    constexpr double kLayoutWidth = 1700;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const double toDevice = printer.logicalDpiX() / 96.0;
    doc.setTextWidth(std::max(area.width() / toDevice, kLayoutWidth));
    const double width = doc.documentLayout()->documentSize().width();
    double scale = toDevice;
    if (width > 0)
        scale = std::min(toDevice, area.width() / width);
    const double pageHeight = area.height() / scale;
    const double height = doc.documentLayout()->documentSize().height();
    for (double top = 0; top < height; top += pageHeight) {
        if (top > 0 && !printer.newPage())
            return false;
        p.save();
        p.scale(scale, scale);
        p.translate(0, -top);
        doc.drawContents(&p, QRectF(0, top, width, pageHeight));
        p.restore();
    }
    return p.end();
}

std::string CLineReportOut::SavePdf(const std::string& path, const QString& docName) const {
    // The printer writes a file of its own, in the temporary folder; only a
    // whole PDF is then written, through the safe writer, over the target.
    QTemporaryFile rendered(QDir::tempPath() + QStringLiteral("/dravik-line-report-XXXXXX.pdf"));
    if (!rendered.open())
        return "no temporary file could be made";
    rendered.close();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(rendered.fileName());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(docName);
        if (!Print(printer))
            return "the report could not be laid out";
    }
    QFile in(rendered.fileName());
    if (!in.open(QIODevice::ReadOnly))
        return "the rendered report cannot be read";
    const QByteArray bytes = in.readAll();
    if (bytes.size() != in.size() || !WholePdf(bytes))
        return "the rendered report is not a whole PDF file";
    return CSafeFile::WriteFile(
        path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string CLineReportOut::SaveHtml(const std::string& path) const {
    // The page exactly as the core made it: self-contained, UTF-8.
    return CSafeFile::WriteFile(path, m_strHtml);
}
