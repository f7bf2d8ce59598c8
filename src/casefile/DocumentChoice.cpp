/*
 * Tells which catalogue pipe, material or shape a document is using, finds entries by name and
 * puts choices into the document. The InUse functions trust no stored index alone: the choice
 * counts only while the document's values still equal those of the entry, so a value edited by
 * hand ends it. The Find functions return an index or -1, and the Apply functions copy the entry's
 * values and set m_bStale. Index 0 is the user-defined entry, so searches give 1 or more.
 */
#include "casefile/DocumentChoice.h"

#include "batch/CaseSolver.h"
#include "calc/PipeDoc.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

constexpr int kMaterials = static_cast<int>(std::size(CCaseSolver::kMaterialNames));

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold for
               // non-ASCII letters.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const char* CDocumentChoice::MaterialName(int nMaterial) {
    // Material numbers start at 1 and the name array at 0, so number 1 is the first name.
    // FindMaterial adds the 1 back.
    return nMaterial >= 1 && nMaterial <= kMaterials ? CCaseSolver::kMaterialNames[nMaterial - 1]
                                                     : "";
}

int CDocumentChoice::FindMaterial(const std::string& name) {
    const std::string n = Trim(name);
    for (int i = 0; i < kMaterials; ++i)
        if (SameNoCase(n, CCaseSolver::kMaterialNames[i]))
            return i + 1;
    return -1;
}

int CDocumentChoice::PipeInUse(const CPipeDoc& doc) {
    const int k = doc.m_nPipe;
    // A flow area above 0 belongs to a shape, not a pipe. The name list is checked as well because
    // callers index it with the result.
    if (k < 1 || k >= doc.m_nPipeCount || !doc.m_pPipeDiameters || doc.m_dFlowArea > 0 ||
        static_cast<std::size_t>(k) >= doc.m_astrPipeNames.size())
        return -1;
    // Compared in single precision: a double 0.1 differs from 0.1f, but cast to float it is equal.
    if (static_cast<float>(doc.m_dDiameter) != doc.m_pPipeDiameters[k])
        return -1;
    return k;
}

int CDocumentChoice::FindPipe(const CPipeDoc& doc, const std::string& name) {
    const int count = std::min<int>(doc.m_nPipeCount, static_cast<int>(doc.m_astrPipeNames.size()));
    if (!doc.m_pPipeDiameters)
        return -1;
    // Exact names are tried over the whole catalogue before blanks are ignored, so two names that
    // differ only in outer blanks remain distinct. Among equal names the first wins.
    for (int k = 1; k < count; ++k)
        if (doc.m_astrPipeNames[static_cast<std::size_t>(k)] == name)
            return k;
    const std::string n = Trim(name);
    for (int k = 1; k < count; ++k)
        if (Trim(doc.m_astrPipeNames[static_cast<std::size_t>(k)]) == n)
            return k;
    return -1;
}

void CDocumentChoice::ApplyPipe(CPipeDoc& doc, int k) {
    if (k < 1 || k >= doc.m_nPipeCount || !doc.m_pPipeDiameters)
        return;
    doc.m_nPipe = static_cast<std::int16_t>(k);
    doc.m_dDiameter = doc.m_pPipeDiameters[k];
    doc.m_strConduitName = doc.m_astrPipeNames[static_cast<std::size_t>(k)];
    // Clearing the area ends any earlier shape; otherwise PipeInUse would refuse the pipe just
    // set.
    doc.m_dFlowArea = 0;
    doc.m_bStale = 1;
}

int CDocumentChoice::MaterialInUse(const CPipeDoc& doc) {
    const int m = doc.m_nMaterial;
    // The fixed limit of 10 bounds the table index whatever the loaded count says.
    if (m < 1 || m >= doc.m_nMaterialCount || m >= 10)
        return -1;
    if (static_cast<float>(doc.m_dRoughness) != doc.m_fMaterialRoughness[m])
        return -1;
    return m;
}

void CDocumentChoice::ApplyMaterial(CPipeDoc& doc, int m) {
    if (m < 1 || m >= doc.m_nMaterialCount || m >= 10)
        return;
    doc.m_nMaterial = static_cast<std::int16_t>(m);
    doc.m_dRoughness = doc.m_fMaterialRoughness[m];
    doc.m_bStale = 1;
}

// The document keeps diameter and area but not the shape behind them. The last accepted shape is
// therefore computed again and must reproduce both; r is written only then.
bool CDocumentChoice::ShapeInUse(const CPipeDoc& doc, CConduitShape::SRemembered& r) {
    if (!(doc.m_dFlowArea > 0))
        return false;
    const CConduitShape::SRemembered last = CConduitShape::Remembered();
    if (!(last.fFirst > 0))
        return false;
    CConduitShape shape;
    shape.SetDimensions(last);
    // Accepting the remembered shape again remembers the same values.
    if (!shape.Accept().empty())
        return false;
    // Exact equality works because the same dimensions go through the same calculation again.
    if (shape.m_fEquivDiameter != static_cast<float>(doc.m_dDiameter) ||
        shape.m_fFlowArea != static_cast<float>(doc.m_dFlowArea))
        return false;
    r = last;
    return true;
}

std::string CDocumentChoice::ApplyShape(CPipeDoc& doc, const CConduitShape::SRemembered& r) {
    CConduitShape shape;
    shape.SetDimensions(r);
    std::string message = shape.Accept();
    // Nothing in doc has changed yet, so a refused shape leaves the old conduit whole.
    if (!message.empty())
        return message;
    doc.m_dDiameter = shape.m_fEquivDiameter;
    doc.m_dFlowArea = shape.m_fFlowArea;
    doc.m_strConduitName = shape.m_strDescription;
    doc.m_nPipe = 0;
    doc.m_bStale = 1;
    return {};
}

std::string CDocumentChoice::FluidText(const CPipeDoc& doc, int i) {
    if (i < 0 || i >= doc.m_Fluids.GetSize())
        return {};
    const CFluProp& rec = doc.m_Fluids.GetFluid(i);
    return rec.m_strName + rec.m_strStateTag;
}

// Name and state tag together are tried first. If "Water{l}" has no such record, the tag is cut
// off and the first record named "Water" is taken, whatever its state.
int CDocumentChoice::FindFluid(const CPipeDoc& doc, const std::string& text) {
    const int count = std::min<int>(doc.m_nFluidCount, doc.m_Fluids.GetSize());
    if (text.empty())
        return -1;
    for (int i = 1; i < count; ++i)
        if (FluidText(doc, i) == text)
            return i;
    std::string name = text;
    if (name.back() == '}') {
        // With the brace at position 0 the text is kept, since cutting it would leave an empty
        // name.
        const auto open = name.rfind('{');
        if (open != std::string::npos && open > 0)
            name.erase(open);
    }
    // The uncut text goes first, so a record whose own name ends in a brace is preferred to the
    // shortened name.
    for (const std::string& n : {text, name})
        for (int i = 1; i < count; ++i)
            if (doc.m_Fluids.GetFluid(i).m_strName == n)
                return i;
    return -1;
}

// An index outside the records returns 0 and changes nothing. Otherwise the index is set before
// EvaluateFluid, which takes no argument and works from the document.
int CDocumentChoice::ApplyFluid(CPipeDoc& doc, int i) {
    const int count = std::min<int>(doc.m_nFluidCount, doc.m_Fluids.GetSize());
    if (i < 1 || i >= count)
        return 0;
    doc.m_nFluid = static_cast<std::int16_t>(i);
    doc.m_strFluidName = FluidText(doc, i);
    doc.m_bStale = 1;
    return doc.EvaluateFluid();
}
