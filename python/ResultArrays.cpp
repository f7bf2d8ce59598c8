#include "ResultArrays.h"

#include "ResultText.h"
#include "batch/QuantityText.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace py = pybind11;

namespace {

// The texts a row mostly has, made once: the regimes, no message, the
// user's fluid. Each list starts with the text of a failed row ("").
const std::vector<std::string>& KnownTexts(std::size_t column) {
    static const std::vector<std::string> known[CResultArrays::kTextColumns] = {
        {"", "Laminar", "Transition", "Turbulent"}, {""}, {"", "User Defined"}};
    return known[column];
}

// Rows ahead of the one stored that a writer asks the memory for.
constexpr std::size_t kAhead = 64;

// Adds n references to o (GIL held).
void AddReferences(PyObject* o, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        Py_INCREF(o);
}

} // namespace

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
    // numpy makes an array of objects with every slot empty (a null
    // pointer), which each row then fills.
    for (std::size_t c = 0; c < kObjectColumns; ++c) {
        m_aObjects[c] = py::array(py::dtype("O"), shape);
        m_appSlots[c] = static_cast<PyObject**>(m_aObjects[c].mutable_data());
    }
    for (std::size_t c = 0; c < kTextColumns; ++c) {
        m_aastrKnown[c] = KnownTexts(c);
        for (const std::string& text : m_aastrKnown[c])
            m_aaKnown[c].push_back(CResultText::Text(text));
    }
    // None or "T", "P", "T,P"; None or the verdict's name; no warnings.
    m_aaKnown[RangeReset] = {py::none(), py::str("T"), py::str("P"), py::str("T,P")};
    m_aaKnown[Compressibility] = {py::none(), py::str("fine"), py::str("use_compressible"),
                                  py::str("not_valid")};
    m_aaKnown[Warnings] = {py::tuple(0)};
}

CResultArrays::~CResultArrays() {
    // Slots that borrow a known object hold their reference from here on,
    // so the arrays can let them go.
    Settle();
}

CResultArrays::CWriter& CResultArrays::NewWriter() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_apWriters.size() >= kMaxWriters)
        throw std::length_error("too many result writers");
    m_apWriters.emplace_back(new CWriter(*this));
    return *m_apWriters.back();
}

void CResultArrays::Touch(int part, int parts) {
    if (parts <= 1)
        return;
    constexpr std::uintptr_t kStretch = std::uintptr_t{1} << 21, kPage = 4096;
    auto touch = [part, parts](void* data, std::size_t bytes) {
        const auto begin = reinterpret_cast<std::uintptr_t>(data), end = begin + bytes;
        for (std::uintptr_t s = begin / kStretch; s * kStretch < end; ++s) {
            if (s % static_cast<std::uintptr_t>(parts) != static_cast<std::uintptr_t>(part))
                continue;
            // Each page of the stretch inside the buffer, written before any
            // row is: a zero byte leaves an empty slot of objects empty, and
            // numbers are all stored after.
            const std::uintptr_t from = (std::max(begin, s * kStretch) + kPage - 1) / kPage * kPage;
            for (std::uintptr_t a = from; a < end && a < (s + 1) * kStretch; a += kPage)
                *reinterpret_cast<volatile char*>(a) = 0;
        }
    };
    const auto n = static_cast<std::size_t>(m_nRows);
    for (double* numbers : m_apNumbers)
        touch(numbers, n * sizeof(double));
    touch(m_pStatus, n * sizeof(std::int32_t));
    touch(m_pPressureIgnored, n * sizeof(bool));
    for (PyObject** slots : m_appSlots)
        touch(slots, n * sizeof(PyObject*));
}

double CResultArrays::CWriter::Clean(std::size_t f, double v) {
    // Values that are no float stay as they are (as CleanSingle leaves
    // them), without taking a slot.
    if (static_cast<double>(static_cast<float>(v)) != v || !std::isfinite(v) ||
        std::fabs(v) > 3.4e38)
        return v;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    SClean& last = m_aLastClean[f];
    if (last.used && last.bits == bits)
        return last.value;
    SClean& slot = m_aClean[((bits >> 29) ^ (bits >> 41) ^ bits) % kCleanSlots];
    if (!slot.used || slot.bits != bits) {
        slot.used = true;
        slot.bits = bits;
        slot.value = CQuantityText::CleanSingle(v);
    }
    last = slot;
    return slot.value;
}

void CResultArrays::CWriter::Put(std::size_t c, std::size_t k, const std::string& text) {
    CResultArrays& o = m_out;
    const std::vector<std::string>& known = o.m_aastrKnown[c];
    for (std::size_t j = 0; j < known.size(); ++j)
        if (known[j] == text) {
            o.m_appSlots[c][k] = o.m_aaKnown[c][j].ptr();
            ++m_aanKnown[c][j];
            return;
        }
    auto& texts = m_aastrTexts[c];
    std::uint32_t& last = m_anLast[c];
    if (!(last < texts.size() && texts[last] == text)) {
        auto& seen = m_aSeen[c];
        auto it = seen.find(text);
        if (it == seen.end()) {
            it = seen.emplace(text, static_cast<std::uint32_t>(texts.size())).first;
            texts.push_back(text);
        }
        last = it->second;
    }
    m_aaRows[c].emplace_back(static_cast<std::int64_t>(k), last);
}

void CResultArrays::CWriter::Store(std::int64_t i, const CCaseResult& r) {
    CResultArrays& o = m_out;
    const auto k = static_cast<std::size_t>(i);
    const bool solved = r.Solved();
    // The state as given is there for every case that could be read.
    const bool read = r.m_nStatus != CCaseResult::kInputError;
    if (k % 8 == 0 && k + kAhead < static_cast<std::size_t>(o.m_nRows)) {
        // The arrays are written as many streams at once, more than the
        // processor follows by itself: each is fetched some rows ahead.
        for (double* numbers : o.m_apNumbers)
            __builtin_prefetch(numbers + k + kAhead, 1);
        for (PyObject** slots : o.m_appSlots)
            __builtin_prefetch(slots + k + kAhead, 1);
        if (k % 16 == 0)
            __builtin_prefetch(o.m_pStatus + k + kAhead, 1);
    }
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f) {
        const auto member = CResultFields::kNumbers[f].member;
        const bool given =
            member == &CCaseResult::m_dGivenTemperature || member == &CCaseResult::m_dGivenPressure;
        o.m_apNumbers[f][k] = solved || (given && read) ? Clean(f, r.*member)
                                                        : std::numeric_limits<double>::quiet_NaN();
    }
    o.m_pStatus[k] = r.m_nStatus;
    o.m_pPressureIgnored[k] = solved && r.m_bPressureIgnored != 0;
    const std::size_t reset = solved ? static_cast<std::size_t>(r.m_nRangeReset & 3) : 0;
    o.m_appSlots[RangeReset][k] = o.m_aaKnown[RangeReset][reset].ptr();
    ++m_aanKnown[RangeReset][reset];
    const std::size_t verdict =
        solved ? static_cast<std::size_t>(std::clamp(r.m_nCompressibility + 1, 0, 3)) : 0;
    o.m_appSlots[Compressibility][k] = o.m_aaKnown[Compressibility][verdict].ptr();
    ++m_aanKnown[Compressibility][verdict];
    static const std::string none;
    Put(Regime, k, solved ? r.m_strRegime : none);
    Put(Message, k, r.m_strMessage);
    Put(FluidName, k, solved ? r.m_strFluidName : none);
    if (r.m_astrWarnings.empty()) {
        o.m_appSlots[Warnings][k] = o.m_aaKnown[Warnings][0].ptr();
        ++m_aanKnown[Warnings][0];
    } else {
        m_aWarnings.emplace_back(i, r.m_astrWarnings);
    }
}

void CResultArrays::Settle() {
    if (m_bSettled)
        return;
    m_bSettled = true;
    for (const auto& writer : m_apWriters)
        for (std::size_t c = 0; c < kObjectColumns; ++c)
            for (std::size_t j = 0; j < m_aaKnown[c].size(); ++j)
                AddReferences(m_aaKnown[c][j].ptr(), writer->m_aanKnown[c][j]);
}

py::dict CResultArrays::ToDict() {
    Settle();
    py::dict d;
    for (std::size_t f = 0; f < CResultFields::kNumberCount; ++f)
        d[CResultFields::kNumbers[f].name] = m_aNumbers[f];
    d["status"] = m_aStatus;
    d["pressure_ignored"] = m_aPressureIgnored;
    d["range_reset"] = m_aObjects[RangeReset];
    d["compressibility"] = m_aObjects[Compressibility];

    const char* names[kTextColumns] = {"regime", "message", "fluid_name"};
    for (std::size_t c = 0; c < kTextColumns; ++c) {
        // One Python string per distinct text of all writers.
        std::unordered_map<std::string, py::object> made;
        PyObject** slots = m_appSlots[c];
        for (const auto& writer : m_apWriters) {
            std::vector<PyObject*> table;
            for (const std::string& text : writer->m_aastrTexts[c]) {
                auto it = made.find(text);
                if (it == made.end())
                    it = made.emplace(text, CResultText::Text(text)).first;
                table.push_back(it->second.ptr());
            }
            for (const auto& [row, text] : writer->m_aaRows[c]) {
                PyObject* value = table[text];
                Py_INCREF(value);
                slots[static_cast<std::size_t>(row)] = value;
            }
        }
        d[names[c]] = m_aObjects[c];
    }

    // Warnings: texts shared while few.
    constexpr std::size_t kKept = 4096;
    PyObject** slots = m_appSlots[Warnings];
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
            slots[static_cast<std::size_t>(row)] = t.release().ptr();
        }
    d["warnings"] = m_aObjects[Warnings];
    return d;
}
