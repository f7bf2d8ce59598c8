#pragma once
// Records and databases for the file tests, and ways to look at them.
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"
#include "support/StoredBytes.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace samples {

// A record with every field set to something that shows in the bytes.
inline CFluProp Record(int i) {
    CFluProp r;
    r.m_strName = "Fluid " + std::to_string(i);
    r.m_strSymbol = "C" + std::to_string(i) + "H" + std::to_string(2 * i + 2);
    r.m_strReference = "Ref" + std::to_string(1990 + i);
    r.m_nState = static_cast<std::int16_t>(i % 5);
    r.m_nDenMethod = static_cast<std::int16_t>(i % 22);
    r.m_nVisMethod = static_cast<std::int16_t>(i % 13);
    r.m_fMolWt = 16.04f + static_cast<float>(i);
    r.m_fTc = 190.56f + static_cast<float>(i);
    r.m_fPc = 45.99f - 0.01f * static_cast<float>(i);
    r.m_fVc = 98.6f + 0.5f * static_cast<float>(i);
    r.m_nTMin = static_cast<std::int16_t>(100 + i);
    r.m_nTMax = static_cast<std::int16_t>(600 + i);
    r.m_nPMin = static_cast<std::int16_t>(1 + i);
    r.m_nPMax = static_cast<std::int16_t>(20000 + i);
    for (int k = 0; k < 5; ++k) {
        r.m_fDenConst[k] = 1.5f * static_cast<float>(k + 1) - 0.25f * static_cast<float>(i);
        r.m_fVisConst[k] = -3.0e-4f * static_cast<float>(k + 1) + 1e-6f * static_cast<float>(i);
    }
    r.UpdateStateTag();
    return r;
}

// Record 0 the user-defined fluid, then n - 1 records of the kind above.
inline void Fill(CFluPropArray& db, int n, int first = 1) {
    db.Resize(n);
    for (int i = 1; i < n; ++i)
        db.GetFluid(i) = Record(first + i - 1);
    db.m_nStored = static_cast<std::int16_t>(n);
}

// The bytes a store of db writes.
inline std::string Bytes(CFluPropArray& db) {
    return StoredBytes(db).value();
}

// Everything a load could disturb: the records held (all of them, also past
// the stored count), both counts and the file name.
struct Snapshot {
    std::string records;
    int stored;
    int held;
    std::string fileName;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot Snap(const CFluPropArray& db) {
    CFluPropArray all = db;
    all.Resize(db.GetSize());
    for (int i = 0; i < db.GetSize(); ++i)
        all.GetFluid(i) = db.GetFluid(i);
    all.m_nStored = static_cast<std::int16_t>(db.GetSize());
    return {Bytes(all), db.m_nStored, db.m_nFluids, db.m_strFileName};
}

inline mode_t Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}
inline bool ReadOnly(const std::string& path) {
    return (Mode(path) & 0222) == 0;
}

// Little-endian 16-bit word.
inline std::string Word(int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

} // namespace samples
