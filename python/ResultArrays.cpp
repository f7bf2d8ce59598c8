#include "ResultArrays.h"

#include <limits>
#include <map>

namespace py = pybind11;

CResultArrays::CResultArrays(const std::vector<py::ssize_t>& shape) : m_anShape(shape), m_nRows(1) {
    for (py::ssize_t n : shape)
        m_nRows *= n;
    for (std::size_t k = 0; k < CResultFields::kNumberCount; ++k) {
        m_aNumbers[k] = py::array_t<double>(shape);
        m_apNumbers[k] = m_aNumbers[k].mutable_data();
    }
    m_aStatus = py::array_t<std::int32_t>(shape);
    m_pStatus = m_aStatus.mutable_data();
    m_aRangeReset = py::array_t<bool>(shape);
    m_pRangeReset = m_aRangeReset.mutable_data();
    m_aPressureIgnored = py::array_t<bool>(shape);
    m_pPressureIgnored = m_aPressureIgnored.mutable_data();
    const auto n = static_cast<std::size_t>(m_nRows);
    m_astrRegime.resize(n);
    m_astrMessage.resize(n);
    m_astrFluidName.resize(n);
    m_aastrWarnings.resize(n);
}

void CResultArrays::Store(std::int64_t i, const CCaseResult& r) {
    const auto k = static_cast<std::size_t>(i);
    const bool solved = r.Solved();
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f)
        m_apNumbers[f][k] = solved ? r.*CResultFields::kNumbers[f].member
                                   : std::numeric_limits<double>::quiet_NaN();
    m_pStatus[k] = r.m_nStatus;
    m_pRangeReset[k] = solved && r.m_bRangeReset != 0;
    m_pPressureIgnored[k] = solved && r.m_bPressureIgnored != 0;
    if (solved) {
        m_astrRegime[k] = r.m_strRegime;
        m_astrFluidName[k] = r.m_strFluidName;
    }
    m_astrMessage[k] = r.m_strMessage;
    m_aastrWarnings[k] = r.m_astrWarnings;
}

namespace {

// An object array of the texts, one Python string per distinct text.
py::array TextArray(const std::vector<std::string>& texts, const std::vector<py::ssize_t>& shape) {
    py::module_ np = py::module_::import("numpy");
    py::array out = np.attr("empty")(py::tuple(py::cast(shape)), "object");
    auto** slots = static_cast<PyObject**>(out.mutable_data());
    std::map<std::string, py::object> seen;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto it = seen.find(texts[i]);
        if (it == seen.end())
            it = seen.emplace(texts[i], py::str(texts[i])).first;
        // numpy fills a new object array with None; replace it.
        Py_XDECREF(slots[i]);
        slots[i] = it->second.inc_ref().ptr();
    }
    return out;
}

} // namespace

py::dict CResultArrays::ToDict() const {
    py::dict d;
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f)
        d[CResultFields::kNumbers[f].name] = m_aNumbers[f];
    d["regime"] = TextArray(m_astrRegime, m_anShape);
    d["status"] = m_aStatus;
    d["message"] = TextArray(m_astrMessage, m_anShape);
    d["warnings"] = [&] {
        py::module_ np = py::module_::import("numpy");
        py::array out = np.attr("empty")(py::tuple(py::cast(m_anShape)), "object");
        auto** slots = static_cast<PyObject**>(out.mutable_data());
        const py::tuple none;
        std::map<std::string, py::object> seen;
        for (std::size_t i = 0; i < m_aastrWarnings.size(); ++i) {
            const auto& w = m_aastrWarnings[i];
            py::tuple t = none;
            if (!w.empty()) {
                t = py::tuple(w.size());
                for (std::size_t j = 0; j < w.size(); ++j) {
                    auto it = seen.find(w[j]);
                    if (it == seen.end())
                        it = seen.emplace(w[j], py::str(w[j])).first;
                    t[j] = it->second;
                }
            }
            Py_XDECREF(slots[i]);
            slots[i] = t.inc_ref().ptr();
        }
        return out;
    }();
    d["range_reset"] = m_aRangeReset;
    d["pressure_ignored"] = m_aPressureIgnored;
    d["fluid_name"] = TextArray(m_astrFluidName, m_anShape);
    return d;
}
