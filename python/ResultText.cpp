/*
 * Turns a case result into two forms for Python: a dict of named values and a text over several
 * lines. Both walk the same table of numeric fields, so a number added there appears in both,
 * while the remaining values are written out by hand in each.
 */
#include "ResultText.h"

#include "ResultFields.h"
#include "batch/QuantityText.h"

#include <pybind11/stl.h>

namespace py = pybind11;

py::str CResultText::Text(const std::string& text) {
    PyObject* s =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (!s)
        throw py::error_already_set();
    // The decoder returned a new reference, which is taken over as it is; borrowing it would add a
    // second one and leak the string.
    return py::reinterpret_steal<py::str>(s);
}

py::dict CResultText::AsDict(const CCaseResult& r) {
    py::dict d;
    for (const auto& f : CResultFields::kNumbers)
        d[f.name] = CQuantityText::CleanSingle(r.*f.member);
    d["regime"] = Text(r.m_strRegime);
    d["status"] = r.m_nStatus;
    d["message"] = Text(r.m_strMessage);
    py::list warnings;
    for (const std::string& w : r.m_astrWarnings)
        warnings.append(Text(w));
    d["warnings"] = warnings;
    // Which of T and P moved ("T", "P", "T,P"), as the command line's field.
    d["range_reset"] = r.m_nRangeReset ? py::object(py::str(r.RangeResetText())) : py::none();
    d["compressibility"] =
        r.CompressibilityName() ? py::object(py::str(r.CompressibilityName())) : py::none();
    // The flag alone cannot say that no model applies, so a pressure drop that is NaN or infinite
    // gives None here.
    d["compressible_model"] =
        std::isfinite(r.m_dCompressiblePressureDrop)
            ? py::object(py::str(r.m_bCompressibleAdiabatic ? "adiabatic" : "isothermal"))
            : py::none();
    d["phase"] = r.PhaseName() ? py::object(py::str(r.PhaseName())) : py::none();
    py::list notes;
    for (const std::string& w : r.m_astrNotes)
        notes.append(Text(w));
    d["notes"] = notes;
    d["pressure_ignored"] = r.m_bPressureIgnored != 0;
    d["fluid_name"] = Text(r.m_strFluidName);
    d["fluid_record"] = r.m_nFluidRecord;
    d["conduit_name"] = Text(r.m_strConduitName);
    return d;
}

namespace {

// Python's own repr adds the quotes and escapes line breaks, so a text cannot upset the layout.
std::string Quoted(const std::string& text) {
    return std::string(py::repr(CResultText::Text(text)));
}

} // namespace

std::string CResultText::Repr(const CCaseResult& r) {
    std::string s = "dravik.Result(status=" + std::to_string(r.m_nStatus);
    if (!r.m_strMessage.empty())
        s += ", message=" + Quoted(r.m_strMessage);
    // An unsolved case ends after its status and any message, without numbers.
    if (!r.Solved())
        return s + ")";
    s += ", regime=" + Quoted(r.m_strRegime) + ",\n";
    for (const auto& f : CResultFields::kNumbers) {
        // Only an exact zero drops this entry; NaN compares unequal to zero and is still printed.
        if (f.member == &CCaseResult::m_dPsatEstimate && r.m_dPsatEstimate == 0)
            continue;
        s += "    ";
        s += f.name;
        s += '=';
        s += CQuantityText::FormatNumber(r.*f.member, 6);
        if (*f.unit) {
            s += ' ';
            s += f.unit;
        }
        s += ",\n";
    }
    s += "    fluid=" + Quoted(r.m_strFluidName);
    if (!r.m_strConduitName.empty())
        s += ", conduit=" + Quoted(r.m_strConduitName);
    s += ",\n    warnings=[";
    for (std::size_t i = 0; i < r.m_astrWarnings.size(); ++i)
        s += (i ? ", " : "") + Quoted(r.m_astrWarnings[i]);
    return s + "])";
}
