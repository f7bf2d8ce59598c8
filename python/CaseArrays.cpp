#include "CaseArrays.h"

#include "CaseKeywords.h"
#include "MissingValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace py = pybind11;

namespace {

bool IsTextArray(const py::array& a) {
    const char kind = a.dtype().kind();
    return kind == 'U' || kind == 'S' || kind == 'O';
}

bool IsNumberArray(const py::array& a) {
    const char kind = a.dtype().kind();
    return kind == 'f' || kind == 'i' || kind == 'u' || kind == 'b';
}

// Patterns a thread keeps at most before it starts again.
constexpr std::size_t kMaxPatterns = 4096;

} // namespace

CCaseArrays::CCaseArrays(const py::kwargs& keywords) : m_nRows(1) {
    py::module_ np = py::module_::import("numpy");
    // First pass: every keyword's parts, the arrays kept for the broadcast.
    std::vector<py::object> arrays;
    std::vector<std::pair<std::size_t, std::size_t>> arrayPlace; // column, part
    for (auto item : keywords) {
        SColumn column;
        column.nColumn = CCaseKeywords::Column(py::cast<std::string>(item.first));
        std::vector<py::handle> parts;
        py::handle value = item.second;
        const bool shapeTuple =
            CCaseKeywords::IsShape(column.nColumn) &&
            (py::isinstance<py::tuple>(value) || py::isinstance<py::list>(value));
        if (shapeTuple) {
            for (py::handle p : value)
                parts.push_back(p);
        } else {
            parts.push_back(value);
        }
        for (py::handle p : parts) {
            SPart part;
            if (CCaseKeywords::IsScalar(p)) {
                part.strText = CCaseKeywords::ScalarCell(p, column.nColumn);
                const bool number = !p.is_none() && !py::isinstance<py::str>(p) &&
                                    !py::isinstance<py::bytes>(p) && !part.strText.empty();
                if (shapeTuple && number)
                    part.strText = CCaseKeywords::ShapeNumberCell(
                        py::cast<double>(p), column.nColumn, column.aParts.size());
            } else {
                part.nKind = SPart::Numbers; // decided in FillPart
                arrays.push_back(CMissingValues::PlainArray(p));
                arrayPlace.emplace_back(m_aColumns.size(), column.aParts.size());
            }
            column.aParts.push_back(std::move(part));
        }
        m_aColumns.push_back(std::move(column));
    }

    if (!arrays.empty()) {
        py::tuple shapes(arrays.size());
        for (std::size_t k = 0; k < arrays.size(); ++k)
            shapes[k] = arrays[k].attr("shape");
        py::tuple shape;
        try {
            shape = np.attr("broadcast_shapes")(*shapes);
        } catch (py::error_already_set&) {
            // Name the keywords and their shapes.
            std::string list;
            std::size_t k = 0;
            for (const auto& place : arrayPlace) {
                const int col = m_aColumns[place.first].nColumn;
                list += (list.empty() ? "" : ", ") +
                        std::string(CCaseTable::ColumnName(static_cast<CCaseTable::Column>(col))) +
                        " " + std::string(py::str(shapes[k++]));
            }
            throw py::value_error("the arrays do not broadcast together: " + list);
        }
        for (py::handle n : shape)
            m_anShape.push_back(n.cast<py::ssize_t>());
        for (py::ssize_t n : m_anShape)
            m_nRows *= n;
        for (std::size_t k = 0; k < arrays.size(); ++k) {
            SColumn& column = m_aColumns[arrayPlace[k].first];
            FillPart(column.aParts[arrayPlace[k].second], np.attr("broadcast_to")(arrays[k], shape),
                     column.nColumn, arrayPlace[k].second);
        }
    }
}

CCaseArrays::~CCaseArrays() = default;

void CCaseArrays::FillPart(SPart& part, py::handle array, int column, std::size_t index) const {
    py::module_ np = py::module_::import("numpy");
    const py::array a = py::reinterpret_borrow<py::array>(array);
    const auto n = static_cast<std::size_t>(m_nRows);
    if (!IsTextArray(a) && !IsNumberArray(a))
        throw py::type_error(
            std::string(CCaseTable::ColumnName(static_cast<CCaseTable::Column>(column))) +
            ": expected an array of numbers or of texts, not of dtype " +
            std::string(py::str(a.dtype())));
    CFlowCase probe;
    if (a.dtype().kind() == 'b' && NumberField(probe, column, index))
        throw py::type_error(
            std::string(CCaseTable::ColumnName(static_cast<CCaseTable::Column>(column))) +
            ": expected numbers, not flags (an array of bool)");
    if (IsNumberArray(a) && NumberField(probe, column, index)) {
        part.nKind = SPart::Numbers;
        auto flat = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
            np.attr("ravel")(a));
        if (!flat)
            throw py::error_already_set();
        part.pdNumbers = flat.data();
        part.oNumbers = std::move(flat);
        return;
    }

    // Texts (and numbers of columns that hold no number, such as the
    // flags): each distinct value read once.
    part.nKind = SPart::Texts;
    part.anTextIndex.resize(n);
    const bool shapeItem = CCaseKeywords::IsShape(column) && IsNumberArray(a);
    auto cellOf = [&](py::handle v) -> std::string {
        if (CMissingValues::IsMissing(v))
            return {};
        if (shapeItem)
            return CCaseKeywords::ShapeNumberCell(v.cast<double>(), column, index);
        return CCaseKeywords::ScalarCell(v, column);
    };
    // Distinct values by the Python objects' own hashing (texts cache their
    // hash), unhashable ones (a tuple of lists) by their cell text; a row
    // naming the same object as the row before takes its index at once.
    // The values are taken a slice at a time, so an array of fixed-width
    // texts never becomes a Python string per row all at once.
    const py::object flat = np.attr("ravel")(a);
    constexpr std::size_t kSlice = 65536;
    py::dict seen;
    std::unordered_map<std::string, std::int32_t> seenText;
    std::int32_t blank = -1;
    auto add = [&part](std::string cell) {
        part.astrTexts.push_back(std::move(cell));
        return static_cast<std::int32_t>(part.astrTexts.size() - 1);
    };
    std::size_t i = 0;
    PyObject* previous = nullptr;
    std::int32_t previousIndex = 0;
    for (std::size_t from = 0; from < n; from += kSlice) {
        const py::list items =
            flat[py::slice(static_cast<py::ssize_t>(from),
                           static_cast<py::ssize_t>(std::min(n, from + kSlice)), 1)]
                .attr("tolist")();
        for (py::handle v : items) {
            std::int32_t index = 0;
            if (v.ptr() == previous) {
                part.anTextIndex[i++] = previousIndex;
                continue;
            }
            if (v.is_none() || (py::isinstance<py::float_>(v) && std::isnan(v.cast<double>()))) {
                if (blank < 0)
                    blank = add(std::string());
                index = blank;
            } else if (PyObject* found = PyDict_GetItemWithError(seen.ptr(), v.ptr())) {
                index = static_cast<std::int32_t>(PyLong_AsLong(found));
            } else if (!PyErr_Occurred()) {
                index = add(cellOf(v));
                seen[v] = index;
            } else {
                PyErr_Clear(); // unhashable
                std::string cell = cellOf(v);
                auto it = seenText.find(cell);
                if (it == seenText.end())
                    it = seenText.emplace(cell, add(cell)).first;
                index = it->second;
            }
            part.anTextIndex[i++] = index;
            // Only objects the slice list holds a reference to stay comparable:
            // the identity check is reset with each slice.
            previous = v.ptr();
            previousIndex = index;
        }
        previous = nullptr;
    }
}

double* CCaseArrays::NumberField(CFlowCase& c, int column, std::size_t part) {
    switch (column) {
    case CCaseTable::ColLength:
        return &c.m_dLength;
    case CCaseTable::ColDiameter:
    case CCaseTable::ColHydraulicDiameter:
        return &c.m_dDiameter;
    case CCaseTable::ColRoughness:
        return &c.m_dRoughness;
    case CCaseTable::ColDensity:
        return &c.m_dDensity;
    case CCaseTable::ColViscosity:
        return &c.m_dViscosity;
    case CCaseTable::ColTemperature:
        return &c.m_dTemperature;
    case CCaseTable::ColPressure:
        return &c.m_dPressure;
    case CCaseTable::ColK:
        return &c.m_dKFactor;
    case CCaseTable::ColFlowArea:
        return &c.m_dFlowArea;
    case CCaseTable::ColDuct:
    case CCaseTable::ColAnnulus:
    case CCaseTable::ColPartFull:
        return part < 2 ? &c.m_dDim[part] : nullptr;
    case CCaseTable::ColTrough:
        return part < 3 ? &c.m_dDim[part] : nullptr;
    case CCaseTable::ColVolumeFlow:
    case CCaseTable::ColMassFlow:
    case CCaseTable::ColVelocity:
    case CCaseTable::ColPressureDrop:
        return &c.m_dGiven;
    default:
        return nullptr;
    }
}

void CCaseArrays::RowCells(std::int64_t i, bool standIn, std::vector<std::string>& cells) const {
    const auto k = static_cast<std::size_t>(i);
    for (std::string& cell : cells)
        cell.clear();
    char buffer[64];
    for (const SColumn& column : m_aColumns) {
        std::string& cell = cells[static_cast<std::size_t>(column.nColumn)];
        bool any = false;
        for (std::size_t p = 0; p < column.aParts.size(); ++p) {
            if (p > 0)
                cell += ',';
            const SPart& part = column.aParts[p];
            const std::size_t before = cell.size();
            switch (part.nKind) {
            case SPart::Fixed:
                cell += part.strText;
                break;
            case SPart::Texts:
                cell += part.astrTexts[static_cast<std::size_t>(part.anTextIndex[k])];
                break;
            case SPart::Numbers: {
                const double v = part.pdNumbers[k];
                if (std::isnan(v))
                    break; // not given in this row
                if (standIn) {
                    cell += '1';
                } else {
                    // Shortest text that reads back as the same double.
                    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
                    cell.append(buffer, r.ptr);
                }
                if (CCaseKeywords::IsShape(column.nColumn) &&
                    !(column.nColumn == CCaseTable::ColTrough && p == 2))
                    cell += " m";
                break;
            }
            }
            any = any || cell.size() > before;
        }
        if (!any)
            cell.clear(); // every dimension blank: the shape is not given
    }
}

struct CCaseArrays::CReader::SState {
    explicit SState(const CCaseArrays& r) : rows(r), cells(CCaseTable::ColumnCount) {}
    struct SPattern {
        CFlowCase flowCase;
        std::string strError;
    };
    const CCaseArrays& rows;
    std::vector<std::string> cells;
    std::string key;
    std::unordered_map<std::string, SPattern> patterns;
    std::unordered_map<std::string, SPattern>::iterator last = patterns.end();
    // The pattern last copied into the caller's case, and that case.
    const SPattern* pFilled = nullptr;
    const CFlowCase* pFilledCase = nullptr;
};

CCaseArrays::CReader::CReader(const CCaseArrays& rows) : m_pState(new SState(rows)) {}
CCaseArrays::CReader::~CReader() = default;

std::string CCaseArrays::CReader::RowCase(std::int64_t i, CFlowCase& flowCase) {
    SState& s = *m_pState;
    const auto k = static_cast<std::size_t>(i);
    // The row's pattern: which numbers are given, which texts it has.
    s.key.clear();
    bool finite = true;
    for (const SColumn& column : s.rows.m_aColumns)
        for (const SPart& part : column.aParts) {
            if (part.nKind == SPart::Numbers) {
                const double v = part.pdNumbers[k];
                s.key += std::isnan(v) ? '0' : '1';
                finite = finite && (std::isnan(v) || std::isfinite(v));
            } else if (part.nKind == SPart::Texts) {
                const std::int32_t t = part.anTextIndex[k];
                s.key.append(reinterpret_cast<const char*>(&t), sizeof t);
            }
        }
    if (!finite) {
        // The reader's own message for the number it refuses.
        s.rows.RowCells(i, false, s.cells);
        flowCase = CFlowCase();
        s.pFilled = nullptr;
        return CCaseKeywords::ToCase(s.cells, flowCase);
    }
    // Rows mostly share the pattern of the row before.
    auto it =
        s.last != s.patterns.end() && s.last->first == s.key ? s.last : s.patterns.find(s.key);
    if (it == s.patterns.end()) {
        if (s.patterns.size() >= kMaxPatterns) {
            s.patterns.clear();
            s.pFilled = nullptr;
        }
        SState::SPattern pattern;
        s.rows.RowCells(i, true, s.cells);
        pattern.strError = CCaseKeywords::ToCase(s.cells, pattern.flowCase);
        it = s.patterns.emplace(s.key, std::move(pattern)).first;
    }
    s.last = it;
    if (!it->second.strError.empty())
        return it->second.strError;
    // A case filled from this pattern by the call before has the same
    // fields given: only its numbers change.
    if (s.pFilled != &it->second || s.pFilledCase != &flowCase) {
        flowCase = it->second.flowCase;
        s.pFilled = &it->second;
        s.pFilledCase = &flowCase;
    }
    for (const SColumn& column : s.rows.m_aColumns)
        for (std::size_t p = 0; p < column.aParts.size(); ++p) {
            const SPart& part = column.aParts[p];
            if (part.nKind == SPart::Numbers && !std::isnan(part.pdNumbers[k]))
                *NumberField(flowCase, column.nColumn, p) = part.pdNumbers[k];
        }
    return {};
}
