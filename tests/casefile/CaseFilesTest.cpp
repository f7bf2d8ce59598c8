// Case files and line lists in the running program: the File menu's
// commands with their keys, driven by real events, with the file names and
// the message boxes scripted.
#include "CaseFixture.h"

#include "batch/CaseTable.h"
#include "calc/PipeDoc.h"
#include "casefile/ui/CaseListModel.h"
#include "casefile/ui/LineListDlg.h"
#include "framework/NumberText.h"
#include "framework/widgets/QtMessageBox.h"
#include "support/GridDriver.h"
#include "support/ReferenceFriction.h"
#include "support/ScriptedFileNames.h"
#include "units/Units.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Runs the whole program on a copy of its shipped data and drives the File menu as a user would.
// The tests queue the answers to file questions and message boxes, send a key, a menu choice or
// typed text, and then compare the document, the window title, the calculator's fields, and the
// files and settings on disk. Answers have to be queued first, because a command asks its
// questions before it returns. Snapshot keeps the state of one moment, so that an opened or
// refused case can be compared with what was there before.
constexpr const char* kTitle = "Dravik - Incompressible Pipe Flow";

// A line end at the end of the text adds no empty line, so a header and one row, each ended by a
// line break, give two entries.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Matches the start of the cell, so "out_pressure_drop" finds "out_pressure_drop [Pa]". The first
// match wins, and -1 means that no header starts that way.
int Column(const std::vector<std::string>& header, const std::string& prefix) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i].rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

class CaseFiles : public CCaseFixture {
  protected:
    std::string Title() const { return Frame()->windowTitle().toStdString(); }
    void CtrlKey(Qt::Key key) { Key(key, Qt::ControlModifier); }
    CFlowView* Calc() { return ViewOf<CFlowView>(IDD_FLOWVIEW); }

    // Holds copies, not references, so it stays as it was while the document and the views change
    // afterwards.
    struct Snapshot {
        int fluid, pipe, material, mode;
        // The order is that of the list in Take, and the length is also the loop bound in
        // ExpectSame, so the three change together. A value left out of the list would be zero in
        // both snapshots and compare equal. In a failure message, value 0 is the length and value
        // 11 the pressure drop.
        double values[15];
        std::string conduit, fluidName, title;
        std::vector<std::string> fields;
    };
    Snapshot Take() {
        const CPipeDoc* d = Doc();
        Snapshot s{d->m_nFluid,
                   d->m_nPipe,
                   d->m_nMaterial,
                   d->m_nInputMode,
                   {d->m_dLength, d->m_dDiameter, d->m_dRoughness, d->m_dKFactor, d->m_dDensity,
                    d->m_dViscosity, d->m_dTemperature, d->m_dPressure, d->m_dVolumeFlow,
                    d->m_dMassFlow, d->m_dVelocity, d->m_dPressureDrop, d->m_dFlowArea,
                    d->m_dReynolds, d->m_dFriction},
                   d->m_strConduitName,
                   d->m_strFluidName,
                   Title(),
                   {}};
        // The texts are read from the calculator as well as the numbers from the document, so a
        // view that was not refreshed shows up as a difference.
        for (int id : {CFlowView::IDC_LENGTH, CFlowView::IDC_DIAMETER, CFlowView::IDC_VOLUMEFLOW,
                       CFlowView::IDC_PRESSUREDROP, CFlowView::IDC_FLUID, CFlowView::IDC_CONDUIT,
                       CFlowView::IDC_CALCULATE})
            s.fields.push_back(ui::Text(*Calc(), id));
        return s;
    }
    // Numbers are compared exactly, since the same inputs must lead to the same results. EXPECT
    // rather than ASSERT reports every member that differs in one run.
    static void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& what) {
        EXPECT_EQ(a.fluid, b.fluid) << what;
        EXPECT_EQ(a.pipe, b.pipe) << what;
        EXPECT_EQ(a.material, b.material) << what;
        EXPECT_EQ(a.mode, b.mode) << what;
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(a.values[i], b.values[i]) << what << ", value " << i;
        EXPECT_EQ(a.conduit, b.conduit) << what;
        EXPECT_EQ(a.fluidName, b.fluidName) << what;
        EXPECT_EQ(a.title, b.title) << what;
        EXPECT_EQ(a.fields, b.fields) << what;
    }

    // Answers the file questions from a queue: each entry names the kind of question and the path
    // to give, and an empty path acts as Cancel.
    CScriptedFileNames m_files;
};

TEST_F(CaseFiles, SaveThenOpenGivesTheSameInputsAndResults) {
    CopyShippedData();
    Start();
    EXPECT_EQ(Title(), kTitle);
    WaterCase();
    // Taken before the save, so its title is still the untitled one.
    const Snapshot saved = Take();

    const std::string path = m_dir.File("water.csv");
    m_files.Expect(CFileNameService::SaveCase, path);
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(Title(), std::string("water.csv - ") + kTitle);
    const std::vector<std::string> lines = Lines(CTempDir::Read(path));
    // One header line and one row for the single case.
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> head = Cells(lines[0]), row = Cells(lines[1]);
    ASSERT_GE(Column(head, "fluid"), 0) << lines[0];
    EXPECT_EQ(row[Column(head, "fluid")], "Water");
    EXPECT_EQ(row[Column(head, "pipe")], "2 in Sch 40");
    EXPECT_EQ(row[Column(head, "material")], "CS");
    EXPECT_EQ(row[Column(head, "pressure_drop")], "5000");
    // The given quantity only.
    EXPECT_LT(Column(head, "volume_flow"), 0);
    EXPECT_LT(Column(head, "velocity"), 0);

    // A new case: the document's defaults, no question (nothing changed).
    CtrlKey(Qt::Key_N);
    EXPECT_EQ(Title(), kTitle);
    EXPECT_EQ(Doc()->m_nFluid, 0);
    EXPECT_EQ(Doc()->m_nPipe, 0);
    EXPECT_EQ(Doc()->m_dDiameter, 0.0254);
    EXPECT_EQ(Doc()->m_dLength, 10.0);
    EXPECT_EQ(Doc()->m_nInputMode, CPipeDoc::InputVolumeFlow);
    EXPECT_EQ(Calc()->GetCheck(CFlowView::IDC_MODE_VOLUMEFLOW), 1);
    EXPECT_EQ(ui::Text(*Calc(), CFlowView::IDC_CONDUIT), "User defined full pipe");

    m_files.Expect(CFileNameService::OpenCase, path);
    CtrlKey(Qt::Key_O);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    const Snapshot opened = Take();
    EXPECT_EQ(opened.title, std::string("water.csv - ") + kTitle);
    Snapshot expected = saved;
    // The file name came into the title after the first snapshot. Taking over the new title leaves
    // all the other members to be compared.
    expected.title = opened.title;
    ExpectSame(opened, expected, "opened");
    EXPECT_EQ(Calc()->GetCheck(CFlowView::IDC_MODE_PRESSUREDROP), 1);
}

TEST_F(CaseFiles, SavingFromTheFluidsViewSavesTheFluidHighlightedThere) {
    CopyShippedData();
    Start();
    PickFluid("Water{l}"); // and stay in the fluids view
    const std::string path = m_dir.File("w.csv");
    m_files.Expect(CFileNameService::SaveCase, path);
    CtrlKey(Qt::Key_S);
    CFlowCase back;
    ASSERT_EQ(CCaseTable::ReadCaseText(CTempDir::Read(path), back), "");
    // The file holds the name without the "{l}" that the list entry and the document carry.
    EXPECT_EQ(back.m_strFluid, "Water");
    // The save also took the highlighted fluid over into the document, although the fluids view
    // was never left.
    EXPECT_EQ(Doc()->m_strFluidName, "Water{l}");
}

TEST_F(CaseFiles, TheCaseFileStaysTheWindowsAcrossARestartWhileItHoldsTheCase) {
    CopyShippedData();
    Start();
    WaterCase();
    const std::string path = m_dir.File("kept.csv");
    m_files.Expect(CFileNameService::SaveCase, path);
    CtrlKey(Qt::Key_S);
    RestartFresh();
    // The path is remembered in the settings file, which is how the next run finds it again.
    EXPECT_NE(Settings().find("FILE=" + path), std::string::npos) << Settings();
    EXPECT_EQ(Title(), std::string("kept.csv - ") + kTitle);
    EXPECT_EQ(Doc()->m_strFluidName, "Water{l}");
    // Unchanged: Exit asks nothing, and the file stays the window's.
    RestartFresh();
    EXPECT_EQ(Title(), std::string("kept.csv - ") + kTitle);
    // Changed and not saved: the next run is untitled.
    Type(Calc(), CFlowView::IDC_LENGTH, "33");
    m_boxes.Expect(IDNO);
    RestartFresh();
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
    // No refuses the save, not the edit: the length 33 is still in the case of the next run, and
    // the save further down writes it.
    EXPECT_EQ(Title(), kTitle);
    EXPECT_NE(Settings().find("FILE=\n"), std::string::npos) << Settings();
    // A file changed elsewhere no longer holds the case: untitled as well.
    m_files.Expect(CFileNameService::SaveCase, path);
    CtrlKey(Qt::Key_S);
    RestartFresh();
    ASSERT_EQ(Title(), std::string("kept.csv - ") + kTitle);
    std::string text = CTempDir::Read(path);
    // The commas on both sides keep the search from hitting a 33 inside a longer number.
    const auto at = text.find(",33,");
    ASSERT_NE(at, std::string::npos) << text;
    // Four characters are replaced by four, so only this cell of the row changes.
    text.replace(at, 4, ",34,");
    CTempDir::Write(path, text);
    RestartFresh();
    EXPECT_EQ(Title(), kTitle);
    // The restored case is the program's own with 33, not the 34 that now stands in the file.
    EXPECT_EQ(Doc()->m_dLength, 33.0);
}

TEST_F(CaseFiles, LeavingAChangedCaseAsksWhetherToSaveIt) {
    CopyShippedData();
    Start();
    const std::string path = m_dir.File("a.csv");
    m_files.Expect(CFileNameService::SaveCase, path);
    // Saving the untouched case gives the window a file, so that the question below can name it.
    ChooseMenuItem("&File", ID_FILE_SAVE);
    Type(Calc(), CFlowView::IDC_LENGTH, "20");

    // New: No drops the change.
    m_boxes.Expect(IDNO);
    CtrlKey(Qt::Key_N);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, "Save changes to the case \"a.csv\"?");
    EXPECT_EQ(m_boxes.Boxes()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(Doc()->m_dLength, 10.0);
    // Index 1 is the row below the header. No must leave the file without the typed 20.
    EXPECT_EQ(Lines(CTempDir::Read(path))[1].find(",20,"), std::string::npos);

    // Open again, change, Exit: Yes saves the change into the file.
    m_files.Expect(CFileNameService::OpenCase, path);
    CtrlKey(Qt::Key_O);
    Type(Calc(), CFlowView::IDC_LENGTH, "30");
    // Drops the box recorded for New, so that the count of one below belongs to the Exit question
    // alone.
    m_boxes.Clear();
    m_boxes.Expect(IDYES);
    ChooseMenuItem("&File", ID_APP_EXIT);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    // A hidden main window is the sign that the program has ended, here and in the tests below.
    EXPECT_FALSE(Frame()->isVisible());
    CFlowCase back;
    ASSERT_EQ(CCaseTable::ReadCaseText(CTempDir::Read(path), back), "");
    EXPECT_EQ(back.m_dLength, 30.0);
}

TEST_F(CaseFiles, CancellingTheSavePromptLeavesEverythingAsItWas) {
    CopyShippedData();
    Start();
    const std::string path = m_dir.File("c.csv");
    m_files.Expect(CFileNameService::SaveCase, path);
    ChooseMenuItem("&File", ID_FILE_SAVE);
    // Kept as text, so that a cancelled command can be shown not to have touched the file.
    const std::string saved = CTempDir::Read(path);
    // The edit is still in the field, not yet taken over, when the command comes.
    ui::Type(*Calc(), CFlowView::IDC_LENGTH, "25");
    // New, Open, a recent case and Exit, each cancelled.
    const struct {
        const char* what;
        std::function<void()> command;
    } rows[] = {{"New", [this] { CtrlKey(Qt::Key_N); }},
                {"Open", [this] { CtrlKey(Qt::Key_O); }},
                {"recent case", [this] { ChooseMenuItem("&File", ID_FILE_RECENT_FIRST); }},
                {"Exit", [this] { ChooseMenuItem("&File", ID_APP_EXIT); }}};
    // The passes share one running program. Each cancelled command has to leave the edit unsaved,
    // or the next one would have nothing to ask about.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_boxes.Clear();
        m_boxes.Expect(IDCANCEL);
        row.command();
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_EQ(Title(), std::string("c.csv - ") + kTitle);
        // The text was typed as "25" and now ends in a point, and the document has the value too:
        // the command took the field over before it asked, and Cancel did not undo that.
        EXPECT_EQ(Calc()->GetDlgItemText(CFlowView::IDC_LENGTH), "25.");
        EXPECT_EQ(Doc()->m_dLength, 25.0);
        EXPECT_EQ(CTempDir::Read(path), saved);
        // The list of file questions is not cleared in the loop, so the one entry is that of the
        // first save.
        EXPECT_TRUE(m_files.Questions().size() == 1u) << "no file question after Cancel";
    }
    // The next run still has the file as the window's, with the edit
    // asked about again.
    m_boxes.Clear();
    m_boxes.Expect(IDNO);
    ChooseMenuItem("&File", ID_APP_EXIT);
    EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(CaseFiles, EscOnTheRealSavePromptKeepsTheEditAndTheProgram) {
    CopyShippedData();
    Start();
    const std::string path = m_dir.File("e.csv");
    m_files.Expect(CFileNameService::SaveCase, path);
    ChooseMenuItem("&File", ID_FILE_SAVE);
    ui::Type(*Calc(), CFlowView::IDC_LENGTH, "25");
    // The program's own box, answered with the Esc key, for New and Exit.
    CQtMessageBox real;
    // Install returns the service that was active before. It has to be put back before the local
    // box service goes out of scope, or the program would be left with a pointer to a destroyed
    // object.
    CMessageBoxService* scripted = CMessageBoxService::Install(&real);
    for (int command : {ID_FILE_NEW, ID_APP_EXIT}) {
        SCOPED_TRACE(command);
        std::string asked;
        // Set up before the command, because the box is modal and the menu choice does not return
        // until it has been answered.
        ui::WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            asked = box->text().toStdString();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        ChooseMenuItem("&File", command);
        // If no box had come up, the text would still be empty and this check would fail.
        EXPECT_EQ(asked, "Save changes to the case \"e.csv\"?");
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_EQ(Doc()->m_dLength, 25.0);
        EXPECT_EQ(Calc()->GetDlgItemText(CFlowView::IDC_LENGTH), "25.");
        EXPECT_EQ(Title(), std::string("e.csv - ") + kTitle);
    }
    CMessageBoxService::Install(scripted);
    // The scripted boxes are active again, so this last question is answered from the queue.
    m_boxes.Expect(IDNO);
    ChooseMenuItem("&File", ID_APP_EXIT);
    EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(CaseFiles, ASaveThatDoesNotHappenKeepsTheProgramOpen) {
    CopyShippedData();
    Start();
    Type(Calc(), CFlowView::IDC_LENGTH, "20");
    // Untitled and changed: Open asks; Yes, then the file question cancelled.
    m_boxes.Expect(IDYES);
    m_files.Expect(CFileNameService::SaveCase, "");
    CtrlKey(Qt::Key_O);
    EXPECT_EQ(m_files.Questions().size(), 1u); // no open question followed
    EXPECT_EQ(Doc()->m_dLength, 20.0);
    // A titled case whose save fails (its folder is gone): Exit stays.
    const std::string path = m_dir.File("sub/b.csv");
    std::filesystem::create_directory(m_dir.File("sub"));
    m_files.Expect(CFileNameService::SaveCase, path);
    ChooseMenuItem("&File", ID_FILE_SAVE);
    std::filesystem::remove_all(m_dir.File("sub"));
    Type(Calc(), CFlowView::IDC_LENGTH, "40");
    m_boxes.Clear();
    m_boxes.Expect(IDYES);
    // The second answer is for the message that the save failed, which follows the save question.
    m_boxes.Expect(IDOK);
    ChooseMenuItem("&File", ID_APP_EXIT);
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    // Finding the text at position 0 means that the message starts with it. The reason after the
    // line break is not compared.
    EXPECT_EQ(m_boxes.Boxes()[1].text.rfind("The case cannot be saved as \"" + path + "\":\n", 0),
              0u)
        << m_boxes.Boxes()[1].text;
    EXPECT_TRUE(Frame()->isVisible());
    // No: the program ends.
    m_boxes.Expect(IDNO);
    ChooseMenuItem("&File", ID_APP_EXIT);
    EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(CaseFiles, RecentCasesAreTheLastFourNewestFirstAndKeptInTheSettings) {
    CopyShippedData();
    Start();
    // Five names for four places, so the first one has to fall out. Save As asks for a name each
    // time, where a plain save would go on using the window's file.
    for (const char* name : {"1.csv", "2.csv", "3.csv", "4.csv", "5.csv"}) {
        m_files.Expect(CFileNameService::SaveCase, m_dir.File(name));
        ChooseMenuItem("&File", ID_FILE_SAVE_AS_CASE);
    }
    // The ampersand makes the digit the menu key of the entry.
    const char* const shown[] = {"&1 5.csv", "&2 4.csv", "&3 3.csv", "&4 2.csv"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = Frame()->FindMenuItem(ID_FILE_RECENT_FIRST + i);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->text().toStdString(), shown[i]);
    }
    EXPECT_NE(Settings().find("RECENT1=" + m_dir.File("5.csv")), std::string::npos);
    EXPECT_NE(Settings().find("RECENT4=" + m_dir.File("2.csv")), std::string::npos);
    // The whole settings file is searched, so the dropped name must not be left under any key.
    EXPECT_EQ(Settings().find("1.csv"), std::string::npos);

    // The list survives a restart and its entries open their files.
    RestartFresh();
    // Offset 3 is the fourth entry, 2.csv. Opening it moves it to the front and the list becomes
    // 2, 5, 4, 3, which puts 3.csv in fourth place for the step below.
    ChooseMenuItem("&File", ID_FILE_RECENT_FIRST + 3);
    EXPECT_EQ(Title(), std::string("2.csv - ") + kTitle);
    EXPECT_EQ(Frame()->FindMenuItem(ID_FILE_RECENT_FIRST)->text().toStdString(), "&1 2.csv");
    // A recent file that is gone: a message, and it leaves the list.
    std::filesystem::remove(m_dir.File("3.csv"));
    m_boxes.Expect(IDOK);
    ChooseMenuItem("&File", ID_FILE_RECENT_FIRST + 3);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_NE(m_boxes.Boxes()[0].text.find("3.csv"), std::string::npos);
    // Three files are left, so the fourth menu entry is hidden rather than shown empty.
    EXPECT_FALSE(Frame()->FindMenuItem(ID_FILE_RECENT_FIRST + 3)->isVisible());
    // An ampersand of a file name is shown as itself.
    m_files.Expect(CFileNameService::SaveCase, m_dir.File("R&D.csv"));
    ChooseMenuItem("&File", ID_FILE_SAVE_AS_CASE);
    // Qt reads a single ampersand in a menu text as the mark of a menu key, and a doubled one as
    // the character itself.
    EXPECT_EQ(Frame()->FindMenuItem(ID_FILE_RECENT_FIRST)->text().toStdString(), "&1 R&&D.csv");
}

// Five lines of water-like fluid (user-defined, 998 kg/m3, 1 mPa s) through
// 50 mm of smooth-ish round pipe at five velocities.
const char* const kLineList = "length [m],diameter [mm],roughness [mm],density,viscosity [cP],"
                              "temperature [degC],pressure [bar],k,velocity [m/s]\n"
                              "10,50,0.05,998,1,20,1,0,0.5\n"
                              "20,50,0.05,998,1,20,1,0,1\n"
                              "30,50,0.05,998,1,20,1,0,1.5\n"
                              "40,50,0.05,998,1,20,1,0,2\n"
                              "50,50,0.05,998,1,20,1,0,2.5\n";

TEST_F(CaseFiles, ALineListOfFiveRowsLoadsRowThreeAndSolvesAll) {
    CopyShippedData();
    const std::string list = m_dir.File("list.csv"), results = m_dir.File("list-results.csv");
    CTempDir::Write(list, kLineList);
    Start();
    // The answers are used in this order: the list to open, then the place for the results, which
    // is asked for inside the dialog.
    m_files.Expect(CFileNameService::OpenCase, list);
    m_files.Expect(CFileNameService::SaveResults, results);
    // The first function opens the dialog and the second works in it while it is modal, so the
    // checks after this call run once the dialog has closed.
    ui::RunModal<CLineListDlg>(
        [this] { CtrlKey(Qt::Key_O); },
        [](CLineListDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle().toStdString(), "Line List");
            QTableView* grid = dlg.Table();
            ASSERT_EQ(grid->model()->rowCount(), 5);
            // Inputs under their header cells, units in the headers.
            const int length = dlg.Model().FindColumn("length");
            // Columns are found by name, so the test does not depend on where the grid puts the
            // results.
            const int drop = dlg.Model().FindColumn("out_pressure_drop");
            ASSERT_GE(length, 0);
            ASSERT_GE(drop, 0);
            EXPECT_EQ(grid->model()->headerData(length, Qt::Horizontal).toString().toStdString(),
                      "length [m]");
            EXPECT_EQ(ui::Cell(grid, 2, length), "30");
            // Opening a list does not solve it; the result cell stays empty until Solve All.
            EXPECT_EQ(ui::Cell(grid, 2, drop), "");
            ui::Press(dlg.SolveAllButton());
            EXPECT_EQ(dlg.Status()->text().toStdString(), "5 cases, solved; 0 failed.");
            EXPECT_NE(ui::Cell(grid, 2, drop), "");
            ui::Press(dlg.SaveButton());
            EXPECT_EQ(dlg.Status()->text().toStdString(), "5 cases solved into list-results.csv.");
            // The click makes the third line current, and Load takes the current line.
            ui::ClickCell(grid, 2, length);
            ui::Press(dlg.LoadButton());
        });
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    // Question 0 was the one for opening. The suggested name is built from the list's own,
    // list.csv giving list-results.csv in the same folder.
    EXPECT_EQ(m_files.Questions()[1].suggested, results);
    // The title counts rows from 1 without the header, so grid row 2 is row 3.
    EXPECT_EQ(Title(), std::string("list.csv, row 3 - ") + kTitle);
    EXPECT_EQ(Doc()->m_dLength, 30.0);
    EXPECT_EQ(Doc()->m_nInputMode, CPipeDoc::InputVelocity);
    EXPECT_EQ(Doc()->m_dVelocity, 1.5);
    EXPECT_EQ(Calc()->GetCheck(CFlowView::IDC_MODE_VELOCITY), 1);
    // Calculate was not pressed, so loading the row has also calculated it.
    EXPECT_EQ(ui::Text(*Calc(), CFlowView::IDC_CALCULATE), "Calculation Done");

    // Row 3 against Darcy-Weisbach with Colebrook (K = 0): dp = f L/D rho V^2 / 2.
    const double rho = 998, mu = 1e-3, d = 0.05, e = 5e-5, l = 30, v = 1.5;
    // Here Re is 998 * 1.5 * 0.05 / 0.001 = 74850 and the relative roughness is 0.001. With a
    // friction factor near 0.023, L/D of 600 and rho V^2 / 2 of 1122.75 Pa, the drop is about 15.4
    // kPa.
    const double re = rho * v * d / mu;
    const double dp = ColebrookDarcy(re, e / d) * l / d * rho * v * v / 2;
    // Two percent is about 300 Pa either way, room for a friction factor found by another formula
    // than the reference.
    EXPECT_NEAR(Doc()->m_dPressureDrop, dp, 0.02 * dp);

    // The results table: five rows, each solved, row 3 as the desktop shows it.
    const std::vector<std::string> lines = Lines(CTempDir::Read(results));
    // The header and five rows, so the index into these lines is also the row number of the list.
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<std::string> head = Cells(lines[0]);
    const int status = Column(head, "status"), out = Column(head, "out_pressure_drop");
    ASSERT_GE(status, 0);
    ASSERT_GE(out, 0);
    EXPECT_EQ(head[out], "out_pressure_drop [Pa]");
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Cells(lines[i])[status], "0") << lines[i];
    double shown = 0;
    ASSERT_TRUE(CQuantityText::ParseNumber(Cells(lines[3])[out], shown));
    // The table holds the number as text, so it is compared with a relative tolerance and not
    // exactly.
    EXPECT_NEAR(shown, Doc()->m_dPressureDrop, 1e-6 * shown);

    // The list again from the File menu, on the row loaded last.
    ui::RunModal<CLineListDlg>(
        [this] { ChooseMenuItem("&File", ID_FILE_LINE_LIST); },
        [this](CLineListDlg& dlg) {
            QTableView* grid = dlg.Table();
            // The dialog opens on the row loaded before, index 2 for row 3, and not at the top.
            EXPECT_EQ(dlg.ListRow(grid->currentIndex().row()), 2);
            // The results stay with the list.
            EXPECT_NE(ui::Cell(grid, 2, dlg.Model().FindColumn("out_pressure_drop")), "");
            // Its own help topic, by key and by button.
            QTest::keyClick(grid, Qt::Key_F1);
            EXPECT_EQ(HelpContext(), 131192u);
            EXPECT_EQ(HelpTitle(), "Case Files and Line Lists");
            // Moves the help to another page first. Otherwise the topic left by F1 would make the
            // next check pass even if the button did nothing.
            m_app->WinHelp(0, HELP_INDEX);
            ui::Press(dlg.HelpButton());
            EXPECT_EQ(HelpContext(), 131192u);
            ui::Press(dlg.CloseButton());
        });
    // Close loads nothing, so the case from row 3 is still the document's.
    EXPECT_EQ(Doc()->m_dLength, 30.0);
}

TEST_F(CaseFiles, ACaseNamingAFluidOrPipeThatIsNotThereSaysWhichAndChangesNothing) {
    CopyShippedData();
    Start();
    // Each text has one name that is not in the data, in turn the fluid, the pipe and the
    // material, and the message has to contain that name.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"pipe,fluid,length,velocity\n2 in Sch 40,Unobtainium,10,1\n", "Unobtainium"},
        {"pipe,fluid,length,velocity\n7 in Sch 999,Water,10,1\n", "7 in Sch 999"},
        {"diameter,material,density,viscosity,length,velocity\n0.05,Gold,998,0.001,10,1\n", "Gold"},
    };
    for (const auto& c : cases) {
        const std::string path = m_dir.File("bad.csv");
        CTempDir::Write(path, c.text);
        // Taken anew in each pass, just before the command, so the comparison covers this refusal
        // only.
        const Snapshot before = Take();
        m_boxes.Clear();
        m_boxes.Expect(IDOK);
        m_files.Expect(CFileNameService::OpenCase, path);
        CtrlKey(Qt::Key_O);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u) << c.name;
        EXPECT_NE(m_boxes.Boxes()[0].text.find(c.name), std::string::npos)
            << m_boxes.Boxes()[0].text;
        ExpectSame(Take(), before, c.name);
        // Nothing was saved or opened before in this test, so a visible first entry could only be
        // the refused file.
        EXPECT_FALSE(Frame()->FindMenuItem(ID_FILE_RECENT_FIRST)->isVisible()) << c.name;
    }
}

} // namespace
