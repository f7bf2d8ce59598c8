/*
 * Implements one database record: defaults, copying, exact comparison, range repair and the binary
 * form. Assignment and SameData cover the same fields, so a new data field belongs in both.
 * Storing and loading in Serialize must keep the same order and widths, or existing files no
 * longer read back. The state tag is not stored but rebuilt from m_nState after a load.
 */
#include "fluids/FluProp.h"

#include "framework/Archive.h"

#include <bit>
#include <cstdint>

// The copy constructor runs this before assigning, so a copy starts with m_fPsatEst and
// m_bTestState at zero, while an existing record that is assigned to keeps its own values.
CFluProp::CFluProp()
    : m_strName("User Defined"), m_strSymbol("None"), m_strStateTag("{u}"), m_strReference("User"),
      m_nState(0), m_nDenMethod(0), m_nDenConstCount(5), m_nVisMethod(0), m_nVisConstCount(5),
      m_fMolWt(1.0f), m_fTc(0), m_fPc(0), m_fVc(0), m_nTMin(273), m_nTMax(274), m_nPMin(101),
      m_nPMax(102), m_fDenConst{}, m_fVisConst{}, m_fPsatEst(0), m_bTestState(0) {}

CFluProp& CFluProp::operator=(const CFluProp& src) {
    if (&src == this)
        return *this;
    m_strName = src.m_strName;
    m_strSymbol = src.m_strSymbol;
    m_strStateTag = src.m_strStateTag;
    m_strReference = src.m_strReference;
    m_nState = src.m_nState;
    m_nDenMethod = src.m_nDenMethod;
    m_nVisMethod = src.m_nVisMethod;
    m_nDenConstCount = src.m_nDenConstCount;
    m_nVisConstCount = src.m_nVisConstCount;
    m_fMolWt = src.m_fMolWt;
    m_fTc = src.m_fTc;
    m_fPc = src.m_fPc;
    m_fVc = src.m_fVc;
    m_nTMin = src.m_nTMin;
    m_nTMax = src.m_nTMax;
    m_nPMin = src.m_nPMin;
    m_nPMax = src.m_nPMax;
    for (int i = 0; i < 5; ++i) {
        m_fDenConst[i] = src.m_fDenConst[i];
        m_fVisConst[i] = src.m_fVisConst[i];
    }
    return *this;
}

namespace {

// Comparing bits makes a NaN equal to an identical NaN, while 0.0 and -0.0 count as different.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

bool CFluProp::SameData(const CFluProp& other) const {
    if (m_nState != other.m_nState || m_nDenMethod != other.m_nDenMethod ||
        m_nVisMethod != other.m_nVisMethod || m_nDenConstCount != other.m_nDenConstCount ||
        m_nVisConstCount != other.m_nVisConstCount || !SameBits(m_fMolWt, other.m_fMolWt) ||
        !SameBits(m_fTc, other.m_fTc) || !SameBits(m_fPc, other.m_fPc) ||
        !SameBits(m_fVc, other.m_fVc) || m_nTMin != other.m_nTMin || m_nTMax != other.m_nTMax ||
        m_nPMin != other.m_nPMin || m_nPMax != other.m_nPMax)
        return false;
    for (int i = 0; i < 5; ++i)
        if (!SameBits(m_fDenConst[i], other.m_fDenConst[i]) ||
            !SameBits(m_fVisConst[i], other.m_fVisConst[i]))
            return false;
    return m_strName == other.m_strName && m_strSymbol == other.m_strSymbol &&
           m_strStateTag == other.m_strStateTag && m_strReference == other.m_strReference;
}

const char* CFluProp::StateTagOf(int state) {
    switch (state) {
    case gas:
        return "{g}";
    case liquid:
        return "{l}";
    case satVapour:
        return "{sv}";
    case satLiquid:
        return "{sl}";
    default:
        return "{u}";
    }
}

// m_nState is a public field, so code that changes it has to call this, or the tag goes stale and
// SameData sees a difference.
void CFluProp::UpdateStateTag() {
    m_strStateTag = StateTagOf(m_nState);
}

void CFluProp::NormaliseRanges() {
    // A reversed range becomes one unit wide at its lower end; at the top of
    // the 16-bit range, where one more would wrap, it ends there instead.
    auto repair = [](std::int16_t& lo, std::int16_t& hi) {
        // Equal bounds are left alone. A range of 300 to 250 becomes 300 to 301, and 32767 to 100
        // becomes 32766 to 32767.
        if (lo <= hi)
            return;
        if (lo == INT16_MAX)
            lo = static_cast<std::int16_t>(INT16_MAX - 1);
        hi = static_cast<std::int16_t>(lo + 1);
    };
    repair(m_nTMin, m_nTMax);
    repair(m_nPMin, m_nPMax);
}

void CFluProp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The method sits in the low byte and the count in the high byte: method 3 with 5
        // constants is 0x0503. Only eight bits survive, so a method of -1 would load as 255.
        const auto denWord =
            static_cast<std::uint16_t>((m_nDenMethod & 0xFF) | ((m_nDenConstCount & 0xFF) << 8));
        const auto visWord =
            static_cast<std::uint16_t>((m_nVisMethod & 0xFF) | ((m_nVisConstCount & 0xFF) << 8));
        // This repairs the record in memory too, so storing can change the object being stored.
        NormaliseRanges();
        ar << m_strName << m_strSymbol << m_strReference << m_nState;
        ar << m_fMolWt << m_fTc << m_fPc << m_fVc;
        ar << m_nTMin << m_nTMax << m_nPMin << m_nPMax;
        ar << denWord;
        for (float c : m_fDenConst)
            ar << c;
        ar << visWord;
        for (float c : m_fVisConst)
            ar << c;
        return;
    }
    // Fields are filled as they are read, so an exception from a short file leaves this record
    // partly loaded; callers should load into a fresh object.
    std::uint16_t word = 0;
    ar >> m_strName >> m_strSymbol >> m_strReference >> m_nState;
    ar >> m_fMolWt >> m_fTc >> m_fPc >> m_fVc;
    ar >> m_nTMin >> m_nTMax >> m_nPMin >> m_nPMax;
    ar >> word;
    m_nDenMethod = static_cast<std::int16_t>(word & 0xFF);
    m_nDenConstCount = 5; // five constants follow whatever the word says
    for (float& c : m_fDenConst)
        ar >> c;
    ar >> word;
    m_nVisMethod = static_cast<std::int16_t>(word & 0xFF);
    m_nVisConstCount = 5;
    for (float& c : m_fVisConst)
        ar >> c;
    NormaliseRanges();
    UpdateStateTag();
}
