#pragma once
#include "line/ui/LineSheet.h"

#include <QAbstractTableModel>
#include <QUndoStack>
#include <functional>
#include <string>

class CCaseSolver;

// The segments of the Line window's line as an editable table: one row a
// segment; columns segment label, conduit (a catalogue pipe's name, or a
// diameter in the column's unit), wall (a catalogue material, or a
// roughness in the column's unit), length, elevation change (outlet minus
// inlet; up is positive), fittings ("2 elbow-90-lr; 1 globe") and fixed
// losses ("35kPa", "35kPa@12L/s"). Every change, a typed cell as much as an
// added, removed, duplicated or moved row or a new unit, goes through the
// undo stack as the sheet before and after it, so Undo gives back exactly
// what was there; after each one the owner is told (SetChanged) and solves
// the line again.
class CSegmentModel : public QAbstractTableModel {
  public:
    enum Column {
        ColSegment = 0,
        ColConduit,
        ColWall,
        ColLength,
        ColElevation,
        ColFittings,
        ColFixedLoss,
        ColumnCount
    };

    explicit CSegmentModel(QObject* parent = nullptr);

    // The catalogue the conduit and wall cells are read against (nullptr:
    // every name is taken as typed).
    void SetSolver(const CCaseSolver* solver) { m_pSolver = solver; }
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    // Told the message of a typed cell that was refused.
    void SetRefused(std::function<void(const std::string&)> refused) {
        m_refused = std::move(refused);
    }

    const CLineSheet& Sheet() const { return m_sheet; }
    // A new sheet (a file opened, a new line): the undo stack starts over.
    void Reset(const CLineSheet& sheet);
    // A change of the line as one undoable step.
    void Edit(const CLineSheet& after, const QString& what);
    QUndoStack& UndoStack() { return m_undo; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Row commands, each one undoable step.
    void AddRow(int at);
    void RemoveRow(int at);
    void DuplicateRow(int at);
    void MoveRow(int from, int to);
    // The unit of a column with numbers (conduit's diameter, wall's
    // roughness, length, elevation): the cells are converted to it.
    std::string ColumnUnit(Column c) const;
    bool SetColumnUnit(Column c, const std::string& unit);
    // The message of the last cell that was refused ("" none).
    const std::string& LastRefusal() const { return m_strRefusal; }

    // Applies a sheet without the undo stack (the undo commands' step).
    void Apply(const CLineSheet& sheet);

  private:
    // The sheet column a numeric column's unit lives in.
    static const char* UnitColumn(Column c);
    bool SetCellText(CLineSheet& sheet, int row, Column c, const std::string& text);
    std::string CellText(int row, Column c) const;

    CLineSheet m_sheet;
    QUndoStack m_undo;
    const CCaseSolver* m_pSolver = nullptr;
    std::function<void()> m_changed;
    std::function<void(const std::string&)> m_refused;
    std::string m_strRefusal;
};
