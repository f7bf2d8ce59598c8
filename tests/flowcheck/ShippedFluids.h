#pragma once
#include "fluids/FluProp.h"
#include "fluids/FluPropArray.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// The shipped fluids database of the build tree, read once for a test
// program; records are found by name and phase.
class ShippedFluids {
  public:
    static const CFluPropArray& Database() {
        static const CFluPropArray db = [] {
            CFluPropArray a;
            std::string path = std::string(std::getenv("DRAVIK_BINARY_DIR")) + "/data/DVFLUDB0.DAT";
            a.LoadSave(path, false);
            return a;
        }();
        return db;
    }
    // The first record of that name (and phase, unless -1); fails the test
    // when there is none.
    static const CFluProp& Record(const std::string& name, int state = -1) {
        const CFluPropArray& db = Database();
        for (int i = 1; i < db.GetSize(); ++i) {
            const CFluProp& r = db.GetFluid(i);
            if (r.m_strName == name && (state < 0 || r.m_nState == state))
                return r;
        }
        ADD_FAILURE() << "no record " << name;
        return db.GetFluid(0);
    }
};
