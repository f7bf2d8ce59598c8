/*
 * Maintains the owned list of records and checks whether it fits the file format. Resize updates
 * m_nFluids but not m_nStored, so shrinking can leave a stored count above the held size, which
 * CanStore then refuses.
 */
#include "fluids/FluPropArray.h"

#include <algorithm>

CFluPropArray::CFluPropArray() : m_nStored(0), m_strHeader(kHeader), m_nFluids(0) {}

CFluPropArray& CFluPropArray::operator=(const CFluPropArray& src) {
    if (&src == this)
        return *this;
    // Resize may raise the revision again; only the fact that it changed matters, not by how much.
    ++m_nRevision;
    if (GetSize() < src.GetSize())
        Resize(src.GetSize());
    m_nStored = src.m_nStored;
    m_strHeader = src.m_strHeader;
    m_strFileName = src.m_strFileName;
    // The source's stored count can exceed the records it holds, so the smaller number bounds the
    // copy.
    const int n = std::min<int>(m_nStored, src.GetSize());
    for (int i = 0; i < n; ++i)
        GetFluid(i) = src.GetFluid(i);
    return *this;
}

void CFluPropArray::Resize(int n) {
    ++m_nRevision;
    n = std::clamp(n, 0, kMaxRecords);
    while (GetSize() > n)
        m_records.pop_back();
    while (GetSize() < n)
        m_records.push_back(std::make_unique<CFluProp>());
    m_nFluids = static_cast<std::int16_t>(m_records.size());
}

bool CFluPropArray::CanStore() const {
    if (m_nStored < 0 || m_nStored > GetSize() || GetSize() > kMaxRecords ||
        m_strHeader.size() > 0xFFFF)
        return false;
    for (int i = 0; i < m_nStored; ++i) {
        const CFluProp& r = GetFluid(i);
        for (const std::string* s : {&r.m_strName, &r.m_strSymbol, &r.m_strReference})
            if (s->size() > 0xFFFF)
                return false;
    }
    return true;
}
