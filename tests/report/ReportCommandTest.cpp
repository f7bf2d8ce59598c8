// File, Report in the calculator: live only while the results are current,
// the window with the core's report of the last case in the calculator's
// units, printed to a one-page PDF.
#include "ReportSupport.h"
#include "report/ReportWindow.h"
#include "ui/CalculatorFixture.h"
#include "units/Units.h"
#include "views/PipeView.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <charconv>
#include <filesystem>
#include <sstream>

using V = CFlowView;
namespace fs = std::filesystem;

namespace {

// The report as lines, each cell of its tables a line of its own.
std::vector<std::string> Lines(const std::string& text) {
    // getline drops the line end but keeps an empty line as an empty string, so an empty table
    // cell holds its place and Cell can return "" for it.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The cell after label in the section headed section ("Results").
std::string Cell(const std::string& text, const std::string& section, const std::string& label) {
    const auto lines = Lines(text);
    // Nothing clears the flag again, so the first line equal to label anywhere after the heading
    // is the one used, and its next line is the cell. With "Results" and "volume flow" that is
    // "0.5 L/s".
    bool inSection = false;
    // A label on the last line has no cell after it, so the loop stops one short. Written as i + 1
    // < size() because size() - 1 would wrap round for an empty text.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == section)
            inSection = true;
        else if (inSection && lines[i] == label)
            return lines[i + 1];
    }
    // The failure is not fatal: the test runs on with an empty cell, on which Value then reports a
    // failure of its own.
    ADD_FAILURE() << "no " << label << " under " << section << " in\n" << text;
    return {};
}

// "1494.7 Pa" -> 1494.7, with the unit in *unit.
double Value(const std::string& cell, std::string* unit = nullptr) {
    double v = 0;
    // from_chars takes a point as the decimal sign whatever the locale, and leaves v at 0 if the
    // cell does not start with a number.
    const auto r = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    EXPECT_TRUE(r.ec == std::errc()) << "no number in " << cell;
    // For "1494.7 Pa" r.ptr stands on the blank, and r.ptr + 1 starts the unit "Pa". A bare number
    // ends the cell, so its unit is the empty string.
    if (unit)
        *unit = r.ptr < cell.data() + cell.size() ? std::string(r.ptr + 1) : std::string();
    return v;
}

} // namespace

// Works the calculator through its menus and fields and reads the outcome from the report window.
// The tests for a database fluid and for an open window that follows the calculator build on it.
class ReportCommand : public CCalculatorFixture {
  protected:
    bool ItemEnabled() {
        QMenu* m = OpenMenu("&File");
        // Read while the menu is open, and kept in a local so that the menu can be closed again
        // before the next step of the test.
        const bool on = Frame()->FindMenuItem(ID_FILE_REPORT)->isEnabled();
        CloseMenu(m);
        return on;
    }
    CReportWindow* Report() {
        ChooseMenuItem("&File", ID_FILE_REPORT);
        CReportWindow* w = CReportWindow::Find(Frame());
        // ASSERT_NE cannot be used in a function that returns a value. A missing window is
        // therefore returned as null, and each caller asserts on it before using it.
        EXPECT_NE(w, nullptr) << "no report window";
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            EXPECT_TRUE(w->isVisible());
        }
        return w;
    }
    // Stands in for the file and print dialogs. A test sets m_strPrintTo or m_strSaveAs before it
    // clicks the button, and m_astrCaptions stays empty as long as no dialog has been asked for.
    CScriptedReportDialogs m_dialogs;
};

TEST_F(ReportCommand, LiveOnlyWhileTheResultsMatchTheInputs) {
    EXPECT_FALSE(ItemEnabled()) << "nothing calculated yet";
    Calculate();
    EXPECT_TRUE(ItemEnabled());
    // Type leaves the cursor in the field, so this checks that the item goes grey on typing alone.
    // Leave then checks that committing the value does not bring it back.
    Type(V::IDC_KFACTOR, "3");
    EXPECT_FALSE(ItemEnabled()) << "a value typed and not yet calculated";
    Leave();
    EXPECT_FALSE(ItemEnabled());
    Calculate();
    EXPECT_TRUE(ItemEnabled());
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_FALSE(ItemEnabled()) << "the command belongs to the calculator";
    // Changing views does not make the results stale: the item is live again without a new
    // calculation.
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    EXPECT_TRUE(ItemEnabled());
}

TEST_F(ReportCommand, ShowsTheLastCaseInTheCalculatorsUnits) {
    ChooseUnit(V::IDC_UNIT_VOLUMEFLOW, 2); // m3/hr
    ChooseUnit(V::IDC_UNIT_VELOCITY, 1);
    TypeAndLeave(V::IDC_DENSITY, "998");
    TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    // 7.2 m3/hr is 7.2 / 3600 = 0.002 m3/s, the value the document should hold in SI.
    TypeAndLeave(V::IDC_VOLUMEFLOW, "7.2");
    Calculate();
    ASSERT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    CReportWindow* w = Report();
    ASSERT_NE(w, nullptr);
    std::string text = w->PlainText();

    // Every result as the calculator has it, in the unit the calculator shows.
    const CPipeDoc& doc = *Doc();
    std::string unit;
    const double q = Value(Cell(text, "Results", "volume flow"), &unit);
    EXPECT_EQ(unit, Combo(V::IDC_UNIT_VOLUMEFLOW)->currentText().toStdString());
    // The 2 is the index chosen for the volume flow list above, and the two must agree. The report
    // shows rounded digits, hence the relative tolerance: 1e-5 of 0.002 m3/s is 2e-8 m3/s.
    EXPECT_NEAR(CUnits::ToSI(CUnits::VolumeFlow, 2, q), doc.m_dVolumeFlow,
                1e-5 * doc.m_dVolumeFlow);
    const double v = Value(Cell(text, "Results", "velocity"), &unit);
    EXPECT_EQ(unit, Combo(V::IDC_UNIT_VELOCITY)->currentText().toStdString());
    EXPECT_NEAR(CUnits::ToSI(CUnits::Velocity, 1, v), doc.m_dVelocity, 1e-5 * doc.m_dVelocity);
    const double dp = Value(Cell(text, "Results", "pressure drop"), &unit);
    EXPECT_EQ(unit, Combo(V::IDC_UNIT_PRESSUREDROP)->currentText().toStdString());
    // The test does not choose a pressure drop unit, so the index comes from the view.
    EXPECT_NEAR(CUnits::ToSI(CUnits::Pressure, View()->m_nUnitPressureDrop, dp),
                doc.m_dPressureDrop, 1e-5 * doc.m_dPressureDrop);
    EXPECT_NEAR(Value(Cell(text, "Results", "Reynolds number")), doc.m_dReynolds,
                1e-5 * doc.m_dReynolds);
    EXPECT_NEAR(Value(Cell(text, "Results", "Fanning friction factor")), doc.m_dFriction,
                1e-5 * doc.m_dFriction);
    EXPECT_EQ(Cell(text, "Inputs", "length"), "10 m");
    EXPECT_EQ(Cell(text, "Inputs", "density"), "998 kg/m3");

    // A new calculation, and Report again: the same window with the new case.
    const double oldDp = doc.m_dPressureDrop;
    ActivateFrame(); // back from the report window to the calculator
    TypeAndLeave(V::IDC_LENGTH, "25");
    Calculate();
    CReportWindow* again = Report();
    // Report again must refill the open window, not add a second one. The text is a copy, so it
    // has to be fetched anew.
    EXPECT_EQ(again, w);
    text = again->PlainText();
    EXPECT_EQ(Cell(text, "Inputs", "length"), "25 m");
    EXPECT_NEAR(CUnits::ToSI(CUnits::Pressure, View()->m_nUnitPressureDrop,
                             Value(Cell(text, "Results", "pressure drop"))),
                doc.m_dPressureDrop, 1e-5 * doc.m_dPressureDrop);
    // Pipe friction grows with length, 25 / 10 = 2.5 times, while the loss from K stays the same.
    // The total can thus grow by less than 2.5, and the check asks for more than 2. doc is a
    // reference and already holds the new case, which is why the old drop was copied beforehand.
    EXPECT_GT(doc.m_dPressureDrop, 2 * oldDp);
}

TEST_F(ReportCommand, PrintsTheCaseOnOnePdfPage) {
    Calculate();
    CReportWindow* w = Report();
    ASSERT_NE(w, nullptr);
    m_dialogs.m_strPrintTo = m_dir.File("calculation.pdf");
    QTest::mouseClick(w->PrintButton(), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(m_dialogs.m_strPrintTo));
    EXPECT_EQ(pdf::Pages(m_dialogs.m_strPrintTo), 1);
    const std::string text = pdf::Text(m_dialogs.m_strPrintTo);
    EXPECT_NE(text.find("Pipe flow calculation"), std::string::npos) << text;
    EXPECT_NE(text.find("User defined full pipe"), std::string::npos) << text;
    // The cell is taken as the window shows it, so the paper must carry the same digits and the
    // same unit.
    const std::string dp = Cell(w->PlainText(), "Results", "pressure drop");
    EXPECT_NE(text.find(dp), std::string::npos) << "no " << dp << " in\n" << text;
}

class ReportOfADatabaseFluid : public ReportCommand {
  protected:
    // Set in the constructor, before SetUp runs, so that the start can wait until the data files
    // are in place and SetUp calls Start itself.
    ReportOfADatabaseFluid() { m_bDeferStart = true; }
    void SetUp() override {
        ReportCommand::SetUp();
        fs::copy_file(BinaryDir() + "/data/DVFLUDB0.DAT", m_dir.File("DVFLUDB0.DAT"));
        fs::copy_file(SourceDir() + "/data/DRAVIK.INI", m_dir.File("DRAVIK.INI"));
        // A copy can take over a read-only mode from the source tree. Adding owner write, with the
        // other bits kept, lets the settings be written in the test's directory.
        fs::permissions(m_dir.File("DRAVIK.INI"), fs::perms::owner_write, fs::perm_options::add);
        Start();
        // Water from the fluids view, 1 in Sch 40 from the pipes view.
        ChooseBarCommand(ID_VIEW_FLUIDS);
        auto* fluids = qobject_cast<QListWidget*>(Shown()->GetDlgItem(1010));
        ASSERT_NE(fluids, nullptr);
        const int water = Row(fluids, "Water{l}");
        ASSERT_GT(water, 0);
        ClickRow(fluids, water);
        ChooseBarCommand(ID_VIEW_PIPES);
        auto* pipes = qobject_cast<QListWidget*>(Shown()->GetDlgItem(CPipeView::IDC_PIPE_LIST));
        ASSERT_NE(pipes, nullptr);
        const int pipe = Row(pipes, "1 in Sch 40");
        ASSERT_GT(pipe, 0);
        ClickRow(pipes, pipe);
        ChooseBarCommand(ID_VIEW_CALCULATOR);
        // The row in the fluids list is also the fluid's index in the document. A failed assertion
        // here in SetUp keeps the test body from running.
        ASSERT_EQ(Doc()->m_nFluid, water);
        Calculate();
        ASSERT_EQ(Doc()->m_bStale, 0) << "not calculated";
    }
};

TEST_F(ReportOfADatabaseFluid, NamesThePipeAndTheFluidRecord) {
    CReportWindow* w = Report();
    ASSERT_NE(w, nullptr);
    const std::string text = w->PlainText();
    // The list shows the record as "Water{l}", the report only as "Water".
    EXPECT_EQ(Cell(text, "Fluid", "name"), "Water");
    EXPECT_NE(text.find("1 in Sch 40"), std::string::npos) << text;
    const CPipeDoc& doc = *Doc();
    EXPECT_NEAR(Value(Cell(text, "Fluid", "density at T and P")), doc.m_dDensity,
                1e-5 * doc.m_dDensity);
    EXPECT_NEAR(Value(Cell(text, "Results", "Reynolds number")), doc.m_dReynolds,
                1e-5 * doc.m_dReynolds);
}

TEST_F(ReportOfADatabaseFluid, ADatabaseGoneSinceIsSaid) {
    fs::remove(m_dir.File("DVFLUDB0.DAT"));
    // The answer to the message box has to be lined up before the command that raises it. The
    // results are still current, so the command can be chosen although the database has gone.
    m_boxes.Expect(IDOK);
    ChooseMenuItem("&File", ID_FILE_REPORT);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    // rfind from position 0 matches only at the start of the text, so this tests the opening words
    // and leaves the rest of the message free.
    EXPECT_EQ(m_boxes.Boxes()[0].text.rfind("The report needs the fluids database: ", 0), 0u)
        << m_boxes.Boxes()[0].text;
    EXPECT_EQ(CReportWindow::Find(Frame()), nullptr);
}

// The report window open beside the calculator: it follows each calculation
// and never prints or saves a page of results the calculator no longer shows.
class ReportFollowingTheCalculator : public ReportCommand {
  protected:
    void SetUp() override {
        ReportCommand::SetUp();
        ChooseUnit(V::IDC_UNIT_VOLUMEFLOW, 3); // L/s
        TypeAndLeave(V::IDC_DENSITY, "998");
        TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    }
    // Brings the calculator to the front first, since the report window may be active, and ends by
    // running pending events so that an open report can catch up. An assertion that fails here
    // leaves only this helper, not the calling test.
    void CalculateAt(const char* litresPerSecond) {
        ActivateFrame();
        Type(V::IDC_VOLUMEFLOW, QString::fromUtf8(litresPerSecond));
        Calculate();
        ASSERT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
        QApplication::processEvents();
    }
};

TEST_F(ReportFollowingTheCalculator, ANewCalculationIsWhatTheWindowShowsPrintsAndSaves) {
    CalculateAt("0.5");
    CReportWindow* w = Report();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Cell(w->PlainText(), "Results", "volume flow"), "0.5 L/s");

    // Recalculated at 0.8 with the window open: the page follows by itself.
    CalculateAt("0.8");
    // Report is not called again in between: the same window must have changed its page.
    EXPECT_EQ(Cell(w->PlainText(), "Results", "volume flow"), "0.8 L/s");
    EXPECT_FALSE(w->IsStale());
    const double dp08 = Doc()->m_dPressureDrop;
    EXPECT_NEAR(CUnits::ToSI(CUnits::Pressure, View()->m_nUnitPressureDrop,
                             Value(Cell(w->PlainText(), "Results", "pressure drop"))),
                dp08, 1e-5 * dp08);

    // Save as PDF through the window's own button: the page of 0.8 L/s.
    m_dialogs.m_strSaveAs = m_dir.File("followed.pdf");
    QTest::mouseClick(w->PdfButton(), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(m_dialogs.m_strSaveAs));
    const std::string pdfText = pdf::Text(m_dialogs.m_strSaveAs);
    EXPECT_NE(pdfText.find("0.8 L/s"), std::string::npos) << pdfText;
    EXPECT_EQ(pdfText.find("0.5 L/s"), std::string::npos) << pdfText;
    // And as HTML: the page as shown.
    m_dialogs.m_strSaveAs = m_dir.File("followed.html");
    QTest::mouseClick(w->HtmlButton(), Qt::LeftButton);
    // The saved file must equal the window's HTML character for character.
    EXPECT_EQ(CTempDir::Read(m_dialogs.m_strSaveAs), w->Html());
}

TEST_F(ReportFollowingTheCalculator, ResultsThatNoLongerMatchTheInputsGreyTheCommands) {
    CalculateAt("0.5");
    CReportWindow* w = Report();
    ASSERT_NE(w, nullptr);
    // A value typed into the calculator and not calculated: the window,
    // brought to the front, says the results changed and offers nothing.
    ActivateFrame();
    TypeAndLeave(V::IDC_KFACTOR, "7");
    QApplication::setActiveWindow(w);
    w->activateWindow();
    // Activation goes through the event loop, so the state of the window is checked only once it
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->IsStale());
    EXPECT_TRUE(w->StaleText().contains("results have changed")) << w->StaleText().toStdString();
    EXPECT_TRUE(w->findChild<QLabel*>("Stale")->isVisible());
    for (QPushButton* b : {w->PrintButton(), w->PdfButton(), w->HtmlButton()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // Even asked for directly, no stale page is written, and no dialog comes.
    EXPECT_FALSE(w->SaveAsPdf(m_dir.File("stale.pdf")));
    EXPECT_FALSE(w->SaveAsHtml(m_dir.File("stale.html")));
    EXPECT_FALSE(fs::exists(m_dir.File("stale.pdf")));
    EXPECT_FALSE(fs::exists(m_dir.File("stale.html")));
    // A path is lined up all the same: if the greyed button did open a dialog, its caption would
    // be recorded and a file could appear, and the checks below would fail.
    m_dialogs.m_strSaveAs = m_dir.File("clicked.pdf");
    QTest::mouseClick(w->PdfButton(), Qt::LeftButton);
    EXPECT_TRUE(m_dialogs.m_astrCaptions.empty());
    EXPECT_FALSE(fs::exists(m_dir.File("clicked.pdf")));

    // Calculate: the page is that of K = 7 and the commands are back.
    CalculateAt("0.5");
    EXPECT_FALSE(w->IsStale());
    EXPECT_EQ(Cell(w->PlainText(), "Inputs", "K"), "7");
    EXPECT_FALSE(w->findChild<QLabel*>("Stale")->isVisible());
    for (QPushButton* b : {w->PrintButton(), w->PdfButton(), w->HtmlButton()})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // The same call that returned false on the stale page must now write the file.
    ASSERT_TRUE(w->SaveAsPdf(m_dir.File("fresh.pdf")));
    EXPECT_NE(pdf::Text(m_dir.File("fresh.pdf")).find("0.5 L/s"), std::string::npos);
}

TEST_F(ReportCommand, HeaderFieldsAreTypedOnceAndRemembered) {
    Calculate();
    CReportWindow* w = Report();
    ASSERT_NE(w, nullptr);
    // The label must be found, or Cell fails the test. An empty string from it therefore means a
    // header row with nothing filled in.
    EXPECT_EQ(Cell(w->PlainText(), "Pipe flow calculation", "Project"), "")
        << "the header is there, its fields still empty";
    const struct {
        QLineEdit* field;
        const char* text;
    } typed[] = {{w->ProjectField(), "Cooling water upgrade"},
                 {w->LineTagField(), "CW-104-2in-CS"},
                 {w->PreparedByField(), "A. Mason"}};
    for (const auto& t : typed) {
        QTest::mouseClick(t.field, Qt::LeftButton);
        ASSERT_TRUE(t.field->hasFocus());
        ui::TypeOver(t.field, QString::fromUtf8(t.text));
        // Leaving the field with Tab commits the text to the page. Tab is given no widget, which
        // is one reason the focus is asserted before typing.
        ui::Tab();
    }
    const std::string text = w->PlainText();
    EXPECT_EQ(Cell(text, "Pipe flow calculation", "Project"), "Cooling water upgrade");
    EXPECT_EQ(Cell(text, "Pipe flow calculation", "Line tag"), "CW-104-2in-CS");
    EXPECT_EQ(Cell(text, "Pipe flow calculation", "Prepared by"), "A. Mason");
    EXPECT_EQ(Cell(text, "Pipe flow calculation", "Date"),
              QDate::currentDate().toString(Qt::ISODate).toStdString());
    // The status and the options in words.
    EXPECT_EQ(Cell(text, "Status", "status"), "calculated");
    // The option names must not turn up in the report's text.
    EXPECT_EQ(text.find("Disable JST"), std::string::npos) << text;
    EXPECT_EQ(text.find("Test State"), std::string::npos) << text;

    // On paper too.
    m_dialogs.m_strPrintTo = m_dir.File("filed.pdf");
    QTest::mouseClick(w->PrintButton(), Qt::LeftButton);
    const std::string paper = pdf::Text(m_dialogs.m_strPrintTo);
    EXPECT_NE(paper.find("Cooling water upgrade"), std::string::npos) << paper;
    EXPECT_NE(paper.find("CW-104-2in-CS"), std::string::npos) << paper;

    // Remembered in the settings file: the next run offers them again.
    EXPECT_NE(Settings().find("PROJECT=Cooling water upgrade"), std::string::npos) << Settings();
    // The settings were checked before this, while the program was still running, so they are not
    // written only on exit. After the restart the results have to be calculated again before
    // Report is live, and the window is looked up afresh instead of using w.
    Restart();
    Calculate();
    CReportWindow* again = Report();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ProjectField()->text(), "Cooling water upgrade");
    EXPECT_EQ(again->PreparedByField()->text(), QString::fromUtf8("A. Mason"));
    EXPECT_EQ(Cell(again->PlainText(), "Pipe flow calculation", "Line tag"), "CW-104-2in-CS");
}
