#include "CaseArrays.h"

#include "CaseKeywords.h"

#include <cmath>

namespace py = pybind11;

namespace {

bool IsTextArray(const py::array& a) {
    const char kind = a.dtype().kind();
    return kind == 'U' || kind == 'S' || kind == 'O';
}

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
                arrays.push_back(np.attr("asarray")(p));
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
        } catch (py::error_already_set& e) {
            throw py::value_error(std::string("the arrays do not broadcast together: ") + e.what());
        }
        for (py::handle n : shape)
            m_anShape.push_back(n.cast<py::ssize_t>());
        for (py::ssize_t n : m_anShape)
            m_nRows *= n;
        for (std::size_t k = 0; k < arrays.size(); ++k) {
            SPart& part = m_aColumns[arrayPlace[k].first].aParts[arrayPlace[k].second];
            FillPart(part, np.attr("broadcast_to")(arrays[k], shape),
                     m_aColumns[arrayPlace[k].first].nColumn);
        }
    }
}

void CCaseArrays::FillPart(SPart& part, py::handle array, int column) const {
    py::module_ np = py::module_::import("numpy");
    const py::array a = py::reinterpret_borrow<py::array>(array);
    const auto n = static_cast<std::size_t>(m_nRows);
    if (!IsTextArray(a)) {
        const char kind = a.dtype().kind();
        if (kind != 'f' && kind != 'i' && kind != 'u' && kind != 'b')
            throw py::type_error(
                std::string(CCaseTable::ColumnName(static_cast<CCaseTable::Column>(column))) +
                ": expected an array of numbers or of texts, not of dtype " +
                std::string(py::str(a.dtype())));
        part.nKind = SPart::Numbers;
        auto flat = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
            np.attr("ravel")(a));
        if (!flat)
            throw py::error_already_set();
        part.adNumbers.assign(flat.data(), flat.data() + n);
        return;
    }
    part.nKind = SPart::Texts;
    part.astrTexts.reserve(n);
    const py::object flat = np.attr("ravel")(a);
    for (py::handle v : flat.attr("tolist")()) {
        if (v.is_none())
            part.astrTexts.emplace_back();
        else if (py::isinstance<py::float_>(v) && std::isnan(v.cast<double>()))
            part.astrTexts.emplace_back();
        else
            part.astrTexts.push_back(CCaseKeywords::ScalarCell(v, column));
    }
}

std::string CCaseArrays::PartText(const SPart& part, std::int64_t i) const {
    const auto k = static_cast<std::size_t>(i);
    switch (part.nKind) {
    case SPart::Numbers:
        // NaN: not given in this row.
        return std::isnan(part.adNumbers[k]) ? std::string()
                                             : CCaseKeywords::NumberCell(part.adNumbers[k]);
    case SPart::Texts:
        return part.astrTexts[k];
    case SPart::Fixed:
        break;
    }
    return part.strText;
}

std::string CCaseArrays::RowCase(std::int64_t i, std::vector<std::string>& cells,
                                 CFlowCase& flowCase) const {
    cells.assign(CCaseTable::ColumnCount, std::string());
    for (const SColumn& column : m_aColumns) {
        std::string& cell = cells[static_cast<std::size_t>(column.nColumn)];
        bool any = false;
        for (std::size_t p = 0; p < column.aParts.size(); ++p) {
            std::string text = PartText(column.aParts[p], i);
            if (column.aParts[p].nKind == SPart::Numbers && !text.empty() &&
                CCaseKeywords::IsShape(column.nColumn))
                text = CCaseKeywords::ShapeNumberCell(
                    column.aParts[p].adNumbers[static_cast<std::size_t>(i)], column.nColumn, p);
            any = any || !text.empty();
            if (p > 0)
                cell += ',';
            cell += text;
        }
        if (!any)
            cell.clear(); // every dimension blank: the shape is not given
    }
    flowCase = CFlowCase();
    return CCaseKeywords::ToCase(cells, flowCase);
}
