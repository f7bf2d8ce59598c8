/*
 * Shows the cases in a sortable, filterable grid where the user picks one to load, solves them
 * all, saves the results or pastes in more rows. Rows pass from the model through the filter to
 * the table, so a grid row and a list row are different numbers; ListRow and mapFromSource convert
 * between them, and m_nRow holds a list row. The solver and the writing of the file come from the
 * callbacks m_solver and m_saveResults, which the caller sets before DoModal. Handlers that change
 * the rows, results or filter call ShowCount afterwards to bring the status line up to date.
 */
#include "casefile/ui/LineListDlg.h"

#include "casefile/ui/CaseListFilter.h"
#include "casefile/ui/CaseListModel.h"
#include "framework/MessageBoxService.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/WaitCursor.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The model keeps references to table, rows and results, so all three must outlive the dialog.
CLineListDlg::CLineListDlg(const CCaseTable& table, std::vector<CCaseTable::SRow>& rows,
                           std::vector<CCaseResult>& results, QWidget* parent)
    : QDialog(parent ? parent : CWinApp::DialogOwner()) {
    setWindowTitle(QStringLiteral("Line List"));
    setObjectName(QStringLiteral("LineList"));
    m_pModel = new CCaseListModel(table, rows, results, this);
    m_pFilter = new CCaseListFilter(this);
    m_pFilter->setSourceModel(m_pModel);

    m_pFilterText = new QLineEdit(this);
    m_pFilterText->setObjectName(QStringLiteral("filter"));
    m_pFilterText->setPlaceholderText(QStringLiteral("text, or < 2.5, >= 1e4"));
    m_pFilterText->setClearButtonEnabled(true);
    m_pFilterColumn = new QComboBox(this);
    m_pFilterColumn->setObjectName(QStringLiteral("filterColumn"));
    // An item's data is its model column, -1 standing for any. ApplyFilter reads the data, not the
    // item's position, which is one higher: column 0 sits at position 1.
    m_pFilterColumn->addItem(QStringLiteral("Any column"), -1);
    for (int c = 0; c < m_pModel->columnCount(); ++c)
        m_pFilterColumn->addItem(m_pModel->headerData(c, Qt::Horizontal).toString(), c);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("status"));
    auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    filterLabel->setBuddy(m_pFilterText);
    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(m_pFilterText, 1);
    top->addWidget(new QLabel(QStringLiteral("in"), this));
    top->addWidget(m_pFilterColumn);
    top->addSpacing(12);
    top->addWidget(m_pStatus, 1);

    m_pTable = new QTableView(this);
    m_pTable->setObjectName(QStringLiteral("rows"));
    m_pTable->setModel(m_pFilter);
    m_pTable->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section, so this call has to come
    // after it.
    m_pTable->sortByColumn(-1, Qt::AscendingOrder); // the list's own order at first
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setWordWrap(false);
    // Dragging a header changes only the visual order; the model's column numbers, which the
    // filter's combo box holds, stay the same.
    m_pTable->horizontalHeader()->setSectionsMovable(true);
    // Limits how many rows are measured when columns are fitted, which keeps
    // resizeColumnsToContents quick on a long list.
    m_pTable->horizontalHeader()->setResizeContentsPrecision(64);
    m_pTable->verticalHeader()->setDefaultSectionSize(m_pTable->fontMetrics().height() + 6);
    // Lets eventFilter see the grid's keys before the table handles them.
    m_pTable->installEventFilter(this);
    m_pTable->resizeColumnsToContents();

    // Push buttons in a QDialog are auto-default and would take Enter; with that off, Enter is
    // left to keyPressEvent, which loads the picked row.
    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        return b;
    };
    m_pLoad = button("&Load", "load");
    m_pSolveAll = button("&Solve All", "solveAll");
    m_pSave = button("Save &Results...", "save");
    m_pClose = button("Close", "close");
    m_pHelp = button("&Help", "help");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pLoad);
    buttons->addWidget(m_pSolveAll);
    buttons->addWidget(m_pSave);
    buttons->addStretch(1);
    buttons->addWidget(m_pHelp);
    buttons->addWidget(m_pClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pTable, 1);
    layout->addLayout(buttons);
    resize(960, 520);
    setSizeGripEnabled(true);

    connect(m_pLoad, &QPushButton::clicked, this, [this] { OnLoad(); });
    connect(m_pSolveAll, &QPushButton::clicked, this, [this] { OnSolveAll(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { done(IDCANCEL_LIST); });
    connect(m_pHelp, &QPushButton::clicked, this, [this] { OnHelp(); });
    connect(m_pTable, &QTableView::doubleClicked, this, [this] { OnLoad(); });
    connect(m_pFilterText, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    // Connected only after the combo box is filled: adding its first item changes the current
    // index, which would run ApplyFilter before m_pStatus exists.
    connect(m_pFilterColumn, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
    ShowCount();
}

CLineListDlg::~CLineListDlg() = default;

// Highlights m_nRow, or row 0 when it is out of range: a 5 left from a longer list falls back to 0
// in a list of 3. An empty list opens with nothing selected. The result is the value given to
// done().
int CLineListDlg::DoModal() {
    const int rows = m_pModel->rowCount();
    if (rows > 0) {
        const int row = m_nRow >= 0 && m_nRow < rows ? m_nRow : 0;
        const QModelIndex at = m_pFilter->mapFromSource(m_pModel->index(row, 0));
        m_pTable->setCurrentIndex(at);
        m_pTable->selectRow(at.row());
        m_pTable->scrollTo(at);
    }
    m_pTable->setFocus(Qt::OtherFocusReason);
    setResult(IDCANCEL_LIST);
    return exec();
}

// Once the grid is sorted, its row 0 may be list row 7, so a grid row must pass through here
// before it is used on the model or kept in m_nRow.
int CLineListDlg::ListRow(int gridRow) const {
    if (gridRow < 0 || gridRow >= m_pFilter->rowCount())
        return -1;
    return m_pFilter->mapToSource(m_pFilter->index(gridRow, 0)).row();
}

void CLineListDlg::OnLoad() {
    const QModelIndex cur = m_pTable->currentIndex();
    // The current cell can remain after its row is deselected, so both are checked; otherwise a
    // case that is not highlighted could be loaded.
    const int row = cur.isValid() && m_pTable->selectionModel()->isRowSelected(cur.row(), {})
                        ? ListRow(cur.row())
                        : -1;
    if (row < 0) {
        AfxMessageBox("Pick the case to load.", MB_OK);
        return;
    }
    m_nRow = row;
    done(IDOK_ROW);
}

// Returns false, leaving the results as they were, when m_solver is unset or gives nullptr.
bool CLineListDlg::Solve() {
    const CCaseSolver* solver = m_solver ? m_solver() : nullptr;
    if (!solver)
        return false;
    CWaitCursor wait;
    // Kept as a list row, because new results can move rows in a grid sorted or filtered on a
    // result column.
    const int keep =
        m_pTable->currentIndex().isValid() ? ListRow(m_pTable->currentIndex().row()) : -1;
    m_pModel->SolveAll(*solver);
    m_pTable->resizeColumnsToContents();
    // If the filter now hides the row, the mapped row is -1 and selectRow ignores it.
    if (keep >= 0)
        m_pTable->selectRow(m_pFilter->mapFromSource(m_pModel->index(keep, 0)).row());
    return true;
}

void CLineListDlg::OnSolveAll() {
    if (!Solve())
        return;
    ShowCount();
}

void CLineListDlg::OnSave() {
    // Solves first only when some result is missing or out of date; if that fails, nothing is
    // written.
    if (!m_pModel->Solved() && !Solve())
        return;
    ShowCount();
    if (!m_saveResults)
        return;
    // An empty status leaves the count from ShowCount standing on the line.
    const std::string status = m_saveResults(m_pModel->ResultsText());
    if (!status.empty())
        m_pStatus->setText(QString::fromStdString(status));
}

void CLineListDlg::OnPaste() {
    const std::string text = QApplication::clipboard()->text().toStdString();
    int added = 0;
    const std::string message = m_pModel->PasteRows(text, added);
    if (!message.empty()) {
        AfxMessageBox("The rows cannot be pasted: " + message + ".", MB_OK);
        return;
    }
    ShowCount();
    // Pasted rows are appended, so the last list row is the newest. The index is invalid when the
    // filter hides that row, and the selection then stays where it was.
    const QModelIndex last = m_pFilter->mapFromSource(m_pModel->index(m_pModel->rowCount() - 1, 0));
    if (last.isValid()) {
        m_pTable->selectRow(last.row());
        m_pTable->scrollTo(last);
    }
}

void CLineListDlg::OnHelp() const {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpResourceBase + static_cast<unsigned>(kTemplate));
}

void CLineListDlg::ApplyFilter() {
    m_pFilter->SetFilter(m_pFilterText->text(), m_pFilterColumn->currentData().toInt());
    ShowCount();
}

// Builds the line in parts: 12 rows, solved with 2 failures and 5 passing the filter, give "12
// cases, solved; 2 failed; 5 shown." Before a solve, failed rows are reported as ones that cannot
// be read.
void CLineListDlg::ShowCount() {
    const int rows = m_pModel->rowCount(), shown = m_pFilter->rowCount();
    std::string text = std::to_string(rows) + (rows == 1 ? " case" : " cases");
    if (m_pModel->Solved())
        text += ", solved; " + std::to_string(m_pModel->Failed()) + " failed";
    else if (m_pModel->Failed() > 0)
        text += "; " + std::to_string(m_pModel->Failed()) + " cannot be read";
    if (shown != rows)
        text += "; " + std::to_string(shown) + " shown";
    m_pStatus->setText(QString::fromStdString(text + "."));
}

// Acts only on keys pressed in the grid, so Ctrl+V in the filter box still pastes into that box.
// Returning true keeps the table from handling the key as well.
bool CLineListDlg::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_pTable && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste)) {
            OnPaste();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            OnLoad();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void CLineListDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    // Catches Enter when the focus is outside the grid, for example in the filter box.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OnLoad();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Escape and the window's close button both arrive here. QDialog's own version would end with 0,
// which is neither of the two values DoModal promises.
void CLineListDlg::reject() {
    done(IDCANCEL_LIST);
}
