/*
 * Turns a fittings cell into one count per library fitting, lets the user change the counts, and
 * joins them into a cell again. The constructor parses the cell and fills the table; Cell reads
 * the spin boxes back, and ShowCell previews the result after each change. Table row, m_apCount
 * entry and library index are the same number. The library is held by reference, so it must
 * outlive the dialog and keep its order and size.
 */
#include "line/ui/FittingsDlg.h"

#include "line/FittingLibrary.h"
#include "line/FittingUse.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A blank string has no first character to keep and returns empty before substr could be given
// npos.
std::string Trim(std::string s) {
    const auto a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
} // namespace

CFittingsDlg::CFittingsDlg(const CFittingLibrary& library, const std::string& cell,
                           const QString& segment, QWidget* parent)
    : QDialog(parent), m_library(library) {
    setWindowTitle(QStringLiteral("Fittings of segment %1").arg(segment));
    setObjectName(QStringLiteral("FittingsDlg"));
    m_pTable = new QTableWidget(library.Count(), 5, this);
    m_pTable->setObjectName(QStringLiteral("fittings"));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Count"), QStringLiteral("Fitting"),
                                         QStringLiteral("Method"), QStringLiteral("What it is"),
                                         QStringLiteral("Source")});
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The counts as the cell has them; the other items are kept.
    std::vector<int> counts(static_cast<std::size_t>(library.Count()), 0);
    std::string rest = cell;
    std::size_t start = 0;
    // The <= lets an empty cell or a trailing ";" yield one last empty item, which is skipped
    // below.
    while (start <= rest.size()) {
        auto end = rest.find(';', start);
        const std::string item =
            Trim(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!item.empty()) {
            std::vector<CFittingUse> uses;
            const CFitting* f = nullptr;
            // Each item is parsed by itself, so one that does not parse is kept as text without
            // affecting the others.
            if (CFittingUse::ParseList(item, library, uses).empty() && uses.size() == 1)
                f = library.Find(uses.front().m_Fitting.m_strName);
            // Matches by address, so Find must return the library's own element. With f null the
            // loop does not run and the index stays -1.
            int index = -1;
            for (int i = 0; f && i < library.Count(); ++i)
                if (&library.At(i) == f)
                    index = i;
            // Repeated fittings add up: "2 globe; 1 globe" gives 3 in one row.
            if (index >= 0)
                counts[static_cast<std::size_t>(index)] += uses.front().m_nCount;
            else
                m_astrKept.push_back(item);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    for (int i = 0; i < library.Count(); ++i) {
        const CFitting& f = library.At(i);
        auto* spin = new QSpinBox(m_pTable);
        spin->setObjectName(QString::fromStdString("count-" + f.m_strName));
        // The range comes before the value, because a spin box clamps what it is given to its
        // present range.
        spin->setRange(0, CFittingUse::kMaxCount);
        spin->setValue(counts[static_cast<std::size_t>(i)]);
        m_pTable->setCellWidget(i, 0, spin);
        m_apCount.push_back(spin);
        m_pTable->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(f.m_strName)));
        m_pTable->setItem(
            i, 2, new QTableWidgetItem(QString::fromUtf8(CFitting::MethodName(f.m_nMethod))));
        m_pTable->setItem(i, 3, new QTableWidgetItem(QString::fromStdString(f.m_strNote)));
        m_pTable->setItem(i, 4, new QTableWidgetItem(QString::fromStdString(f.m_strSource)));
        // Connected after setValue, so that filling the table does not call ShowCell before
        // m_pCell and the later spin boxes exist.
        connect(spin, &QSpinBox::valueChanged, this, [this] { ShowCell(); });
    }
    m_pTable->resizeColumnsToContents();
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pCell = new QLabel(this);
    m_pCell->setObjectName(QStringLiteral("cell"));
    m_pCell->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_pTable, 1);
    v->addWidget(m_pCell);
    v->addWidget(buttons);
    resize(900, 520);
    ShowCell();
}

// The name must match exactly; an unknown one gives null.
QSpinBox* CFittingsDlg::Count(const std::string& name) const {
    for (int i = 0; i < m_library.Count(); ++i)
        if (m_library.At(i).m_strName == name)
            return m_apCount[static_cast<std::size_t>(i)];
    return nullptr;
}

// Writes fittings in library order and then the kept items, so the order may differ from the
// original cell. Zero counts are left out, and with nothing kept the cell is then empty.
std::string CFittingsDlg::Cell() const {
    std::string out;
    for (int i = 0; i < m_library.Count(); ++i) {
        const int n = m_apCount[static_cast<std::size_t>(i)]->value();
        if (n > 0)
            out += (out.empty() ? "" : "; ") + std::to_string(n) + " " + m_library.At(i).m_strName;
    }
    for (const std::string& k : m_astrKept)
        out += (out.empty() ? "" : "; ") + k;
    return out;
}

void CFittingsDlg::ShowCell() {
    const std::string cell = Cell();
    m_pCell->setText(QString::fromStdString("Fittings: " + (cell.empty() ? "none" : cell)));
}
