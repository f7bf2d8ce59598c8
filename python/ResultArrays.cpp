#include "ResultArrays.h"

#include "ResultText.h"

#include <pybind11/stl.h>

#include <limits>
#include <map>
#include <unordered_map>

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
// Values that are all different (a warning with the row's own figures) are
// not worth keeping: past kKept distinct values only the last one is.
template <class Key, class Make> class CObjectCache {
  public:
    static constexpr std::size_t kKept = 256;
    explicit CObjectCache(Make make) : m_make(make) {}
    PyObject* Get(const Key& key) {
        if (m_last && key == m_lastKey)
            return m_last.ptr();
        auto it = m_seen.find(key);
        if (it != m_seen.end()) {
            m_last = it->second;
        } else {
            m_last = m_make(key);
            if (m_seen.size() < kKept)
                m_seen.emplace(key, m_last);
        }
        m_lastKey = key;
        return m_last.ptr();
    }

  private:
    Make m_make;
    std::map<Key, py::object> m_seen;
    Key m_lastKey{};
    py::object m_last;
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
    return ObjectArray(texts, shape, [](const std::string& t) { return CResultText::Text(t); });
}

// The warnings of each row as a tuple of texts; the texts themselves shared
// while there are few distinct ones.
py::array WarningArray(const std::vector<std::vector<std::string>>& rows,
                       const std::vector<py::ssize_t>& shape) {
    constexpr std::size_t kKept = 4096;
    py::module_ np = py::module_::import("numpy");
    py::array out = np.attr("empty")(py::tuple(py::cast(shape)), "object");
    auto** slots = static_cast<PyObject**>(out.mutable_data());
    const py::tuple none(0);
    std::unordered_map<std::string, py::object> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& w = rows[i];
        py::tuple t = none;
        if (!w.empty()) {
            t = py::tuple(w.size());
            for (std::size_t j = 0; j < w.size(); ++j) {
                auto it = seen.find(w[j]);
                if (it != seen.end()) {
                    t[j] = it->second;
                } else {
                    py::object text = CResultText::Text(w[j]);
                    if (seen.size() < kKept)
                        seen.emplace(w[j], text);
                    t[j] = text;
                }
            }
        }
        Py_XDECREF(slots[i]);
        slots[i] = t.release().ptr();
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
    d["warnings"] = WarningArray(m_aastrWarnings, m_anShape);
    d["range_reset"] = m_aRangeReset;
    d["pressure_ignored"] = m_aPressureIgnored;
    d["fluid_name"] = TextArray(m_astrFluidName, m_anShape);
    return d;
}
