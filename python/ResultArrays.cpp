#include "ResultArrays.h"

#include "ResultText.h"
#include "batch/QuantityText.h"

#include <pybind11/stl.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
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
    m_aPressureIgnored = py::array_t<bool>(shape);
    m_pPressureIgnored = m_aPressureIgnored.mutable_data();
    const auto n = static_cast<std::size_t>(m_nRows);
    m_anRangeReset.resize(n);
    m_anCompressibility.resize(n);
    m_anWriter.resize(n);
    for (auto& column : m_aanText)
        column.resize(n);
}

CResultArrays::~CResultArrays() = default;

CResultArrays::CWriter& CResultArrays::NewWriter() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_apWriters.size() >= kMaxWriters)
        throw std::length_error("too many result writers");
    m_apWriters.emplace_back(new CWriter(*this, static_cast<std::uint16_t>(m_apWriters.size())));
    return *m_apWriters.back();
}

std::uint32_t CResultArrays::CWriter::Intern(int c, const std::string& text) {
    const auto col = static_cast<std::size_t>(c);
    auto& texts = m_aastrTexts[col];
    std::uint32_t& last = m_anLast[col];
    if (last < texts.size() && texts[last] == text)
        return last;
    auto& seen = m_aSeen[col];
    auto it = seen.find(text);
    if (it == seen.end()) {
        it = seen.emplace(text, static_cast<std::uint32_t>(texts.size())).first;
        texts.push_back(text);
    }
    last = it->second;
    return last;
}

double CResultArrays::CWriter::Clean(double v) {
    // Values that are no float stay as they are (as CleanSingle leaves
    // them), without taking a slot.
    if (!std::isfinite(v) || std::fabs(v) > 3.4e38 ||
        static_cast<double>(static_cast<float>(v)) != v)
        return v;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    SClean& slot = m_aClean[((bits >> 29) ^ (bits >> 41) ^ bits) % kCleanSlots];
    if (!slot.used || slot.bits != bits) {
        slot.used = true;
        slot.bits = bits;
        slot.value = CQuantityText::CleanSingle(v);
    }
    return slot.value;
}

void CResultArrays::CWriter::Store(std::int64_t i, const CCaseResult& r) {
    CResultArrays& o = m_out;
    const auto k = static_cast<std::size_t>(i);
    const bool solved = r.Solved();
    // The state as given is there for every case that could be read.
    const bool read = r.m_nStatus != CCaseResult::kInputError;
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f) {
        const auto member = CResultFields::kNumbers[f].member;
        const bool given =
            member == &CCaseResult::m_dGivenTemperature || member == &CCaseResult::m_dGivenPressure;
        o.m_apNumbers[f][k] =
            solved || (given && read) ? Clean(r.*member) : std::numeric_limits<double>::quiet_NaN();
    }
    o.m_pStatus[k] = r.m_nStatus;
    o.m_anRangeReset[k] = static_cast<std::uint8_t>(solved ? r.m_nRangeReset : 0);
    o.m_anCompressibility[k] = static_cast<std::int8_t>(solved ? r.m_nCompressibility : -1);
    o.m_pPressureIgnored[k] = solved && r.m_bPressureIgnored != 0;
    o.m_anWriter[k] = m_nId;
    static const std::string none;
    o.m_aanText[Regime][k] = Intern(Regime, solved ? r.m_strRegime : none);
    o.m_aanText[Message][k] = Intern(Message, r.m_strMessage);
    o.m_aanText[FluidName][k] = Intern(FluidName, solved ? r.m_strFluidName : none);
    if (!r.m_astrWarnings.empty())
        m_aWarnings.emplace_back(i, r.m_astrWarnings);
}

namespace {

py::array ObjectArray(const std::vector<py::ssize_t>& shape) {
    py::module_ np = py::module_::import("numpy");
    return np.attr("empty")(py::tuple(py::cast(shape)), "object");
}

// Puts value into an object array's slot (numpy fills new ones with None).
void SetSlot(PyObject** slots, std::size_t i, PyObject* value) {
    Py_INCREF(value);
    Py_XDECREF(slots[i]);
    slots[i] = value;
}

} // namespace

py::dict CResultArrays::ToDict() const {
    py::dict d;
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f)
        d[CResultFields::kNumbers[f].name] = m_aNumbers[f];
    d["status"] = m_aStatus;
    d["pressure_ignored"] = m_aPressureIgnored;

    const auto n = static_cast<std::size_t>(m_nRows);
    {
        // None or "T", "P", "T,P"; None or the verdict's name.
        py::object reset[4] = {py::none(), py::str("T"), py::str("P"), py::str("T,P")};
        py::object verdict[4] = {py::none(), py::str("fine"), py::str("use_compressible"),
                                 py::str("not_valid")};
        py::array resets = ObjectArray(m_anShape), verdicts = ObjectArray(m_anShape);
        auto** rs = static_cast<PyObject**>(resets.mutable_data());
        auto** vs = static_cast<PyObject**>(verdicts.mutable_data());
        for (std::size_t i = 0; i < n; ++i) {
            SetSlot(rs, i, reset[m_anRangeReset[i] & 3].ptr());
            SetSlot(vs, i, verdict[m_anCompressibility[i] + 1].ptr());
        }
        d["range_reset"] = resets;
        d["compressibility"] = verdicts;
    }
    const char* names[3] = {"regime", "message", "fluid_name"};
    for (int c = 0; c < 3; ++c) {
        // One Python string per distinct text of each writer.
        std::unordered_map<std::string, py::object> made;
        std::vector<std::vector<PyObject*>> table(m_apWriters.size());
        for (std::size_t w = 0; w < m_apWriters.size(); ++w)
            for (const std::string& text :
                 m_apWriters[w]->m_aastrTexts[static_cast<std::size_t>(c)]) {
                auto it = made.find(text);
                if (it == made.end())
                    it = made.emplace(text, CResultText::Text(text)).first;
                table[w].push_back(it->second.ptr());
            }
        py::array out = ObjectArray(m_anShape);
        auto** slots = static_cast<PyObject**>(out.mutable_data());
        const auto& index = m_aanText[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < n; ++i)
            SetSlot(slots, i, table[m_anWriter[i]][index[i]]);
        d[names[c]] = out;
    }

    // Warnings: the empty tuple for most rows; texts shared while few.
    constexpr std::size_t kKept = 4096;
    py::array warnings = ObjectArray(m_anShape);
    auto** slots = static_cast<PyObject**>(warnings.mutable_data());
    const py::tuple none(0);
    for (std::size_t i = 0; i < n; ++i)
        SetSlot(slots, i, none.ptr());
    std::unordered_map<std::string, py::object> seen;
    for (const auto& writer : m_apWriters)
        for (const auto& [row, texts] : writer->m_aWarnings) {
            py::tuple t(texts.size());
            for (std::size_t j = 0; j < texts.size(); ++j) {
                auto it = seen.find(texts[j]);
                if (it != seen.end()) {
                    t[j] = it->second;
                } else {
                    py::object text = CResultText::Text(texts[j]);
                    if (seen.size() < kKept)
                        seen.emplace(texts[j], text);
                    t[j] = text;
                }
            }
            SetSlot(slots, static_cast<std::size_t>(row), t.ptr());
        }
    d["warnings"] = warnings;
    return d;
}
