// The Line window's report from its File menu, by real clicks: saved as a
// PDF (read back with pdftotext) and as HTML (parsed), the header filed,
// no report of a line that is not solved; and a line file that the
// command line solved opens in the window with the command line's numbers.
#include "LineDriver.h"

#include "batch/QuantityText.h"
#include "cli/CliRunner.h"
#include "report/ReportSupport.h"
#include "report/ReportWindow.h"
#include "settings/Settings.h"
#include "support/ScriptedFileNames.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The README's line: 12 L/s of water at 20 degC from a pump, 40 m of 4 in,
// a reducer, 180 m of 3 in rising 18 m with a heat exchanger, into a tank.
const char* const kLine =
    "line,segment,length [m],pipe,material,elevation [m],fittings,fixed_loss,fluid,"
    "temperature [degC],pressure [bar],volume_flow [L/s],outlet_pressure [bar]\n"
    "P-101,suction,40,4 in Sch 40,CS,0,\"2 elbow-90-lr; 1 gate\",,Water,20,6,12,\n"
    "P-101,discharge,180,3 in Sch 40,CS,18,\"1 contraction; 9 elbow-90; 1 globe; 1 exit\","
    "35kPa@12L/s,,,,,\n";

// The first number after the words in text; NaN when they are not there.
double NumberAfter(const QString& text, const QString& words) {
    const QRegularExpression re(QRegularExpression::escape(words) +
                                QStringLiteral("\\s*([-+0-9.eE]+)"));
    const QRegularExpressionMatch m = re.match(text);
    double v = std::nan("");
    if (m.hasMatch())
        CQuantityText::ParseNumber(m.captured(1).toStdString(), v);
    return v;
}

class LineReport : public CLineFixture {
  protected:
    // Opens the drop-down that holds the window's action and clicks it.
    static void ChooseItem(CLineWnd* w, const char* action) {
        QAction* item = w->Action(action);
        ASSERT_NE(item, nullptr) << action;
        QAction* top = nullptr;
        for (QAction* a : w->menuBar()->actions())
            if (a->menu() && a->menu()->actions().contains(item))
                top = a;
        ASSERT_NE(top, nullptr) << action << " is in no drop-down";
        Activate(w);
        QMenuBar* bar = w->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* m = top->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        QApplication::processEvents();
    }

    // The line file opened by Ctrl+O.
    void OpenByKey(CLineWnd* w, const std::string& path) {
        CScriptedFileNames files;
        files.Expect(CFileNameService::OpenLine, path);
        KeyIn(w->SegmentTable(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(w->Path(), path);
    }

    static QString TotalText(CLineWnd* w) {
        auto* total = w->findChild<QLabel*>(QStringLiteral("total"));
        return total ? total->text() : QString();
    }
};

TEST_F(LineReport, SavedAsPdfAndHtmlFromTheFileMenuTheReportIsTheLineShown) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    CSettings::WriteProfileString(CReportWindow::kSection, CReportWindow::kProject,
                                  "Harbour pump station");
    CSettings::WriteProfileString(CReportWindow::kSection, CReportWindow::kPreparedBy, "A. Fitter");
    const std::string path = m_dir.File("p101.csv");
    CTempDir::Write(path, kLine);
    OpenByKey(w, path);
    // An edit just before the report: the report is of the edited line.
    TypeCell(w->SegmentTable(), 1, CSegmentModel::ColLength, "250");
    ASSERT_TRUE(w->Shown().Solved()) << w->Shown().strMessage;
    const QString shown = TotalText(w);
    const double flow = NumberAfter(shown, QStringLiteral("flow"));
    const double drop = NumberAfter(shown, QStringLiteral("pressure drop"));
    ASSERT_FALSE(std::isnan(flow)) << shown.toStdString();
    ASSERT_FALSE(std::isnan(drop)) << shown.toStdString();
    EXPECT_NEAR(flow, 12, 1e-9);

    CScriptedReportDialogs dialogs;
    const std::string pdfPath = m_dir.File("p101.pdf");
    dialogs.m_strSaveAs = pdfPath;
    ChooseItem(w, "pdfReport");
    ASSERT_EQ(dialogs.m_astrSuggested.size(), 1u);
    EXPECT_EQ(dialogs.m_astrSuggested[0], "line-report.pdf");
    const QString pdf = QString::fromStdString(pdf::Text(pdfPath));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_NEAR(NumberAfter(pdf, QStringLiteral("Flow")), flow, 1e-6 * flow) << pdf.toStdString();
    EXPECT_NEAR(NumberAfter(pdf, QStringLiteral("pressure drop")), drop, 1e-6 * drop);
    for (const QString& words :
         {QStringLiteral("Harbour pump station"), QStringLiteral("A. Fitter"),
          QStringLiteral("P-101"), QStringLiteral("suction"), QStringLiteral("discharge"),
          QDate::currentDate().toString(Qt::ISODate)})
        EXPECT_TRUE(pdf.contains(words)) << words.toStdString();
    // The profile's picture is in the PDF.
    const std::string images =
        pdf::Run("pdfimages", {QStringLiteral("-list"), QString::fromStdString(pdfPath)});
    EXPECT_GE(std::count(images.begin(), images.end(), '\n'), 3) << images;

    const std::string htmlPath = m_dir.File("p101.html");
    dialogs.m_strSaveAs = htmlPath;
    ChooseItem(w, "htmlReport");
    const std::string html = CTempDir::Read(htmlPath);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<svg"), std::string::npos) << "the profile's picture";
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(html));
    // The tables of the page, parsed: the header's, then the segments'.
    std::vector<QTextTable*> tables;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            tables.push_back(t);
    ASSERT_GE(tables.size(), 2u);
    auto cell = [](QTextTable* t, int r, int c) {
        QTextTableCell x = t->cellAt(r, c);
        QTextCursor a = x.firstCursorPosition();
        a.setPosition(x.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return a.selectedText().trimmed();
    };
    QTextTable* header = tables[0];
    ASSERT_EQ(header->rows(), 4);
    EXPECT_EQ(cell(header, 0, 1), QStringLiteral("Harbour pump station"));
    EXPECT_EQ(cell(header, 1, 1), QStringLiteral("P-101"));
    EXPECT_EQ(cell(header, 3, 1), QStringLiteral("A. Fitter"));
    QTextTable* segments = tables[1];
    ASSERT_EQ(segments->rows(), 4) << "a header row, two segments and the total";
    int lengthColumn = -1, dropColumn = -1;
    for (int c = 0; c < segments->columns(); ++c) {
        if (cell(segments, 0, c) == QStringLiteral("length [m]"))
            lengthColumn = c;
        if (cell(segments, 0, c) == QStringLiteral("drop [kPa]"))
            dropColumn = c;
    }
    ASSERT_GE(lengthColumn, 0);
    ASSERT_GE(dropColumn, 0);
    EXPECT_EQ(cell(segments, 2, lengthColumn), QStringLiteral("250"));
    double sum = 0;
    for (int r = 1; r <= 2; ++r) {
        double d = std::nan("");
        ASSERT_TRUE(CQuantityText::ParseNumber(cell(segments, r, dropColumn).toStdString(), d));
        EXPECT_NEAR(d, w->Shown().aSegments[static_cast<std::size_t>(r - 1)].dDrop / 1e3,
                    1e-4 * std::abs(d));
        sum += d;
    }
    EXPECT_NEAR(sum, drop, 1e-4 * drop);
    double total = std::nan("");
    // The total row's first cell spans the columns up to the losses.
    for (int c = segments->columns() - 1; c >= 0 && std::isnan(total); --c)
        if (segments->cellAt(3, c).column() == dropColumn)
            CQuantityText::ParseNumber(cell(segments, 3, dropColumn).toStdString(), total);
    EXPECT_NEAR(total, drop, 1e-5 * drop);

    // Printed by its key, to the printer the user chose.
    const std::string printed = m_dir.File("printed.pdf");
    dialogs.m_strPrintTo = printed;
    KeyIn(w->SegmentTable(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs.m_nPrinterQuestions, 1);
    EXPECT_NEAR(NumberAfter(QString::fromStdString(pdf::Text(printed)), QStringLiteral("Flow")),
                flow, 1e-6 * flow);
    EXPECT_TRUE(m_boxes.Boxes().empty());

    // A line with neither its flow nor its outlet pressure is not solved:
    // it has no report, and says so; no file is written.
    TypeField(w, w->Form()->GivenColumn(), "");
    ASSERT_FALSE(w->Shown().Solved());
    const std::string none = m_dir.File("none.pdf");
    dialogs.m_strSaveAs = none;
    m_boxes.Expect(IDOK);
    ChooseItem(w, "pdfReport");
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_NE(m_boxes.Boxes()[0].text.find("no report"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(none));
    // Undone, the line solves again and the report follows it.
    KeyIn(w->SegmentTable(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(w->Shown().Solved());
    dialogs.m_strSaveAs = none;
    ChooseItem(w, "htmlReport");
    EXPECT_TRUE(std::filesystem::exists(none));
}

TEST_F(LineReport, ALineFileTheCommandLineSolvedOpensWithTheCommandLinesNumbers) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    CTempDir work;
    CTempDir::Write(work.File("p101.csv"), kLine);
    const auto run = CCliRunner(work.Path().string()).Run({"line", "--json", "p101.csv"});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    const nlohmann::json j = nlohmann::json::parse(run.strOut);
    ASSERT_EQ(j.at("status"), 0) << run.strOut;
    OpenByKey(w, work.File("p101.csv"));
    const SLineShown& s = w->Shown();
    ASSERT_TRUE(s.Solved()) << s.strMessage;
    EXPECT_DOUBLE_EQ(s.dVolumeFlow, j.at("volume_flow").get<double>());
    EXPECT_DOUBLE_EQ(s.dMassFlow, j.at("mass_flow").get<double>());
    EXPECT_DOUBLE_EQ(s.dDrop, j.at("pressure_drop").get<double>());
    EXPECT_DOUBLE_EQ(s.dOutlet, j.at("outlet_pressure").get<double>());
    const auto& segs = j.at("segments");
    ASSERT_EQ(segs.size(), 2u);
    ASSERT_EQ(w->Results().rowCount(), 3);
    // What the table shows, cell by cell: the command line's number to the
    // table's six digits and in its units.
    const struct {
        const char* key;
        CResultModel::Column column;
        double scale;
    } columns[] = {{"velocity", CResultModel::ColVelocity, 1},
                   {"reynolds", CResultModel::ColReynolds, 1},
                   {"fanning", CResultModel::ColFanning, 1},
                   {"friction_loss", CResultModel::ColFriction, 1e3},
                   {"fittings_loss", CResultModel::ColFittings, 1e3},
                   {"fixed_loss", CResultModel::ColFixed, 1e3},
                   {"static_head", CResultModel::ColStatic, 1e3},
                   {"pressure_drop", CResultModel::ColDrop, 1e3},
                   {"outlet_pressure", CResultModel::ColOutlet, 1e3}};
    for (int r = 0; r < 2; ++r) {
        const auto& g = segs[static_cast<std::size_t>(r)];
        EXPECT_EQ(ui::Cell(w->ResultTable(), r, CResultModel::ColRegime),
                  g.at("regime").get<std::string>());
        for (const auto& c : columns)
            EXPECT_EQ(ui::Cell(w->ResultTable(), r, c.column),
                      CQuantityText::FormatNumber(g.at(c.key).get<double>() / c.scale, 6))
                << "segment " << r + 1 << " " << c.key;
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

} // namespace
