#include "ResultArrays.h"

#include <pybind11/stl.h>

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

// One Python object per distinct value, most rows repeating the row before.
template <class Key, class Make> class CObjectCache {
  public:
    explicit CObjectCache(Make make) : m_make(make) {}
    PyObject* Get(const Key& key) {
        if (m_pLast && key == *m_pLastKey)
            return m_pLast;
        auto it = m_seen.find(key);
        if (it == m_seen.end())
            it = m_seen.emplace(key, m_make(key)).first;
        m_pLastKey = &it->first;
        m_pLast = it->second.ptr();
        return m_pLast;
    }

  private:
    Make m_make;
    std::map<Key, py::object> m_seen;
    const Key* m_pLastKey = nullptr;
    PyObject* m_pLast = nullptr;
};

// An object array of one Python object per row.
template <class Key, class Make>
py::array ObjectArray(const std::vector<Key>& keys, const std::vector<py::ssize_t>& shape,
                      Make make) {
    py::module_ np = py::module_::import("numpy");
    py::array out = np.attr("empty")(py::tuple(py::cast(shape)), "object");
    auto** slots = static_cast<PyObject**>(out.mutable_data());
    CObjectCache<Key, Make> cache(make);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        PyObject* value = cache.Get(keys[i]);
        Py_INCREF(value);
        // numpy fills a new object array with None; replace it.
        Py_XDECREF(slots[i]);
        slots[i] = value;
    }
    return out;
}

py::array TextArray(const std::vector<std::string>& texts, const std::vector<py::ssize_t>& shape) {
    return ObjectArray(texts, shape, [](const std::string& t) -> py::object { return py::str(t); });
}

} // namespace

py::dict CResultArrays::ToDict() const {
    py::dict d;
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f)
        d[CResultFields::kNumbers[f].name] = m_aNumbers[f];
    d["regime"] = TextArray(m_astrRegime, m_anShape);
    d["status"] = m_aStatus;
    d["message"] = TextArray(m_astrMessage, m_anShape);
    d["warnings"] = ObjectArray(
        m_aastrWarnings, m_anShape,
        [](const std::vector<std::string>& w) -> py::object { return py::tuple(py::cast(w)); });
    d["range_reset"] = m_aRangeReset;
    d["pressure_ignored"] = m_aPressureIgnored;
    d["fluid_name"] = TextArray(m_astrFluidName, m_anShape);
    return d;
}
