#pragma once
#include "batch/CaseSolver.h"
#include "framework/Profile.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// The shipped settings file and fluids database, copied into a fresh folder
// (so a test sees any write), loaded into a solver.
class BatchFixture : public ::testing::Test {
  protected:
    static std::string SourceDir() { return std::getenv("DRAVIK_SOURCE_DIR"); }
    static std::string BinaryDir() { return std::getenv("DRAVIK_BINARY_DIR"); }
    static std::string ShippedIni() { return SourceDir() + "/data/DRAVIK.INI"; }
    static std::string ShippedDb() { return BinaryDir() + "/data/DVFLUDB0.DAT"; }

    void SetUp() override {
        ini = dir.File("DRAVIK.INI");
        CTempDir::Write(ini, CTempDir::Read(ShippedIni()) + extraIni);
        CTempDir::Write(dir.File("DVFLUDB0.DAT"), CTempDir::Read(ShippedDb()));
        // The document reads its database through FLUIDB; a full path keeps
        // it independent of the working folder.
        CProfile::WriteString(ini, "OPTIONS", "FLUIDB", dir.File("DVFLUDB0.DAT"));
        ASSERT_EQ(solver.Load(ini), "");
    }
    // Settings lines appended to the shipped file (set before SetUp runs).
    std::string extraIni;
    CTempDir dir;
    std::string ini;
    CCaseSolver solver;
};
