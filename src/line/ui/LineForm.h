#pragma once
#include <QWidget>
#include <functional>
#include <string>

class CLineSheet;
class QComboBox;
class QLabel;
class QLineEdit;

// The line's own values above its segments: tag, fluid (a database record
// from a completer over the database's names, or blank for the density and
// viscosity typed beside it), temperature, inlet pressure (absolute) and
// what is given: the volume flow, the mass flow or the outlet pressure. Each
// field shows the sheet's cell in its column's unit, named beside it. A
// field left with a changed text reports it (column name and text) to the
// owner, which makes it an undoable edit of the line.
class CLineForm : public QWidget {
  public:
    explicit CLineForm(QWidget* parent = nullptr);

    void SetFluidNames(const QStringList& names);
    void SetEdited(std::function<void(const std::string&, const std::string&)> edited) {
        m_edited = std::move(edited);
    }
    // The given quantity changed (volume_flow, mass_flow, outlet_pressure),
    // with the value typed.
    void SetGivenChanged(std::function<void(const std::string&, const std::string&)> changed) {
        m_givenChanged = std::move(changed);
    }
    void ShowSheet(const CLineSheet& sheet);

    QLineEdit* Field(const std::string& column) const;
    QComboBox* Given() const { return m_pGiven; }
    // The sheet column the given value goes to.
    std::string GivenColumn() const;

  private:
    QLineEdit* AddField(const char* column, const char* label, int row, int col);
    void Leave(const std::string& column);

    struct SField {
        std::string strColumn;
        QLineEdit* pEdit;
        QLabel* pUnit;
    };
    std::vector<SField> m_aFields;
    QComboBox* m_pGiven;
    QLineEdit* m_pGivenValue;
    QLabel* m_pGivenUnit;
    std::function<void(const std::string&, const std::string&)> m_edited, m_givenChanged;
    bool m_bShowing = false;
};
