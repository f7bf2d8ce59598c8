/*
 * Presents a sheet of pipe segments as an editable table and turns each user action into a change
 * of the whole sheet. An action copies m_sheet, alters the copy and hands it to Edit, which pushes
 * an undo command holding the sheets before and after. Apply is where m_sheet is replaced, the
 * view is signalled and the m_changed callback runs. Typed text first passes through SetCellText,
 * which either writes it to the copy or leaves a message in m_strRefusal for the m_refused
 * callback.
 */
#include "line/ui/SegmentModel.h"

#include "batch/CaseSolver.h"
#include "batch/QuantityText.h"
#include "line/ui/SheetCommand.h"

namespace {

// A number typed in a column of lengths: with its own unit it is converted
// to the column's; "" or the message.
std::string LengthCell(const std::string& text, const std::string& unit, bool mayBeNegative,
                       std::string& cell) {
    // Parse reads the text into SI, taking unit for a bare number. In a column of metres, 1200 mm
    // becomes 1.2 in SI and is stored as 1.2; in a column of millimetres, 50 becomes 0.05 and is
    // stored as 50 again. On a refusal cell is left untouched.
    double si = 0;
    std::string message = CQuantityText::Parse(text, CQuantityText::Length, si, unit);
    if (!message.empty())
        return message;
    if (!mayBeNegative && si < 0)
        return "a negative " + std::string(mayBeNegative ? "value" : "length");
    cell = CQuantityText::FormatNumber(CQuantityText::FromSI(CQuantityText::Length, unit, si), 12);
    return {};
}

// True for text that parses as a length, so a number followed by a length unit passes as well as a
// bare one.
bool IsNumber(const std::string& text) {
    double v = 0;
    return CQuantityText::Parse(text, CQuantityText::Length, v).empty();
}

} // namespace

CSegmentModel::CSegmentModel(QObject* parent) : QAbstractTableModel(parent) {}

void CSegmentModel::Reset(const CLineSheet& sheet) {
    // The history goes first: its commands hold states of the former sheet, and undoing one would
    // bring that sheet back over the new one. Loading through Apply instead of Edit also keeps it
    // from being an undo step.
    m_undo.clear();
    Apply(sheet);
}

void CSegmentModel::Apply(const CLineSheet& sheet) {
    // Only the number of segments is compared. With equal counts the view keeps its selection and
    // current cell; otherwise a reset makes it read the rows anew.
    const bool sameShape = sheet.Segments() == m_sheet.Segments();
    if (sameShape) {
        m_sheet = sheet;
        // An empty sheet has no last row to form an index from, so the signal is left out.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        // The column headings contain the units, which can change while the number of rows stays
        // the same.
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    } else {
        beginResetModel();
        m_sheet = sheet;
        endResetModel();
    }
    // Called last, so that a listener reading the model finds the new sheet and the view already
    // informed.
    if (m_changed)
        m_changed();
}

// An edit that changes nothing, such as leaving a cell with its old text, adds no undo step. The
// model is not altered here directly; the command receives both states.
void CSegmentModel::Edit(const CLineSheet& after, const QString& what) {
    if (after == m_sheet)
        return;
    m_undo.push(new CSheetCommand(*this, m_sheet, after, what));
}

int CSegmentModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_sheet.Segments();
}

int CSegmentModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Names the sheet column whose unit applies to a table column. The conduit and wall columns each
// show one of two sheet columns, and only the numeric one has a unit. A null result means the
// column has no unit, and callers that accept any column must test for it.
const char* CSegmentModel::UnitColumn(Column c) {
    switch (c) {
    case ColConduit:
        return "diameter";
    case ColWall:
        return "roughness";
    case ColLength:
        return "length";
    case ColElevation:
        return "elevation";
    default:
        return nullptr;
    }
}

// With no unit in the sheet, a missing diameter column gives mm, a diameter column that is present
// gives m, and length or elevation gives m either way.
std::string CSegmentModel::ColumnUnit(Column c) const {
    const char* column = UnitColumn(c);
    if (!column)
        return {};
    const std::string unit = m_sheet.Unit(column);
    if (!unit.empty())
        return unit;
    // A column the file has no unit for is SI, as the line file reads it;
    // a diameter or roughness column the window adds is in millimetres.
    return m_sheet.Column(column) >= 0 || (c != ColConduit && c != ColWall) ? "m" : "mm";
}

std::string CSegmentModel::CellText(int row, Column c) const {
    switch (c) {
    case ColSegment:
        return m_sheet.Cell(row, "segment");
    case ColConduit: {
        // A pipe name takes precedence over a diameter, so whoever writes a diameter must empty
        // the pipe cell or the new value stays hidden. Material and roughness below follow the
        // same rule.
        const std::string pipe = m_sheet.Cell(row, "pipe");
        if (!pipe.empty())
            return pipe;
        const std::string d = m_sheet.Cell(row, "diameter");
        if (!d.empty())
            return d;
        // A shape the window does not edit: its cells as the file has them.
        for (const char* shape : {"duct", "annulus", "part_full", "trough", "hydraulic_diameter"})
            if (!m_sheet.Cell(row, shape).empty())
                return std::string(shape) + " " + m_sheet.Cell(row, shape);
        return {};
    }
    case ColWall: {
        const std::string m = m_sheet.Cell(row, "material");
        return m.empty() ? m_sheet.Cell(row, "roughness") : m;
    }
    case ColLength:
        return m_sheet.Cell(row, "length");
    case ColElevation:
        return m_sheet.Cell(row, "elevation");
    case ColFittings:
        return m_sheet.Cell(row, "fittings");
    case ColFixedLoss:
        return m_sheet.Cell(row, "fixed_loss");
    default:
        return {};
    }
}

QVariant CSegmentModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Column c = static_cast<Column>(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(CellText(index.row(), c));
    // A conduit cell is aligned as a number only when it reads as a length; pipe names and other
    // shapes keep the default alignment.
    if (role == Qt::TextAlignmentRole && (c == ColLength || c == ColElevation ||
                                          (c == ColConduit && IsNumber(CellText(index.row(), c)))))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CSegmentModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const Column c = static_cast<Column>(section);
    const QString unit = QString::fromStdString(ColumnUnit(c));
    switch (c) {
    case ColSegment:
        return QStringLiteral("Segment");
    case ColConduit:
        return QStringLiteral("Pipe or diameter [%1]").arg(unit);
    case ColWall:
        return QStringLiteral("Material or roughness [%1]").arg(unit);
    case ColLength:
        return QStringLiteral("Length [%1]").arg(unit);
    case ColElevation:
        return QStringLiteral("Elevation change [%1]").arg(unit);
    case ColFittings:
        return QStringLiteral("Fittings");
    case ColFixedLoss:
        return QStringLiteral("Fixed losses");
    default:
        return {};
    }
}

Qt::ItemFlags CSegmentModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// Writes typed text into s, normally a copy of m_sheet, and returns false with m_strRefusal set
// when the text is not accepted. A column may already have been added to s by then, so the caller
// must discard s after a refusal, as setData does.
bool CSegmentModel::SetCellText(CLineSheet& s, int row, Column c, const std::string& typed) {
    std::string text = typed;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.erase(0, 1);
    m_strRefusal.clear();
    std::string cell;
    switch (c) {
    case ColSegment:
        s.SetCell(row, "segment", text);
        return true;
    case ColConduit:
        // Pipes are tried before numbers, so a pipe whose name looks like a number is taken as the
        // pipe. The solver's own spelling of the name is stored, not the typed one. Without a
        // solver only diameters are accepted.
        if (m_pSolver && m_pSolver->FindPipe(text) >= 0) {
            s.SetCell(row, "pipe", m_pSolver->PipeName(m_pSolver->FindPipe(text)));
            s.SetCell(row, "diameter", "");
            return true;
        }
        if (!text.empty() && IsNumber(text)) {
            // ColumnUnit looks at m_sheet, which does not have the new column yet, and so answers
            // with its default. The unit given here has to be that same mm, or the stored number
            // would be in a different unit from its column.
            if (s.Column("diameter") < 0)
                s.AddColumn("diameter", "mm");
            m_strRefusal = LengthCell(text, ColumnUnit(ColConduit), false, cell);
            if (!m_strRefusal.empty())
                return false;
            s.SetCell(row, "diameter", cell);
            s.SetCell(row, "pipe", "");
            return true;
        }
        m_strRefusal = m_pSolver ? m_pSolver->UnknownPipeMessage(text)
                                 : "\"" + text + "\" is neither a pipe nor a diameter";
        return false;
    case ColWall:
        // Index 0 does not count as a material here, whereas for pipes it is a valid find. Text
        // that is no material goes on to be read as a roughness.
        if (m_pSolver && m_pSolver->FindMaterial(text) >= 1) {
            s.SetCell(row, "material", text);
            s.SetCell(row, "roughness", "");
            return true;
        }
        if (s.Column("roughness") < 0)
            s.AddColumn("roughness", "mm");
        m_strRefusal = LengthCell(text, ColumnUnit(ColWall), false, cell);
        if (!m_strRefusal.empty()) {
            m_strRefusal = "\"" + text +
                           "\" is neither a material (CS, CI, DT, GI, CM) nor a "
                           "roughness: " +
                           m_strRefusal;
            return false;
        }
        s.SetCell(row, "roughness", cell);
        s.SetCell(row, "material", "");
        return true;
    case ColLength:
    case ColElevation: {
        const char* column = UnitColumn(c);
        if (s.Column(column) < 0)
            s.AddColumn(column, "m");
        // A cleared cell becomes 0 instead of being refused. Only an elevation change may be
        // negative, for a segment that falls.
        m_strRefusal =
            LengthCell(text.empty() ? "0" : text, ColumnUnit(c), c == ColElevation, cell);
        if (!m_strRefusal.empty())
            return false;
        s.SetCell(row, column, cell);
        return true;
    }
    case ColFittings:
        s.SetCell(row, "fittings", text);
        return true;
    case ColFixedLoss:
        s.SetCell(row, "fixed_loss", text);
        return true;
    default:
        return false;
    }
}

bool CSegmentModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Working on a copy means a refused entry leaves the model as it was. An accepted entry that
    // changes nothing still returns true, though Edit records no step for it.
    CLineSheet after = m_sheet;
    const Column c = static_cast<Column>(index.column());
    if (!SetCellText(after, index.row(), c, value.toString().toStdString())) {
        if (m_refused)
            m_refused(m_strRefusal);
        return false;
    }
    Edit(after, QStringLiteral("Edit %1 of segment %2")
                    .arg(headerData(c, Qt::Horizontal).toString())
                    .arg(index.row() + 1));
    return true;
}

void CSegmentModel::AddRow(int at) {
    CLineSheet after = m_sheet;
    std::vector<std::string> row;
    // A new segment continues the line: the conduit and wall of the one
    // before it, no length yet counted as 1 m, level.
    const int from = at > 0 ? at - 1 : (m_sheet.Segments() > 0 ? 0 : -1);
    // At the top there is no row before, so the present first row serves as the pattern: at = 0
    // copies row 0 and at = 3 copies row 2. In an empty sheet the new row starts blank.
    if (from >= 0)
        row = m_sheet.Row(from);
    after.InsertRow(at, row);
    after.SetCell(at, "segment", std::to_string(at + 1));
    // Fittings, fixed losses and the elevation change belong to one particular segment, so they
    // are not carried over from the copied row.
    after.SetCell(at, "elevation", "0");
    after.SetCell(at, "fittings", "");
    after.SetCell(at, "fixed_loss", "");
    if (after.Cell(at, "length").empty())
        after.SetCell(at, "length", "1");
    Edit(after, QStringLiteral("Add segment %1").arg(at + 1));
}

void CSegmentModel::RemoveRow(int at) {
    // The last remaining segment cannot be removed, so removing rows never leaves the line empty.
    if (at < 0 || at >= m_sheet.Segments() || m_sheet.Segments() <= 1)
        return;
    CLineSheet after = m_sheet;
    after.RemoveRow(at);
    Edit(after, QStringLiteral("Remove segment %1").arg(at + 1));
}

void CSegmentModel::DuplicateRow(int at) {
    if (at < 0 || at >= m_sheet.Segments())
        return;
    CLineSheet after = m_sheet;
    // The copy goes directly below its source with the same cells, its segment name included.
    after.InsertRow(at + 1, m_sheet.Row(at));
    Edit(after, QStringLiteral("Duplicate segment %1").arg(at + 1));
}

void CSegmentModel::MoveRow(int from, int to) {
    // Both positions must be existing rows; a move outside the table, such as the first row
    // upwards, is ignored.
    if (from < 0 || from >= m_sheet.Segments() || to < 0 || to >= m_sheet.Segments())
        return;
    CLineSheet after = m_sheet;
    after.MoveRow(from, to);
    Edit(after, QStringLiteral("Move segment %1").arg(from + 1));
}

// Changes the unit while keeping the lengths themselves: 1.5 in a column of metres becomes 1500 in
// millimetres. Returns false for a column without a unit or a unit that is not a length, and true
// when the unit is already the one asked for.
bool CSegmentModel::SetColumnUnit(Column c, const std::string& unit) {
    const char* column = UnitColumn(c);
    if (!column || !CQuantityText::IsUnit(CQuantityText::Length, unit))
        return false;
    const std::string old = ColumnUnit(c);
    if (old == unit)
        return true;
    CLineSheet after = m_sheet;
    after.AddColumn(column, old);
    for (int r = 0; r < after.Segments(); ++r) {
        const std::string cell = after.Cell(r, column);
        double v = 0;
        // Blank cells and text that is not a plain number stay as they are. The others go through
        // SI, from the old unit to the new, and keep 12 digits so that repeated changes of unit do
        // not visibly wear the value down.
        if (!cell.empty() && CQuantityText::ParseNumber(cell, v))
            after.SetCell(
                r, column,
                CQuantityText::FormatNumber(
                    CQuantityText::FromSI(CQuantityText::Length, unit,
                                          CQuantityText::ToSI(CQuantityText::Length, old, v)),
                    12));
    }
    // The new unit and the converted cells go into the same copy and so into one undo step;
    // undoing one without the other would change the lengths.
    after.SetUnit(column, unit);
    Edit(after, QStringLiteral("Unit of %1").arg(QString::fromUtf8(column)));
    return true;
}
