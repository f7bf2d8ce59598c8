/*
 * Carries the last choices between the document and the settings file. At exit FromDocument
 * collects what is still in use and Write stores it; at start-up Read parses the keys and
 * ApplyToDocument puts back mode and shape, while the fluid, pipe and material names stay in the
 * object for its user. ShapeText and ParseShape must agree on the order of the five shape fields.
 */
#include "casefile/CaseMemory.h"

#include "calc/PipeDoc.h"
#include "casefile/DocumentChoice.h"
#include "casefile/SettingsValue.h"
#include "settings/Settings.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr const char* kKeys[] = {CCaseMemory::kMode, CCaseMemory::kFluid, CCaseMemory::kPipe,
                                 CCaseMemory::kShape, CCaseMemory::kMaterial};

// A locale's decimal comma would split a field of SHAPE. The text must also read back to the same
// float, because ShapeInUse compares exactly.
std::string FloatText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// On success p stands at the next non-blank character, where ParseShape expects a comma or the
// end. from_chars accepts "inf" and "nan", hence the separate finite test.
bool ParseFloat(const char*& p, const char* end, float& v) {
    while (p < end && *p == ' ')
        ++p;
    const auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc() || !std::isfinite(v))
        return false;
    p = r.ptr;
    while (p < end && *p == ' ')
        ++p;
    return true;
}

} // namespace

std::string CCaseMemory::ShapeText(const CConduitShape::SRemembered& r) {
    return std::to_string(r.nShape) + ',' + std::to_string(r.nUnit) + ',' + FloatText(r.fFirst) +
           ',' + FloatText(r.fSecond) + ',' + FloatText(r.fTroughAngle);
}

// Fills r only after all checks, so a bad text leaves it alone. "2,0,0.5,0.25,60" passes;
// "2,0,0.5,0.25" fails because no comma follows the fourth number.
bool CCaseMemory::ParseShape(const std::string& text, CConduitShape::SRemembered& r) {
    const char* p = text.data();
    const char* end = p + text.size();
    float v[5];
    for (int i = 0; i < 5; ++i) {
        if (!ParseFloat(p, end, v[i]))
            return false;
        if (i < 4) {
            if (p == end || *p != ',')
                return false;
            ++p;
        }
    }
    if (p != end)
        return false;
    // Shape and unit are small whole numbers.
    for (int i = 0; i < 2; ++i)
        if (v[i] != std::floor(v[i]) || v[i] < 0 || v[i] > 3)
            return false;
    r.nShape = static_cast<std::int16_t>(v[0]);
    r.nUnit = static_cast<std::int16_t>(v[1]);
    r.fFirst = v[2];
    r.fSecond = v[3];
    r.fTroughAngle = v[4];
    return true;
}

CCaseMemory CCaseMemory::FromDocument(const CPipeDoc& doc) {
    CCaseMemory m;
    m.m_nMode = doc.m_nInputMode;
    if (doc.m_nFluid > 0)
        m.m_strFluid = CDocumentChoice::FluidText(doc, doc.m_nFluid);
    const int pipe = CDocumentChoice::PipeInUse(doc);
    if (pipe > 0)
        m.m_strPipe = doc.m_astrPipeNames[static_cast<std::size_t>(pipe)];
    m.m_bShape = CDocumentChoice::ShapeInUse(doc, m.m_shape);
    const int material = CDocumentChoice::MaterialInUse(doc);
    if (material > 0)
        m.m_strMaterial = CDocumentChoice::MaterialName(material);
    // A name the settings file cannot hold is dropped and counts as not chosen at the next start.
    if (!CSettingsValue::Storable(m.m_strFluid))
        m.m_strFluid.clear();
    if (!CSettingsValue::Storable(m.m_strPipe))
        m.m_strPipe.clear();
    return m;
}

CCaseMemory CCaseMemory::Read() {
    CCaseMemory m;
    const int mode = CSettings::GetProfileInt(kSection, kMode, 0);
    // A mode outside the range stays 0, which ApplyToDocument takes as "leave the document's
    // mode".
    if (mode >= CPipeDoc::InputVolumeFlow && mode <= CPipeDoc::InputPressureDrop)
        m.m_nMode = static_cast<std::int16_t>(mode);
    m.m_strFluid = CSettings::GetProfileString(kSection, kFluid);
    m.m_strPipe = CSettings::GetProfileString(kSection, kPipe);
    const std::string shape = CSettings::GetProfileString(kSection, kShape);
    m.m_bShape = !shape.empty() && ParseShape(shape, m.m_shape);
    m.m_strMaterial = CSettings::GetProfileString(kSection, kMaterial);
    // Material names are a fixed list and can be checked here; fluid and pipe names need a
    // document to search.
    if (CDocumentChoice::FindMaterial(m.m_strMaterial) < 0)
        m.m_strMaterial.clear();
    return m;
}

bool CCaseMemory::IsEmpty() const {
    return (m_nMode == 0 || m_nMode == CPipeDoc::InputVolumeFlow) && m_strFluid.empty() &&
           m_strPipe.empty() && !m_bShape && m_strMaterial.empty();
}

bool CCaseMemory::Write() const {
    if (IsEmpty()) {
        // Even with nothing chosen, keys left from an earlier run must be blanked, or the old
        // choices would return.
        bool any = false;
        for (const char* key : kKeys)
            any = any || !CSettings::GetProfileString(kSection, key).empty();
        if (!any)
            return true;
    }
    bool ok = CSettings::WriteProfileString(kSection, kMode,
                                            m_nMode ? std::to_string(m_nMode) : std::string());
    // The call stands before "&& ok", so the remaining keys are still written after one fails.
    ok = CSettings::WriteProfileString(kSection, kFluid, CSettingsValue::Quoted(m_strFluid)) && ok;
    ok = CSettings::WriteProfileString(kSection, kPipe, CSettingsValue::Quoted(m_strPipe)) && ok;
    ok = CSettings::WriteProfileString(kSection, kShape, m_bShape ? ShapeText(m_shape) : "") && ok;
    ok = CSettings::WriteProfileString(kSection, kMaterial, m_strMaterial) && ok;
    return ok;
}

std::string CCaseMemory::ApplyToDocument(CPipeDoc& doc) const {
    if (m_nMode)
        doc.m_nInputMode = m_nMode;
    if (m_bShape)
        return CDocumentChoice::ApplyShape(doc, m_shape);
    return {};
}
