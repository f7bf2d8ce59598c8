#include "CaseArrays.h"

#include "CaseKeywords.h"
#include "MissingValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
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

// The index of each distinct object met, by its address (an open-addressed
// table); it holds a reference to each, so no address is taken by another
// object while the table lives. GIL held.
class CObjectIndex {
  public:
    CObjectIndex() : m_aSlots(64) {}
    ~CObjectIndex() {
        for (const SSlot& slot : m_aSlots)
            Py_XDECREF(slot.pObject);
    }
    CObjectIndex(const CObjectIndex&) = delete;
    CObjectIndex& operator=(const CObjectIndex&) = delete;

    bool Find(PyObject* o, std::int32_t& index) const {
        for (std::size_t k = Home(o);; k = (k + 1) & (m_aSlots.size() - 1)) {
            const SSlot& slot = m_aSlots[k];
            if (slot.pObject == o) {
                index = slot.nIndex;
                return true;
            }
            if (!slot.pObject)
                return false;
        }
    }
    void Add(PyObject* o, std::int32_t index) {
        if (2 * (m_nUsed + 1) > m_aSlots.size()) {
            std::vector<SSlot> old(m_aSlots.size() * 2);
            old.swap(m_aSlots);
            for (const SSlot& slot : old)
                if (slot.pObject)
                    Place(slot);
        }
        Py_INCREF(o);
        Place({o, index});
        ++m_nUsed;
    }

  private:
    struct SSlot {
        PyObject* pObject = nullptr;
        std::int32_t nIndex = 0;
    };
    std::size_t Home(PyObject* o) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(o) >> 4;
        return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 20) & (m_aSlots.size() - 1);
    }
    void Place(const SSlot& slot) {
        std::size_t k = Home(slot.pObject);
        while (m_aSlots[k].pObject)
            k = (k + 1) & (m_aSlots.size() - 1);
        m_aSlots[k] = slot;
    }
    std::vector<SSlot> m_aSlots;
    std::size_t m_nUsed = 0;
};

// Rows ahead of the one read that the reader asks the memory for.
constexpr std::size_t kAhead = 64;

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
            part.nColumn = column.nColumn;
            part.nIndex = column.aParts.size();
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
    for (const SColumn& column : m_aColumns)
        for (const SPart& part : column.aParts)
            if (part.nKind != SPart::Fixed)
                m_apVarying.push_back(&part);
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
    // hash), unhashable ones (a tuple of lists) by their cell text.
    py::dict seen;
    std::unordered_map<std::string, std::int32_t> seenText;
    std::int32_t blank = -1;
    auto add = [&part](std::string cell) {
        part.astrTexts.push_back(std::move(cell));
        return static_cast<std::int32_t>(part.astrTexts.size() - 1);
    };
    auto indexOf = [&](py::handle v) -> std::int32_t {
        if (v.is_none() || (py::isinstance<py::float_>(v) && std::isnan(v.cast<double>()))) {
            if (blank < 0)
                blank = add(std::string());
            return blank;
        }
        if (PyObject* found = PyDict_GetItemWithError(seen.ptr(), v.ptr()))
            return static_cast<std::int32_t>(PyLong_AsLong(found));
        if (!PyErr_Occurred()) {
            const std::int32_t index = add(cellOf(v));
            seen[v] = index;
            return index;
        }
        PyErr_Clear(); // unhashable
        std::string cell = cellOf(v);
        auto it = seenText.find(cell);
        if (it == seenText.end())
            it = seenText.emplace(cell, add(cell)).first;
        return it->second;
    };
    const py::object flat = np.attr("ravel")(a);
    const py::array flatArray = py::reinterpret_borrow<py::array>(flat);
    if (a.dtype().kind() == 'O' && (flatArray.flags() & py::array::c_style) &&
        flatArray.itemsize() == static_cast<py::ssize_t>(sizeof(PyObject*))) {
        // An array of objects holds its items for the whole call: each
        // distinct object is read once, found again by its address (most
        // arrays repeat a few objects, such as the names of some pipes).
        const auto* items = static_cast<PyObject* const*>(flatArray.data());
        CObjectIndex known;
        for (std::size_t i = 0; i < n; ++i) {
            PyObject* v = items[i];
            std::int32_t index = 0;
            if (!known.Find(v, index)) {
                index = indexOf(v);
                known.Add(v, index);
            }
            part.anTextIndex[i] = index;
        }
        return;
    }
    // Other arrays (fixed-width texts) become Python objects a slice at a
    // time, so they never become a Python string per row all at once; a row
    // naming the same object as the row before takes its index at once.
    constexpr std::size_t kSlice = 65536;
    std::size_t i = 0;
    PyObject* previous = nullptr;
    std::int32_t previousIndex = 0;
    for (std::size_t from = 0; from < n; from += kSlice) {
        const py::list items =
            flat[py::slice(static_cast<py::ssize_t>(from),
                           static_cast<py::ssize_t>(std::min(n, from + kSlice)), 1)]
                .attr("tolist")();
        for (py::handle v : items) {
            if (v.ptr() == previous) {
                part.anTextIndex[i++] = previousIndex;
                continue;
            }
            const std::int32_t index = indexOf(v);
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
    SState(const CCaseArrays& r, const CCaseSolver& s, double ratio)
        : rows(r), solver(s), dHeatCapacityRatio(ratio), cells(CCaseTable::ColumnCount),
          key(r.m_apVarying.size()) {}
    struct SPattern {
        CFlowCase flowCase; // the rows' case: each row puts its numbers in
        std::string strError;
        CCaseSolver::SLookups known;
        // Per varying part, the field of flowCase its number goes to
        // (nullptr for texts, and for numbers the pattern leaves blank).
        std::vector<double*> apFields;
    };
    // Patterns met lately, by the hash of their key.
    struct SRecent {
        std::uint64_t nHash = 0;
        const std::string* pKey = nullptr;
        SPattern* pPattern = nullptr;
    };
    static constexpr std::size_t kRecent = 4096; // a power of two

    const CCaseArrays& rows;
    const CCaseSolver& solver;
    double dHeatCapacityRatio;
    std::vector<std::string> cells;
    // A row's pattern: per varying part its text's index, or whether its
    // number is given.
    std::vector<std::int32_t> key;
    std::unordered_map<std::string, SPattern> patterns;
    std::vector<SRecent> recent = std::vector<SRecent>(kRecent);
    CFlowCase scratch; // a row read in full
};

CCaseArrays::CReader::CReader(const CCaseArrays& rows, const CCaseSolver& solver,
                              double heatCapacityRatio)
    : m_pState(new SState(rows, solver, heatCapacityRatio)) {}
CCaseArrays::CReader::~CReader() = default;

const CFlowCase* CCaseArrays::CReader::RowCase(std::int64_t i, std::string& message,
                                               const CCaseSolver::SLookups*& known) {
    SState& s = *m_pState;
    const auto k = static_cast<std::size_t>(i);
    const std::vector<const SPart*>& varying = s.rows.m_apVarying;
    // The row's pattern: which numbers are given, which texts it has. The
    // columns are read as many streams at once, more than the processor
    // follows by itself: each is fetched some rows ahead.
    const bool ahead = k % 8 == 0 && k + kAhead < static_cast<std::size_t>(s.rows.m_nRows);
    bool finite = true;
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (std::size_t p = 0; p < varying.size(); ++p) {
        const SPart& part = *varying[p];
        std::int32_t v;
        if (part.nKind == SPart::Numbers) {
            if (ahead)
                __builtin_prefetch(part.pdNumbers + k + kAhead);
            const double d = part.pdNumbers[k];
            v = std::isnan(d) ? 0 : 1;
            finite = finite && (v == 0 || std::isfinite(d));
        } else {
            if (ahead)
                __builtin_prefetch(part.anTextIndex.data() + k + kAhead);
            v = part.anTextIndex[k];
        }
        s.key[p] = v;
        hash = (hash ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
    }
    known = nullptr;
    if (!finite) {
        // The reader's own message for the number it refuses.
        s.rows.RowCells(i, false, s.cells);
        s.scratch = CFlowCase();
        message = CCaseKeywords::ToCase(s.cells, s.scratch);
        s.scratch.m_dHeatCapacityRatio = s.dHeatCapacityRatio;
        return message.empty() ? &s.scratch : nullptr;
    }
    const std::size_t bytes = s.key.size() * sizeof(std::int32_t);
    SState::SRecent& recent = s.recent[(hash ^ hash >> 32) & (SState::kRecent - 1)];
    SState::SPattern* pattern = recent.pPattern;
    auto sameKey = [&s](const std::string& key) {
        const char* bytes = key.data();
        for (std::size_t p = 0; p < s.key.size(); ++p) {
            std::int32_t v;
            std::memcpy(&v, bytes + p * sizeof v, sizeof v);
            if (v != s.key[p])
                return false;
        }
        return true;
    };
    if (!pattern || recent.nHash != hash || !sameKey(*recent.pKey)) {
        const std::string key(reinterpret_cast<const char*>(s.key.data()), bytes);
        auto it = s.patterns.find(key);
        if (it == s.patterns.end()) {
            if (s.patterns.size() >= kMaxPatterns) {
                s.patterns.clear();
                std::fill(s.recent.begin(), s.recent.end(), SState::SRecent());
            }
            it = s.patterns.emplace(key, SState::SPattern()).first;
            SState::SPattern& made = it->second;
            s.rows.RowCells(i, true, s.cells);
            made.strError = CCaseKeywords::ToCase(s.cells, made.flowCase);
            made.flowCase.m_dHeatCapacityRatio = s.dHeatCapacityRatio;
            if (made.strError.empty()) {
                made.known = s.solver.Lookups(made.flowCase);
                made.apFields.assign(varying.size(), nullptr);
                for (std::size_t p = 0; p < varying.size(); ++p)
                    if (varying[p]->nKind == SPart::Numbers && s.key[p])
                        made.apFields[p] =
                            NumberField(made.flowCase, varying[p]->nColumn, varying[p]->nIndex);
            }
        }
        recent = {hash, &it->first, &it->second};
        pattern = &it->second;
    }
    if (!pattern->strError.empty()) {
        message = pattern->strError;
        return nullptr;
    }
    for (std::size_t p = 0; p < varying.size(); ++p)
        if (double* field = pattern->apFields[p])
            *field = varying[p]->pdNumbers[k];
    known = &pattern->known;
    return &pattern->flowCase;
}
