#pragma once
// A running program in a fresh folder with fresh settings, a fluids database
// written for the test, and ways to drive it with real input events.
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"
#include "support/AppFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fluidstest {

// A record with the given identity and a density and viscosity that are
// easy to check by hand: rho = A + C*T (method 2), mu = A*T^B (method 4).
inline CFluProp Record(const std::string& name, int state, float rhoA, float rhoC, float muA,
                       float muB) {
    CFluProp r;
    r.m_strName = name;
    r.m_strSymbol = "X" + std::to_string(name.size());
    r.m_strReference = "Test";
    r.m_nState = static_cast<std::int16_t>(state);
    r.m_nDenMethod = 2;
    r.m_nVisMethod = 4;
    r.m_fMolWt = 18.0f;
    r.m_nTMin = 250;
    r.m_nTMax = 400;
    r.m_nPMin = 50;
    r.m_nPMax = 5000;
    r.m_fDenConst[0] = rhoA;
    r.m_fDenConst[2] = rhoC;
    r.m_fVisConst[0] = muA;
    r.m_fVisConst[1] = muB;
    r.UpdateStateTag();
    return r;
}

// Ten records: 0 the user-defined fluid, then nine test fluids in the
// states gas, liquid, saturated vapour, saturated liquid in turn.
inline CFluPropArray TenRecords() {
    CFluPropArray db;
    db.Resize(10);
    for (int i = 1; i < 10; ++i)
        db.GetFluid(i) = Record("Fluid " + std::to_string(i), 1 + (i - 1) % 4,
                                1000.0f + 10.0f * static_cast<float>(i), -0.5f,
                                1.0e-3f * static_cast<float>(i), -0.25f);
    db.m_nStored = 10;
    return db;
}

// Writes db as a database file (no backup, no messages).
inline void WriteDatabase(const std::string& path, CFluPropArray& db) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    {
        CArchive ar(f, CArchive::store);
        db.Serialize(ar);
    }
    std::fclose(f);
}

// Reads a database file back (throws on a damaged file).
inline CFluPropArray ReadDatabase(const std::string& path) {
    CFluPropArray db;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ADD_FAILURE() << "cannot open " << path;
        return db;
    }
    {
        CArchive ar(f, CArchive::load);
        db.Serialize(ar);
    }
    std::fclose(f);
    return db;
}

inline bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// The whole program in a fresh folder, where the test writes the fluids
// database the program loads.
class ProgramTest : public CAppFixture {
  protected:
    std::string DatabasePath() const { return m_dir.File("DVFLUDB0.DAT"); }
};

} // namespace fluidstest
