// The application and its main window: start-up, menu and accelerators,
// view switching, help, the About box and the one-copy rule.
#include "CalculatorFixture.h"
#include "app/AboutDlg.h"
#include "framework/widgets/HelpFile.h"
#include "framework/widgets/HelpWindow.h"
#include "framework/widgets/ViewRegistry.h"
#include "resources/DialogTemplate.h"
#include "resources/StringTable.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <unistd.h>

namespace {

// Stand-ins for the pipes (102) and fluids (103) views: forms with a field
// and a button, counting what the frame does to them.
const CDialogTemplate::Item kStandInItems[] = {
    {400, CDialogTemplate::Edit, "", 10, 10, 80, 12},
    {401, CDialogTemplate::PushButton, "Button", 10, 30, 50, 14},
};
const CDialogTemplate kPipesStandIn = {
    102, "", 362, 180, "MS Sans Serif", 8, kStandInItems, CDialogTemplate::kChild};
const CDialogTemplate kFluidsStandIn = {
    103, "", 362, 180, "MS Sans Serif", 8, kStandInItems, CDialogTemplate::kChild};

// Kept outside the views because the tests read the numbers after a view is gone: the destructor
// still adds to destroyed.
struct Counts {
    int created = 0;
    int destroyed = 0;
    int initialUpdates = 0;
    int left = 0;
};
// Globals, because the factories registered in SetUp are lambdas without captures and can reach
// nothing else. SetUp clears both, so no test sees the counts of the one before.
Counts g_pipes, g_fluids;
bool g_bFluidsReady = true;

// Counts the calls the frame makes and otherwise behaves as a plain form. One class serves both
// numbers; the Counts object passed in tells the two apart.
class CStandInView : public CFormView {
  public:
    CStandInView(int n, Counts& counts) : CFormView(n), m_counts(counts) { ++m_counts.created; }
    ~CStandInView() override { ++m_counts.destroyed; }
    // Counts first and then hands on to CFormView, whose own initial update must still run for the
    // form to work as a real one.
    void OnInitialUpdate() override {
        ++m_counts.initialUpdates;
        CFormView::OnInitialUpdate();
    }
    void OnLeaveView() override { ++m_counts.left; }
    // The pipes view, 102, is ready whatever the flag says; the flag bears on 103 alone.
    bool IsReady() const override { return GetTemplateId() != 103 || g_bFluidsReady; }

  private:
    Counts& m_counts;
};

} // namespace

class MainWindow : public CCalculatorFixture {
  protected:
    // Set in the constructor because the base SetUp runs later and must already find it. The start
    // is then made by hand at the end of SetUp here.
    MainWindow() { m_bDeferStart = true; }
    void SetUp() override {
        g_pipes = {};
        g_fluids = {};
        g_bFluidsReady = true;
        RegisterDialogTemplate(kPipesStandIn);
        RegisterDialogTemplate(kFluidsStandIn);
        CViewRegistry::Register(102, []() -> CFormView* { return new CStandInView(102, g_pipes); });
        CViewRegistry::Register(103,
                                []() -> CFormView* { return new CStandInView(103, g_fluids); });
        CCalculatorFixture::SetUp();
        Start();
    }
    void TearDown() override {
        // The base goes first, the reverse of SetUp: the templates and factories are withdrawn
        // after the program's own teardown, not under a program that may still use them.
        CCalculatorFixture::TearDown();
        CViewRegistry::Register(102, nullptr);
        CViewRegistry::Register(103, nullptr);
        UnregisterDialogTemplate(102);
        UnregisterDialogTemplate(103);
    }
    // The enabled state of drop-down items as the user sees them opened.
    bool ItemEnabled(const char* menu, int nCommand) {
        // The menu must be the drop-down that holds nCommand, and the state is read while it is
        // open. The command must exist in the menu, because the item is used without a check.
        QMenu* m = OpenMenu(menu);
        const bool enabled = Frame()->FindMenuItem(nCommand)->isEnabled();
        CloseMenu(m);
        return enabled;
    }
    // Uses EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    // Without a help window it gives ~0ul, all bits set, so that the caller's comparison with a
    // real context fails too.
    unsigned long HelpContext() {
        CHelpWindow* help = m_app->GetHelpWindow();
        EXPECT_TRUE(help && help->isVisible());
        return help ? help->CurrentContext() : ~0ul;
    }
};

TEST_F(MainWindow, IsOneWindowWithTheProgramsCaptionThatNeverClipsTheForm) {
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Dravik - Incompressible Pipe Flow");
    EXPECT_TRUE(Frame()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Frame()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_NE(Frame()->minimumSize(), Frame()->maximumSize()) << "the window can be resized";
    EXPECT_EQ(Frame()->ViewArea()->size(), View()->FormSize()) << "the client area is the form";
    // Made smaller, it stops at the size that shows the whole form.
    Frame()->resize(120, 80);
    // Resizing and layout are finished through the event queue, so the sizes are measured after
    // the pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(Frame()->ViewArea()->size(), View()->FormSize());
    // Checked besides the view area, because the area could have the right size and still be
    // partly hidden behind a smaller viewport.
    EXPECT_EQ(Frame()->ScrollArea()->viewport()->size(), View()->FormSize()) << "nothing hidden";
    // Made larger, the form keeps its layout and its background fills the window.
    Frame()->resize(Frame()->width() + 200, Frame()->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(View()->size(), Frame()->ScrollArea()->viewport()->size());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Shown(), View());
    EXPECT_EQ(View()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
}

TEST_F(MainWindow, AFormLargerThanTheScreenScrollsInsideTheWindow) {
    const QSize screen = Frame()->screen()->availableGeometry().size();
    const QSize form = View()->FormSize();
    // Twice the screen in both directions guarantees that the form cannot fit, whatever screen the
    // test runs on, so both scroll bars are needed.
    View()->SetFormSize(screen * 2);
    QApplication::processEvents();
    // The window stays on the screen, and scroll bars reach the rest.
    EXPECT_LE(Frame()->width(), screen.width());
    EXPECT_LE(Frame()->height(), screen.height());
    QScrollArea* scroll = Frame()->ScrollArea();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // The range is the height of the form less the part in sight. With a screen 600 high and a
    // viewport of 500, the form is 1200 high and the maximum 700. A smaller value would leave the
    // bottom of the form out of reach.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(),
              screen.height() * 2 - scroll->viewport()->height());
    // Back at its own size, the whole form shows without them.
    View()->SetFormSize(form);
    QApplication::processEvents();
    EXPECT_EQ(scroll->viewport()->size(), form);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
}

TEST_F(MainWindow, MenuHasItsItemsInOrder) {
    // Joining the texts checks names, order and access keys in one comparison. The ten marked
    // letters all differ, which is why Line is marked at its i while Fluids has the l.
    QStringList bar;
    for (QAction* a : Frame()->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar.join('|').toStdString(),
              "&File|&Edit|&Options|&Graphs|L&ine|&Kfactor|&Calculator|&Pipes|F&luids|&Help");
    // These are looked up by command number, so this part checks that each exists with its exact
    // text but not its place in the menu. The part after the tab is the shortcut shown at the
    // right.
    const struct {
        int id;
        const char* text;
    } items[] = {{ID_FILE_REPORT, "&Report"},
                 {ID_APP_EXIT, "E&xit"},
                 {ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
                 {ID_EDIT_COPY, "&Copy\tCtrl+C"},
                 {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
                 {ID_EDIT_COPYRESULTS, "Copy &Results\tCtrl+Shift+C"},
                 {ID_FLUIDS_EDITOR, "&Fluids Editor"},
                 {ID_OPTIONS_TESTSTATE, "&Test State"},
                 {ID_OPTIONS_AVGFANNING, "&Avg fanning"},
                 {ID_OPTIONS_DISABLEJST, "Disable JST"},
                 {ID_OPTIONS_NOJSTERROR, "No JST Error"},
                 {ID_GRAPHS_SYSTEMCURVE, "&System Curve...\tF7"},
                 {ID_GRAPHS_MOODYCHART, "&Moody Chart...\tF8"},
                 {ID_LINE_WINDOW, "&Line Window...\tF9"},
                 {ID_LINE_OPEN, "&Open Line File..."},
                 {ID_HELP_INDEX, "&Index"},
                 {ID_HELP_USING, "&Using Help"},
                 {ID_HELP_AUTHORSNOTE, "Author's &Note"},
                 {ID_APP_ABOUT, "&About Dravik..."}};
    for (const auto& i : items) {
        QAction* a = Frame()->FindMenuItem(i.id);
        ASSERT_NE(a, nullptr) << i.id;
        EXPECT_EQ(a->text().toStdString(), i.text);
    }
}

// Two conditions are tested apart: the calculator must be the view shown, and it must have
// results. The last step has results but shows the pipes view, and the item is grey again.
TEST_F(MainWindow, ReportIsGreyUntilTheCalculatorHasResults) {
    EXPECT_FALSE(ItemEnabled("&File", ID_FILE_REPORT));
    EXPECT_TRUE(ItemEnabled("&File", ID_APP_EXIT));
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_FALSE(ItemEnabled("&File", ID_FILE_REPORT));
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    Calculate();
    EXPECT_TRUE(ItemEnabled("&File", ID_FILE_REPORT));
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_FALSE(ItemEnabled("&File", ID_FILE_REPORT));
}

TEST_F(MainWindow, CalculatorCommandsAreGreyWhileAnotherViewIsShown) {
    for (int id : {ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_TRUE(ItemEnabled("&Edit", id)) << id;
    EXPECT_FALSE(ItemEnabled("&Edit", ID_FLUIDS_EDITOR)) << "only the fluids view takes it";

    ChooseBarCommand(ID_VIEW_PIPES);
    ASSERT_EQ(Shown()->GetTemplateId(), 102);
    for (int id : {ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FLUIDS_EDITOR})
        EXPECT_FALSE(ItemEnabled("&Edit", id)) << id;
    for (int id : {ID_OPTIONS_TESTSTATE, ID_OPTIONS_AVGFANNING, ID_OPTIONS_DISABLEJST,
                   ID_OPTIONS_NOJSTERROR}) {
        EXPECT_FALSE(ItemEnabled("&Options", id)) << id;
        EXPECT_FALSE(Frame()->FindMenuItem(id)->isChecked()) << "no check mark on a grey item";
    }
    for (int id : {ID_HELP_INDEX, ID_HELP_USING, ID_HELP_AUTHORSNOTE, ID_APP_ABOUT})
        EXPECT_TRUE(ItemEnabled("&Help", id)) << id;
    // Items on the bar are never grey; "&Kfactor" simply finds no taker.
    EXPECT_TRUE(Frame()->FindMenuItem(ID_KFACTOR)->isEnabled());
    CCmdUI ui(ID_KFACTOR);
    // RouteUpdate returns false when nobody answers for the command. The item stays enabled all
    // the same, so choosing it below must simply do nothing and, above all, open no dialog.
    EXPECT_FALSE(Frame()->RouteUpdate(ui));
    ChooseBarCommand(ID_KFACTOR);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The clipboard keys reach nobody either.
    QGuiApplication::clipboard()->setText(QStringLiteral("55"));
    QLineEdit* standInEdit = Shown()->GetEdit(400);
    // The click gives the field the focus. A QLineEdit pastes on Ctrl+V by itself, so if the key
    // got through to it, the field would hold "55".
    QTest::mouseClick(standInEdit, Qt::LeftButton);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(standInEdit->text().toStdString(), "");

    ChooseBarCommand(ID_VIEW_CALCULATOR);
    ASSERT_EQ(Shown(), View());
    for (int id : {ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_TRUE(ItemEnabled("&Edit", id)) << id;
    EXPECT_TRUE(ItemEnabled("&Options", ID_OPTIONS_DISABLEJST));
}

TEST_F(MainWindow, ViewsAreCreatedOnceThenHiddenAndShown) {
    CFormView* calculator = View();
    ChooseBarCommand(ID_VIEW_PIPES);
    CFormView* pipes = Shown();
    // Creation and the first update are counted separately, since the view must be set up exactly
    // once and not again each time it is shown.
    EXPECT_EQ(g_pipes.created, 1);
    EXPECT_EQ(g_pipes.initialUpdates, 1);
    // The shown view carries the pane number AFX_IDW_PANE_FIRST and a hidden one its template
    // number, so the two numbers are exchanged at each switch.
    EXPECT_EQ(pipes->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(calculator->GetDlgCtrlID(), 101) << "a hidden view carries its own number";
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_EQ(Frame()->FindView(101), calculator);
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_EQ(g_pipes.created, 1) << "choosing Pipes twice does nothing";
    EXPECT_EQ(g_pipes.left, 0);

    // A field's contents last through the switching.
    QTest::keyClicks(pipes->GetEdit(400), "kept");
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    EXPECT_EQ(Shown(), calculator);
    EXPECT_EQ(pipes->GetDlgCtrlID(), 102);
    EXPECT_EQ(g_pipes.left, 1);
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_EQ(Shown(), pipes);
    EXPECT_EQ(pipes->GetDlgItemText(400), "kept");
    EXPECT_EQ(g_pipes.created, 1);
    EXPECT_EQ(g_pipes.destroyed, 0);
}

// A view that is not ready is destroyed at once and not kept, so that the next choice makes a new
// one: created goes from 1 to 2. The calculator must keep the pane number through the failed
// attempt.
TEST_F(MainWindow, FluidsViewThatCannotLoadIsDroppedAndTriedAgain) {
    g_bFluidsReady = false;
    ChooseBarCommand(ID_VIEW_FLUIDS);
    EXPECT_EQ(Shown(), View()) << "the old view stays";
    EXPECT_EQ(g_fluids.created, 1);
    EXPECT_EQ(g_fluids.destroyed, 1);
    EXPECT_EQ(View()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    g_bFluidsReady = true;
    ChooseBarCommand(ID_VIEW_FLUIDS);
    EXPECT_EQ(Shown()->GetTemplateId(), 103);
    EXPECT_EQ(g_fluids.created, 2);
    // Fluids -> Fluids does not commit; leaving for another view does.
    ChooseBarCommand(ID_VIEW_FLUIDS);
    // Choosing the shown view again must not count as leaving it. After that there are two real
    // departures, one to the pipes and one to the calculator, which make left 1 and then 2.
    EXPECT_EQ(g_fluids.left, 0);
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_EQ(g_fluids.left, 1);
    ChooseBarCommand(ID_VIEW_FLUIDS);
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    EXPECT_EQ(g_fluids.left, 2);
}

TEST_F(MainWindow, LeavingAFieldForAnotherViewStillTransfersIt) {
    // Type, unlike TypeAndLeave, ends with the focus still in the field. The value can therefore
    // reach the document only through the change of view.
    Type(CFlowView::IDC_LENGTH, "33");
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 33.0);
}

TEST_F(MainWindow, HelpMenuOpensContentsHelpOnHelpAndTheAuthorsNote) {
    ChooseMenuItem("&Help", ID_HELP_INDEX);
    EXPECT_EQ(HelpContext(), CHelpFile::kContents);
    ActivateFrame();
    ChooseMenuItem("&Help", ID_HELP_USING);
    EXPECT_EQ(HelpContext(), CHelpFile::kHelpOnHelp);
    ActivateFrame();
    ChooseMenuItem("&Help", ID_HELP_AUTHORSNOTE);
    // The same context number is looked up in the built help file by HelpAndVersionTest.cpp, so
    // the menu command, the help file and both tests must change together.
    EXPECT_EQ(HelpContext(), 98319u);
    EXPECT_EQ(m_app->GetHelpWindow()->CurrentTitle(), "Author's Note");
}

TEST_F(MainWindow, AboutBoxReadsTheVersionFromTheRunningExecutable) {
    // This test program carries no version record of its own.
    std::string version, caption, text;
    // The handler is set up before the menu is chosen, because the box is modal and holds
    // ChooseMenuItem until it closes. It copies the texts out while the dialog exists and then
    // presses Return on button 1, without which the test would not go on.
    ui::WhenModal([&](QWidget* modal) {
        auto* dlg = dynamic_cast<CAboutDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle().toStdString();
        version = dlg->GetDlgItemText(1014);
        QTest::keyClick(dlg->GetButton(1), Qt::Key_Return);
    });
    ChooseMenuItem("&Help", ID_APP_ABOUT);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(caption, "About Dravik");
    EXPECT_EQ(version, "Unknown");
    EXPECT_EQ(g_strExePath, std::filesystem::canonical("/proc/self/exe").string());

    ASSERT_FALSE(DravikExecutable().empty());
    // The real executable does carry a record, so this shows the same lookup succeeding. The
    // version is also written in HelpAndVersionTest.cpp, and a new one has to be entered in both.
    EXPECT_EQ(CAboutDlg::VersionOf(DravikExecutable()), "1.02.01");
    EXPECT_EQ(CAboutDlg::VersionOf(""), "Unknown");
    EXPECT_EQ(CAboutDlg::VersionOf(m_dir.File("missing.exe")), "Unknown");
}

TEST_F(MainWindow, SettingsLiveInTheWorkingFolderAndHelpBesideTheProgram) {
    // The temporary folder is made canonical because its path may lead through a symbolic link,
    // while the program reports the resolved working folder.
    EXPECT_EQ(CSettings::Path(),
              (std::filesystem::canonical(m_dir.Path()) / "DRAVIK.INI").string());
    // The fixture points help at the built file; the program's own choice is
    // its real path with ".HLP", wherever it was started from.
    CPipeFlowApp other(false);
    EXPECT_EQ(CHelpFile::HelpPathFor(g_strExePath),
              std::filesystem::canonical("/proc/self/exe").string() + ".HLP");
}

TEST_F(MainWindow, ClosingTheWindowWritesTheSettings) {
    TypeAndLeave(CFlowView::IDC_LENGTH, "42");
    Frame()->close();
    EXPECT_FALSE(Frame()->isVisible());
    Stop();
    // The settings are read after Stop, once the program has ended. The comma after 42 closes the
    // value, so 420 or 42.5 in the same place would not match.
    EXPECT_NE(Settings().find("VALUES=0.01,0.01,0,0,42,"), std::string::npos) << Settings();
    EXPECT_NE(Settings().find("UNITS=0,0,0,0,0,0,0,0,0,1,3"), std::string::npos);
}

// ---- the real program, as processes ----

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(m_work.isValid());
        m_exe = QString::fromStdString(CAppFixture::DravikExecutable());
        ASSERT_TRUE(QFile::exists(m_exe)) << m_exe.toStdString();
    }
    void TearDown() override {
        // Also cleans up after a test that stopped at a failed assertion. Each copy still running
        // is asked to end and gets five seconds to do so, then it is killed, so that none lives on
        // in a folder about to be removed.
        for (QProcess* p : {&m_first, &m_second})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
    }
    // The private XDG_RUNTIME_DIR keeps the lock apart from a copy the developer may have running,
    // and the offscreen platform needs no display. The rest of the environment is passed on
    // unchanged.
    void Prepare(QProcess& p, const QTemporaryDir& work) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
    }
    void Prepare(QProcess& p) { Prepare(p, m_work); }
    // Must follow the program's own naming of the lock: for user 1000 it is "dravik-1000.lock". If
    // the two differ, the test waits in vain and fails.
    QString LockFile() const {
        return m_runtime.path() + QStringLiteral("/dravik-%1.lock").arg(::getuid());
    }

    QTemporaryDir m_runtime; // 0700, as a runtime folder must be
    QTemporaryDir m_work;
    QTemporaryDir m_otherWork;
    QString m_exe;
    // Declared after the folders and so destroyed before them: the processes are gone when the
    // folders are deleted.
    QProcess m_first, m_second;
};

TEST_F(Program, ASecondCopyEndsAtOnceWithoutAWord) {
    Prepare(m_first);
    m_first.start(m_exe, {});
    ASSERT_TRUE(m_first.waitForStarted(10000));
    // The first copy holds the lock once it has written its process number there.
    const QByteArray pid = QByteArray::number(m_first.processId()) + '\n';
    bool locked = false;
    // Waits up to 200 times 50 ms, ten seconds in all. The whole content is compared, so a lock
    // file that exists but is still empty or half written does not count.
    for (int i = 0; i < 200 && !locked; ++i) {
        QTest::qWait(50);
        QFile f(LockFile());
        locked = f.open(QIODevice::ReadOnly) && f.readAll() == pid;
    }
    ASSERT_TRUE(locked) << "the first copy never took the lock";
    ASSERT_EQ(m_first.state(), QProcess::Running);

    // Started in a folder of its own, which a first start would fill.
    Prepare(m_second, m_otherWork);
    m_second.start(m_exe, {});
    // A copy that stopped to show a message would wait for an answer and run into this time limit.
    // The exit status is checked before the code because the code means nothing after a crash.
    ASSERT_TRUE(m_second.waitForFinished(10000));
    EXPECT_EQ(m_second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_second.exitCode(), 0);
    EXPECT_EQ(m_first.state(), QProcess::Running) << "the first copy goes on";
    EXPECT_TRUE(
        QDir(m_otherWork.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << "the second copy wrote no settings and copied nothing";
}

TEST_F(Program, AFirstStartCopiesTheShippedSettingsAndFluids) {
    // The program in the build tree takes them from the build's data folder.
    const QString data =
        QString::fromStdString(CAppFixture::BinaryDir()) + QStringLiteral("/data/");
    Prepare(m_first);
    m_first.start(m_exe, {});
    ASSERT_TRUE(m_first.waitForStarted(10000));
    const QString ini = m_work.filePath(QStringLiteral("DRAVIK.INI"));
    const QString dat = m_work.filePath(QStringLiteral("DVFLUDB0.DAT"));
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray shippedIni = read(data + QStringLiteral("DRAVIK.INI"));
    const QByteArray shippedDat = read(data + QStringLiteral("DVFLUDB0.DAT"));
    // The helper gives an empty array for a file it cannot open. Without these two checks, a
    // missing shipped file would equal a missing copy and the test would pass with nothing copied.
    ASSERT_FALSE(shippedIni.isEmpty());
    ASSERT_FALSE(shippedDat.isEmpty());
    bool seeded = false;
    for (int i = 0; i < 200 && !seeded; ++i) {
        QTest::qWait(50);
        // Compares the full contents on each round, so a copy still being written is not taken for
        // a finished one.
        seeded = read(ini) == shippedIni && read(dat) == shippedDat;
    }
    EXPECT_TRUE(seeded) << "the working folder did not get the shipped settings and database";
}

class LongFolder : public CCalculatorFixture {
  protected:
    // The start is deferred because the working folder must be changed first; StartIn does both.
    LongFolder() { m_bDeferStart = true; }
    // Makes a folder whose absolute path has exactly nLength characters and
    // starts the program in it.
    void StartIn(std::size_t nLength) {
        std::filesystem::path deep = std::filesystem::canonical(m_dir.Path());
        // Leaves room for at least a slash and two characters, so the loop has something to add.
        // The base path is canonical because the length is counted on the resolved path.
        ASSERT_LT(deep.string().size() + 2, nLength);
        while (deep.string().size() + 1 < nLength) {
            const std::size_t room = nLength - deep.string().size() - 1;
            // Names are cut to about 200 characters because file systems commonly limit a single
            // name to 255. The second condition avoids ending one short: with 201 left, taking 200
            // would leave room for a slash but no name, so 201 are taken. For 300 from a base of
            // 20, the names are 200 and 78 long.
            deep /= std::string(room > 200 && room - 200 >= 2 ? 200 : room, 'd');
        }
        ASSERT_EQ(deep.string().size(), nLength);
        std::filesystem::create_directories(deep);
        std::filesystem::current_path(deep);
        Start();
    }
};

TEST_F(LongFolder, TooLongAWorkingFolderIsReportedAndTheBareNameUsed) {
    // The folder is read (at most 256 characters), but with "/" and
    // "DRAVIK.INI" the settings path would pass 260.
    const struct {
        std::size_t length;
        const char* message;
    } rows[] = {
        {250, "Current Directory Path Name too long.\nPlease report this."},
        {256, "Current Directory Path Name too long.\nPlease report this."},
        {257, "ERROR: Could not get current directory.\nPlease report this."},
        {300, "ERROR: Could not get current directory.\nPlease report this."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        // Announced before StartIn because the message appears during the start itself.
        m_boxes.Expect(IDOK);
        StartIn(row.length);
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_EQ(m_boxes.Texts()[0], row.message);
        EXPECT_EQ(CSettings::Path(), "DRAVIK.INI");
        EXPECT_EQ(g_strExePath, std::filesystem::canonical("/proc/self/exe").string())
            << "the program still knows where it is";
        EXPECT_TRUE(Frame()->isVisible()) << "and starts all the same";
        Stop();
        // Each round expects exactly one message, so the list is emptied. The working folder goes
        // back to the short one before the next deep folder is made.
        m_boxes.Clear();
        std::filesystem::current_path(m_dir.Path());
    }
}

TEST_F(LongFolder, AFolderJustShortEnoughHoldsTheSettings) {
    // The other side of the limit: 249 + 11 is exactly 260, which still fits, so there is no
    // message and the full path is used.
    StartIn(249);
    EXPECT_TRUE(m_boxes.Texts().empty());
    EXPECT_EQ(CSettings::Path().size(), 260u);
    EXPECT_EQ(CSettings::Path(), std::filesystem::current_path().string() + "/DRAVIK.INI");
}
