/*
 * Shows a sheet's line values in edit fields and reports changes through two callbacks. ShowSheet
 * fills the fields with m_bShowing set, which silences the handlers, and clears their modified
 * flags. Leaving a field afterwards reports it only if the user changed it. The three given
 * quantities share one edit, and the combo box decides which column it stands for.
 */
#include "line/ui/LineForm.h"

#include "line/ui/LineSheet.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Both arrays follow the combo box's order: its index selects the column here and the label below.
constexpr const char* kGiven[] = {"volume_flow", "mass_flow", "outlet_pressure"};
constexpr const char* kGivenNames[] = {"Volume flow", "Mass flow", "Outlet pressure (abs)"};
} // namespace

CLineForm::CLineForm(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    AddField("line", "Line", 0, 0);
    AddField("fluid", "Fluid", 0, 1);
    AddField("density", "Density", 0, 2);
    AddField("viscosity", "Viscosity", 0, 3);
    AddField("temperature", "Temperature", 1, 0);
    AddField("pressure", "Inlet pressure (abs)", 1, 1);
    m_pGiven = new QComboBox(this);
    m_pGiven->setObjectName(QStringLiteral("given"));
    for (const char* n : kGivenNames)
        m_pGiven->addItem(QString::fromUtf8(n));
    m_pGivenValue = new QLineEdit(this);
    m_pGivenValue->setObjectName(QStringLiteral("givenValue"));
    m_pGivenUnit = new QLabel(this);
    grid->addWidget(m_pGiven, 1, 6);
    grid->addWidget(m_pGivenValue, 1, 7);
    grid->addWidget(m_pGivenUnit, 1, 8);
    // activated comes only from the user's choice, not from setCurrentIndex in ShowSheet.
    connect(m_pGiven, &QComboBox::activated, this, [this] {
        if (!m_bShowing && m_givenChanged)
            m_givenChanged(GivenColumn(), m_pGivenValue->text().toStdString());
    });
    connect(m_pGivenValue, &QLineEdit::editingFinished, this, [this] {
        // The flag is cleared before the callback because editingFinished can come twice, on Enter
        // and again when focus leaves.
        if (!m_bShowing && m_edited && m_pGivenValue->isModified()) {
            m_pGivenValue->setModified(false);
            m_edited(GivenColumn(), m_pGivenValue->text().toStdString());
        }
    });
    // Columns 1, 4, 7 and 10 hold the edits; labels and units keep their own width.
    for (int c = 1; c <= 10; c += 3)
        grid->setColumnStretch(c, 1);
}

QLineEdit* CLineForm::AddField(const char* column, const char* label, int row, int col) {
    // The cast relies on the constructor having installed the grid before the first AddField. Each
    // field takes three grid columns, so col 2 starts at column 6.
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* l = new QLabel(QString::fromUtf8(label), this);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(column));
    auto* unit = new QLabel(this);
    l->setBuddy(e);
    grid->addWidget(l, row, col * 3);
    grid->addWidget(e, row, col * 3 + 1);
    grid->addWidget(unit, row, col * 3 + 2);
    m_aFields.push_back({column, e, unit});
    const std::string name = column;
    connect(e, &QLineEdit::editingFinished, this, [this, name] { Leave(name); });
    return e;
}

void CLineForm::SetFluidNames(const QStringList& names) {
    auto* completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    Field("fluid")->setCompleter(completer);
}

QLineEdit* CLineForm::Field(const std::string& column) const {
    // The given columns are not in m_aFields. Only the chosen one finds its edit; the other two
    // return null.
    if (column == GivenColumn())
        return m_pGivenValue;
    for (const SField& f : m_aFields)
        if (f.strColumn == column)
            return f.pEdit;
    return nullptr;
}

std::string CLineForm::GivenColumn() const {
    // An empty combo box has index -1, which is raised to 0.
    return kGiven[std::max(0, m_pGiven->currentIndex())];
}

void CLineForm::Leave(const std::string& column) {
    QLineEdit* e = Field(column);
    if (m_bShowing || !e || !e->isModified() || !m_edited)
        return;
    e->setModified(false);
    m_edited(column, e->text().toStdString());
}

void CLineForm::ShowSheet(const CLineSheet& sheet) {
    m_bShowing = true;
    for (const SField& f : m_aFields) {
        const QString text = QString::fromStdString(sheet.LineValue(f.strColumn));
        // Setting equal text again would still move the cursor and drop the undo history.
        if (f.pEdit->text() != text)
            f.pEdit->setText(text);
        f.pEdit->setModified(false);
        f.pUnit->setText(QString::fromStdString(sheet.Unit(f.strColumn)));
    }
    // The last filled column wins: with mass flow and outlet pressure both present, given is 2.
    // With none filled it stays at volume flow.
    int given = 0;
    for (int i = 0; i < 3; ++i)
        if (!sheet.LineValue(kGiven[i]).empty())
            given = i;
    m_pGiven->setCurrentIndex(given);
    m_pGivenValue->setText(QString::fromStdString(sheet.LineValue(kGiven[given])));
    m_pGivenValue->setModified(false);
    std::string unit = sheet.Unit(kGiven[given]);
    m_pGivenUnit->setText(QString::fromStdString(unit));
    m_bShowing = false;
}
