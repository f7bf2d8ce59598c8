/*
 * Ties the segment table, form, results, chart and the pump and sizing pages to one sheet held by
 * the segment model. An edit is made on a copy of the sheet or through the model, whose changed
 * callback solves the line, refreshes the visible page and sets the title. Whether the line counts
 * as changed is read from the undo stack's index, compared with m_nCleanIndex. Reports start from
 * a fresh solve and are then printed or written. The callbacks are set before the first Reset()
 * and taken off in the destructor, because they use the window's members.
 */
#include "line/ui/LineWnd.h"

#include "batch/CaseSolver.h"
#include "batch/QuantityText.h"
#include "casefile/CaseFile.h"
#include "casefile/FileNameService.h"
#include "framework/MessageBoxService.h"
#include "line/ui/ConduitDelegate.h"
#include "line/ui/FittingsDlg.h"
#include "line/ui/LineForm.h"
#include "line/ui/LineReportOut.h"
#include "line/ui/LineRunner.h"
#include "line/ui/ProfileChart.h"
#include "line/ui/PumpPage.h"
#include "line/ui/ResultModel.h"
#include "line/ui/SegmentModel.h"
#include "line/ui/SizingPage.h"
#include "report/ReportDialogs.h"
#include "report/ReportWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

namespace {

// Binary mode leaves line ends as they are in the file, which the sheet needs to write them back.
// An empty file is no error here: it gives "" with no message, and CLineSheet::Read() refuses it.
std::string ReadFile(const std::string& path, std::string& message) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = "it cannot be read";
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

CLineWnd::CLineWnd(const CFlowCase& start, const std::string& settingsPath,
                   const std::string& exePath, QWidget* parent)
    : QMainWindow(parent), m_pSolver(std::make_unique<CCaseSolver>()),
      m_pSegments(new CSegmentModel(this)), m_pResults(new CResultModel(this)) {
    setObjectName(QStringLiteral("LineWindow"));
    // Closing the window only hides it; the object, its sheet and its undo stack stay until the
    // owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A catalogue that fails to load does not stop the window from being built; the reason goes to
    // the status bar.
    const std::string message = m_pSolver->Load(settingsPath);
    if (!message.empty())
        statusBar()->showMessage(
            QString::fromStdString("The catalogue cannot be read: " + message));
    // The runner keeps a reference to the solver, so the solver must exist first and outlive it. A
    // library message replaces a catalogue message shown just before.
    m_pRunner = std::make_unique<CLineRunner>(*m_pSolver, settingsPath, exePath);
    if (!m_pRunner->LibraryMessage().empty())
        statusBar()->showMessage(QString::fromStdString(m_pRunner->LibraryMessage()));
    m_pSegments->SetSolver(m_pSolver.get());
    // Neither the constructor nor OpenFile() calls Solve() after Reset(), so the results for a
    // line that has just come in hang on this callback. It uses the form, results, chart and
    // total, which BuildLinePage() has to create before the first Reset().
    m_pSegments->SetChanged([this] {
        Solve();
        UpdatePage();
        UpdateTitle();
    });
    m_pSegments->SetRefused([this](const std::string& why) {
        statusBar()->showMessage(QString::fromStdString("Not taken: " + why), 8000);
    });
    m_pPages = new QTabWidget(this);
    m_pPages->setObjectName(QStringLiteral("pages"));
    setCentralWidget(m_pPages);
    BuildLinePage();
    // Both pages work through the window's runner and so share its line solver and library.
    m_pPump = new CPumpPage(*m_pRunner, m_pPages);
    m_pPages->addTab(m_pPump, QStringLiteral("&Pump"));
    m_pSizing = new CSizingPage(*m_pRunner, m_pPages);
    // A chosen pipe replaces whatever described the conduit, so the diameter and the other shape
    // cells are cleared with it. Blank text adds no columns, so a file without them keeps its
    // header. All the changes go to the model in a single Edit().
    m_pSizing->SetApply([this](int segment, const std::string& pipe) {
        CLineSheet after = m_pSegments->Sheet();
        after.SetCell(segment, "pipe", pipe);
        after.SetCell(segment, "diameter", "");
        for (const char* shape : {"duct", "annulus", "part_full", "trough", "hydraulic_diameter",
                                  "flow_area", "conduit_name"})
            after.SetCell(segment, shape, "");
        m_pSegments->Edit(after, QStringLiteral("Size segment %1").arg(segment + 1));
    });
    m_pPages->addTab(m_pSizing, QStringLiteral("&Sizing"));
    // A page that was hidden while the line changed gets the current sheet when it comes to the
    // front.
    connect(m_pPages, &QTabWidget::currentChanged, this, [this] { UpdatePage(); });
    BuildActions();
    m_pSegments->Reset(CLineSheet::FromCase(start));
    // 0 is the index of an undo stack with no command done, so the title shows no mark for a new
    // line.
    m_nCleanIndex = 0;
    FitColumns();
    resize(1180, 760);
    UpdateTitle();
}

CLineWnd::~CLineWnd() {
    // The models are children, destroyed after this class's part of the
    // window: nothing of theirs may call back into it then.
    disconnect(&m_pSegments->UndoStack(), nullptr, this, nullptr);
    // The callbacks capture this and reach the runner, a member that is gone by the time the base
    // class deletes its children, the models among them.
    m_pSegments->SetChanged(nullptr);
    m_pSegments->SetRefused(nullptr);
}

const std::string& CLineWnd::LibraryMessage() const {
    return m_pRunner->LibraryMessage();
}

const SLineShown& CLineWnd::Shown() const {
    return m_pResults->Shown();
}

void CLineWnd::BuildLinePage() {
    auto* page = new QWidget(m_pPages);
    auto* v = new QVBoxLayout(page);
    m_pForm = new CLineForm(page);
    QStringList fluids;
    // Counting starts at 1, so entry 0 of the solver's list is not offered; the pipe list below
    // does the same.
    for (int i = 1; i < m_pSolver->FluidCount(); ++i)
        fluids << QString::fromStdString(m_pSolver->FluidName(i));
    m_pForm->SetFluidNames(fluids);
    m_pForm->SetEdited([this](const std::string& c, const std::string& t) { OnLineValue(c, t); });
    m_pForm->SetGivenChanged([this](const std::string& c, const std::string& t) { OnGiven(c, t); });
    v->addWidget(m_pForm);

    QStringList pipes;
    for (int i = 1; i < m_pSolver->PipeCount(); ++i)
        pipes << QString::fromStdString(m_pSolver->PipeName(i));
    m_pSegmentTable = new QTableView(page);
    m_pSegmentTable->setObjectName(QStringLiteral("segments"));
    m_pSegmentTable->setModel(m_pSegments);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted.
    m_pSegmentTable->setItemDelegateForColumn(CSegmentModel::ColConduit,
                                              new CConduitDelegate(pipes, m_pSegmentTable));
    // Double click is left out of the triggers because the handler below decides what it does;
    // with it in, a fittings cell would also open an editor in place.
    m_pSegmentTable->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    // The row commands act on one current row, which single selection matches.
    m_pSegmentTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pSegmentTable->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pSegmentTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pSegmentTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pSegmentTable->horizontalHeader()->setStretchLastSection(true);
    connect(m_pSegmentTable->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& at) { OnUnitMenu(at); });
    // A double click edits the cell in place, or on a fittings cell opens
    // the fittings' own editor.
    connect(m_pSegmentTable, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == CSegmentModel::ColFittings)
            OnFittings();
        else
            m_pSegmentTable->edit(i);
    });
    connect(m_pSegmentTable, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& at) { OnRowMenu(at); });

    m_pResultTable = new QTableView(page);
    m_pResultTable->setObjectName(QStringLiteral("results"));
    m_pResultTable->setModel(m_pResults);
    m_pResultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pResultTable->horizontalHeader()->setStretchLastSection(true);
    // A warned row is marked in its row header; the header is wide enough
    // for the mark from the start, so that the table does not shift as a
    // warning comes and goes.
    m_pResultTable->verticalHeader()->setMinimumWidth(
        m_pResultTable->verticalHeader()->fontMetrics().horizontalAdvance(
            QStringLiteral("\u26a0 Total")) +
        16);
    // Widths from the first rows and the headers, measured when a line
    // comes in (FitColumns), not on every edit: measuring text is most of
    // what an edit would cost.
    m_pResultTable->horizontalHeader()->setResizeContentsPrecision(8);
    m_pSegmentTable->horizontalHeader()->setResizeContentsPrecision(8);

    m_pTotal = new QLabel(page);
    m_pTotal->setObjectName(QStringLiteral("total"));
    m_pTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pTotal->setWordWrap(true);

    m_pChart = new CProfileChart(page);
    m_pChart->setObjectName(QStringLiteral("profile"));

    // The segments over their results, each the window's full width, and
    // the profile below.
    auto* split = new QSplitter(Qt::Vertical, page);
    split->addWidget(m_pSegmentTable);
    split->addWidget(m_pResultTable);
    split->addWidget(m_pChart);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 2);
    split->setSizes({170, 170, 300});
    // The splitter takes the spare height, and the form and the total line keep what they need.
    v->addWidget(split, 1);
    v->addWidget(m_pTotal);
    m_pPages->addTab(page, QStringLiteral("&Line"));
}

void CLineWnd::BuildActions() {
    // Makes an action, puts it in the menu and also adds it to the window itself. The object name
    // matters: Action() finds the action by it, and OnRowMenu() asks for several of these names.
    auto add = [this](QMenu* menu, const char* name, const char* text, QKeySequence key, auto fn) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromUtf8(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, fn);
        menu->addAction(a);
        addAction(a);
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, "open", "&Open Line...", QKeySequence::Open, [this] { OnOpen(); });
    add(file, "save", "&Save Line", QKeySequence::Save, [this] { OnSave(); });
    add(file, "saveAs", "Save Line &As...", QKeySequence(), [this] { OnSaveAs(); });
    file->addSeparator();
    add(file, "printReport", "&Print Report...", QKeySequence::Print, [this] { OnPrintReport(); });
    add(file, "pdfReport", "Save Report as P&DF...", QKeySequence(), [this] { OnSaveReportPdf(); });
    add(file, "htmlReport", "Save Report as &HTML...", QKeySequence(),
        [this] { OnSaveReportHtml(); });
    file->addSeparator();
    add(file, "close", "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // The stack makes these two actions itself, which keeps them enabled or disabled as there is
    // something to undo or redo.
    QAction* undo = m_pSegments->UndoStack().createUndoAction(this, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_pSegments->UndoStack().createRedoAction(this, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    // The new segment goes below the current one, or at the end when no row is current. The second
    // rowCount() is read after the insert: with three rows before, AddRow(3) makes four and
    // Select(3) picks the new one.
    QAction* rowAdd = add(edit, "addSegment", "&Add Segment", QKeySequence(Qt::Key_Insert), [this] {
        const int row = CurrentRow();
        m_pSegments->AddRow(row < 0 ? m_pSegments->rowCount() : row + 1);
        Select(row < 0 ? m_pSegments->rowCount() - 1 : row + 1);
    });
    QAction* rowDup = add(edit, "duplicateSegment", "&Duplicate Segment",
                          QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
                              const int row = CurrentRow();
                              m_pSegments->DuplicateRow(row);
                              Select(row + 1);
                          });
    QAction* rowDel = add(edit, "removeSegment", "&Remove Segment",
                          QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
                              const int row = CurrentRow();
                              m_pSegments->RemoveRow(row);
                              // After a removal the same index is the segment that followed. If
                              // the last of three rows went, two remain and min(2, 1) selects row
                              // 1; with no rows left the index is -1 and Select() does nothing.
                              Select(std::min(row, m_pSegments->rowCount() - 1));
                          });
    QAction* up = add(edit, "moveUp", "Move &Up", QKeySequence(Qt::ALT | Qt::Key_Up), [this] {
        const int row = CurrentRow();
        // This rejects both the first row and -1, the value for no current row.
        if (row > 0) {
            m_pSegments->MoveRow(row, row - 1);
            Select(row - 1);
        }
    });
    QAction* down =
        add(edit, "moveDown", "Move Do&wn", QKeySequence(Qt::ALT | Qt::Key_Down), [this] {
            const int row = CurrentRow();
            // The last row has no place below it: with three rows, row 2 fails because 3 < 3 is
            // false.
            if (row >= 0 && row + 1 < m_pSegments->rowCount()) {
                m_pSegments->MoveRow(row, row + 1);
                Select(row + 1);
            }
        });
    edit->addSeparator();
    QAction* fittings = add(edit, "editFittings", "&Fittings...",
                            QKeySequence(Qt::CTRL | Qt::Key_F), [this] { OnFittings(); });
    QToolBar* bar = addToolBar(QStringLiteral("Segments"));
    bar->setObjectName(QStringLiteral("segmentsBar"));
    for (QAction* a : {undo, redo})
        bar->addAction(a);
    bar->addSeparator();
    for (QAction* a : {rowAdd, rowDup, rowDel, up, down, fittings})
        bar->addAction(a);
    // Undo, redo and new edits all move the index, so the mark for unsaved changes follows each of
    // them.
    connect(&m_pSegments->UndoStack(), &QUndoStack::indexChanged, this, [this] { UpdateTitle(); });
}

// Looks through the window's children by object name, and gives null when no action has that name.
QAction* CLineWnd::Action(const char* name) const {
    return findChild<QAction*>(QString::fromUtf8(name));
}

int CLineWnd::CurrentRow() const {
    const QModelIndex i = m_pSegmentTable->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Keeps the current column while changing the row. Without a current cell the column is -1, which
// max() turns into 0. Rows out of range are ignored, so callers may pass an index worked out from
// the row count.
void CLineWnd::Select(int row) {
    if (row < 0 || row >= m_pSegments->rowCount())
        return;
    const int column = std::max(0, m_pSegmentTable->currentIndex().column());
    m_pSegmentTable->setCurrentIndex(m_pSegments->index(row, column));
}

// One result goes to the table, the chart and the total line, so that they cannot show different
// solves. The form is refreshed from the sheet even when the line is not solved.
void CLineWnd::Solve() {
    ++m_nSolves;
    const SLineShown shown = m_pRunner->Solve(m_pSegments->Sheet());
    m_pResults->SetShown(shown);
    const QString tag = QString::fromStdString(m_pSegments->Sheet().LineValue("line"));
    m_pChart->SetShown(shown, QStringLiteral("Absolute pressure along line %1").arg(tag));
    m_pForm->ShowSheet(m_pSegments->Sheet());
    // The values go into one arg() call, which replaces the markers in a single pass, so a tag
    // that itself contains "%2" is shown as it is. Number() gets the SI size of the unit shown:
    // 1e-3 m3/s for L/s and 1e3 Pa for kPa. Of the warnings only the first has room here.
    if (shown.Solved())
        m_pTotal->setText(
            QStringLiteral("Line %1: flow %2 L/s, pressure drop %3 kPa, outlet %4 kPa abs%5")
                .arg(tag, CResultModel::Number(shown.dVolumeFlow, 1e-3),
                     CResultModel::Number(shown.dDrop, 1e3),
                     CResultModel::Number(shown.dOutlet, 1e3),
                     shown.astrWarnings.empty()
                         ? QString()
                         : QStringLiteral("  \u26a0 %1")
                               .arg(QString::fromStdString(shown.astrWarnings.front()))));
    else
        m_pTotal->setText(QStringLiteral("Line %1 not solved: %2")
                              .arg(tag, QString::fromStdString(shown.strMessage)));
}

void CLineWnd::FitColumns() {
    m_pSegmentTable->resizeColumnsToContents();
    m_pResultTable->resizeColumnsToContents();
    // Room for the numbers of a larger line than the first one shown.
    for (int c = 0; c < m_pResults->columnCount(); ++c)
        m_pResultTable->setColumnWidth(c, std::max(m_pResultTable->columnWidth(c),
                                                   m_pResultTable->fontMetrics().horizontalAdvance(
                                                       QStringLiteral("-0.00000e+00")) +
                                                       12));
}

// Only the page in front is given the sheet, so an edit does not pay for work on a hidden one. The
// Line page needs nothing here, as Solve() has already filled it.
void CLineWnd::UpdatePage() {
    if (m_pPump && m_pPages->currentWidget() == m_pPump)
        m_pPump->SetSheet(m_pSegments->Sheet());
    else if (m_pSizing && m_pPages->currentWidget() == m_pSizing)
        m_pSizing->SetSheet(m_pSegments->Sheet());
}

void CLineWnd::UpdateTitle() {
    const std::string name = m_strPath.empty() ? "Untitled" : CCaseFile::FileName(m_strPath);
    // If the line was saved at index 3, an edit makes it 4 and shows the mark, and undoing that
    // edit brings back 3 and removes it.
    const bool changed = m_pSegments->UndoStack().index() != m_nCleanIndex;
    setWindowTitle(QString::fromStdString("Line " + m_pSegments->Sheet().LineValue("line") + " - " +
                                          name + (changed ? " *" : "")));
}

// Works on a copy and hands the whole sheet to the model, so a value and the cells it displaces
// change together.
void CLineWnd::OnLineValue(const std::string& column, const std::string& text) {
    CLineSheet after = m_pSegments->Sheet();
    // A value the file had no column for comes in the calculator's usual
    // unit, which the form then names beside it.
    static const char* const kUnits[][2] = {
        {"density", "kg/m3"}, {"viscosity", "cP"}, {"temperature", "degC"}, {"pressure", "bar"}};
    // This has to come before SetLineValue(), which would add a missing column without a unit. If
    // the column exists its unit is kept, and the text counts as being in that unit.
    for (const auto& u : kUnits)
        if (column == u[0] && !text.empty())
            after.AddColumn(u[0], u[1]);
    after.SetLineValue(column, text);
    // A fluid record and the user's density and viscosity exclude each other.
    if (column == "fluid" && !text.empty()) {
        // Only a value that is filled in displaces the other kind: clearing the fluid leaves
        // density and viscosity as they are.
        after.SetLineValue("density", "");
        after.SetLineValue("viscosity", "");
    } else if ((column == "density" || column == "viscosity") && !text.empty()) {
        after.SetLineValue("fluid", "");
    }
    m_pSegments->Edit(after, QStringLiteral("Edit %1").arg(QString::fromStdString(column)));
}

// Of volume flow, mass flow and outlet pressure one at most is left. Giving a mass flow of 2
// writes "2" in mass_flow and blanks the other two; these blanks add no columns, while the chosen
// column is added with its unit even if text is empty.
void CLineWnd::OnGiven(const std::string& column, const std::string& text) {
    CLineSheet after = m_pSegments->Sheet();
    static const char* const kUnits[][2] = {
        {"volume_flow", "L/s"}, {"mass_flow", "kg/s"}, {"outlet_pressure", "bar"}};
    for (const auto& u : kUnits) {
        if (column == u[0])
            after.AddColumn(u[0], u[1]);
        after.SetLineValue(u[0], column == u[0] ? text : std::string());
    }
    m_pSegments->Edit(after, QStringLiteral("Given %1").arg(QString::fromStdString(column)));
}

void CLineWnd::OnFittings() {
    // With no current row the first segment is edited.
    const int row = CurrentRow() < 0 ? 0 : CurrentRow();
    if (row >= m_pSegments->rowCount())
        return;
    const std::string label = m_pSegments->Sheet().Cell(row, "segment");
    // A segment without a label is named by its position, counted from 1.
    CFittingsDlg dlg(m_pRunner->Library(), m_pSegments->Sheet().Cell(row, "fittings"),
                     QString::fromStdString(label.empty() ? std::to_string(row + 1) : label), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The result goes through setData(), the model's ordinary way in for an edited cell. A
    // cancelled dialog has returned before this and changes nothing.
    m_pSegments->setData(m_pSegments->index(row, CSegmentModel::ColFittings),
                         QString::fromStdString(dlg.Cell()));
}

void CLineWnd::OnUnitMenu(const QPoint& at) {
    const int section = m_pSegmentTable->horizontalHeader()->logicalIndexAt(at);
    const auto column = static_cast<CSegmentModel::Column>(section);
    // A column that has no unit gets no menu.
    if (m_pSegments->ColumnUnit(column).empty())
        return;
    QMenu menu(this);
    for (const char* unit : {"m", "mm", "cm", "km", "in", "ft"}) {
        QAction* a = menu.addAction(QString::fromUtf8(unit));
        a->setCheckable(true);
        a->setChecked(m_pSegments->ColumnUnit(column) == unit);
        // The lambda keeps only the pointer to the unit's text, which stays valid because it
        // points to a string literal. The action belongs to the local menu and goes with it.
        connect(a, &QAction::triggered, this,
                [this, column, unit] { m_pSegments->SetColumnUnit(column, unit); });
    }
    menu.exec(m_pSegmentTable->horizontalHeader()->mapToGlobal(at));
}

// The position only places the menu; the commands act on the current row. The actions are the
// window's own, shared with the Edit menu, and are not deleted with this one.
void CLineWnd::OnRowMenu(const QPoint& at) {
    QMenu menu(this);
    for (const char* name :
         {"addSegment", "duplicateSegment", "removeSegment", "moveUp", "moveDown"})
        menu.addAction(Action(name));
    // A table reports the position relative to its viewport, not to its frame and headers, so it
    // is mapped from there.
    menu.exec(m_pSegmentTable->viewport()->mapToGlobal(at));
}

// The file is read into a separate sheet first, so a failure leaves the present line, its path and
// its undo stack alone. The message is returned in either case; report only decides whether a box
// shows it too.
std::string CLineWnd::OpenFile(const std::string& path, bool report) {
    std::string message;
    const std::string text = ReadFile(path, message);
    CLineSheet sheet;
    if (message.empty())
        message = CLineSheet::Read(text, sheet);
    if (!message.empty()) {
        if (report)
            AfxMessageBox("The line file \"" + path + "\" cannot be opened:\n" + message, MB_OK);
        return message;
    }
    m_strPath = path;
    m_pSegments->Reset(sheet);
    m_nCleanIndex = 0;
    FitColumns();
    // The title reads the path and the clean index, so it is set after both have changed.
    UpdateTitle();
    return {};
}

// The path and the clean index change only once the file is written. After a failed save the title
// still shows the line as changed, and Save still goes to the earlier path. A successful save
// keeps the undo stack and just remembers its present index.
bool CLineWnd::SaveTo(const std::string& path) {
    const std::string message = CCaseFile::WriteText(path, m_pSegments->Sheet().Text());
    if (!message.empty()) {
        AfxMessageBox("The line cannot be written to \"" + path + "\":\n" + message, MB_OK);
        return false;
    }
    m_strPath = path;
    m_nCleanIndex = m_pSegments->UndoStack().index();
    statusBar()->showMessage(QString::fromStdString("Saved " + CCaseFile::FileName(path)), 5000);
    UpdateTitle();
    return true;
}

void CLineWnd::OnOpen() {
    const std::string path = AfxAskFileName(CFileNameService::OpenLine, m_strPath);
    // An empty path ends the command with nothing opened.
    if (!path.empty())
        OpenFile(path);
}

void CLineWnd::OnSave() {
    // A line that has not been opened from or saved to a file has no path yet, so a name is asked
    // for first.
    if (m_strPath.empty())
        OnSaveAs();
    else
        SaveTo(m_strPath);
}

void CLineWnd::OnSaveAs() {
    const std::string path = AfxAskFileName(CFileNameService::SaveLine, m_strPath);
    if (!path.empty())
        SaveTo(path);
}

std::string CLineWnd::ReportHtml(std::string& why) const {
    CReportHeader header = CReportWindow::RememberedHeader();
    const std::string tag = m_pSegments->Sheet().LineValue("line");
    // The sheet's own tag takes the place of the remembered one; when it is blank the remembered
    // tag stays.
    if (!tag.empty())
        header.strLineTag = tag;
    return m_pRunner->ReportHtml(m_pSegments->Sheet(), header, why);
}

bool CLineWnd::MakeReport(std::string& html, QImage& profile) {
    // The report is made from the line as it is at this moment; the chart
    // is drawn again from the same line so that its picture is current.
    Solve();
    std::string why;
    // The runner reads and solves the sheet again for the page, from the same sheet as the Solve()
    // above, which nothing changes in between.
    html = ReportHtml(why);
    if (html.empty()) {
        AfxMessageBox("The line has no report: " + why + ".", MB_OK);
        return false;
    }
    // The chart is painted at its present size, so the picture's size and proportions follow the
    // splitter. This works with another page in front too.
    profile = m_pChart->grab().toImage();
    return true;
}

bool CLineWnd::SaveReportPdf(const std::string& path) {
    std::string html;
    QImage profile;
    if (!MakeReport(html, profile))
        return false;
    // The window's title becomes the document's name, with the mark for unsaved changes if it has
    // one.
    const std::string why = CLineReportOut(html, profile).SavePdf(path, windowTitle());
    if (why.empty())
        return true;
    AfxMessageBox("The report cannot be written to \"" + path + "\":\n" + why, MB_OK);
    return false;
}

bool CLineWnd::SaveReportHtml(const std::string& path) {
    std::string html;
    QImage profile;
    // MakeReport() has already told the user why there is no report, so this returns without a
    // second message.
    if (!MakeReport(html, profile))
        return false;
    const std::string why = CLineReportOut(html, profile).SaveHtml(path);
    if (why.empty())
        return true;
    AfxMessageBox("The report cannot be written to \"" + path + "\":\n" + why, MB_OK);
    return false;
}

// The printer must be set up by the caller; no dialog is opened here. A line that cannot be solved
// returns false before anything is sent to it.
bool CLineWnd::PrintReport(QPrinter& printer) {
    std::string html;
    QImage profile;
    if (!MakeReport(html, profile))
        return false;
    if (CLineReportOut(html, profile).Print(printer))
        return true;
    AfxMessageBox("The report could not be printed.", MB_OK);
    return false;
}

void CLineWnd::OnPrintReport() {
    std::string why;
    // The page is made once just to see whether there is one, so that the user is not asked for a
    // printer in vain. PrintReport() then makes it again for the printing itself.
    if (ReportHtml(why).empty()) {
        AfxMessageBox("The line has no report: " + why + ".", MB_OK);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (CReportDialogs::Current().ChoosePrinter(printer, this))
        PrintReport(printer);
}

void CLineWnd::OnSaveReportPdf() {
    const std::string path = CReportDialogs::Current().SaveFileName(
        this, "Save Line Report as PDF", "line-report.pdf", "PDF files (*.pdf)", "pdf");
    // The name is asked for before the line is solved, so a line with no report is told of only
    // after a file has been chosen, and that file is then not written.
    if (!path.empty())
        SaveReportPdf(path);
}

void CLineWnd::OnSaveReportHtml() {
    const std::string path = CReportDialogs::Current().SaveFileName(
        this, "Save Line Report as HTML", "line-report.html", "HTML files (*.html *.htm)", "html");
    if (!path.empty())
        SaveReportHtml(path);
}

void CLineWnd::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
}
