#pragma once
// A document in a fresh folder (its own settings file) with a case the
// tests set, and the independent formulas the curves are measured against.
#include "calc/PipeDoc.h"
#include "settings/Settings.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace plots_test {

constexpr double kPi = 3.14159265358979323846;

// Colebrook-White (1939) for the Darcy friction factor lambda,
//   1/sqrt(lambda) = -2 log10(e/(3.7 D) + 2.51/(Re sqrt(lambda))),
// solved by bisection on x = 1/sqrt(lambda) (the right side falls as x grows).
inline double ColebrookDarcy(double reynolds, double relativeRoughness) {
    auto g = [&](double x) {
        return x + 2.0 * std::log10(relativeRoughness / 3.7 + 2.51 * x / reynolds);
    };
    double lo = 1.0, hi = 40.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) > 0 ? hi : lo) = mid;
    }
    const double x = 0.5 * (lo + hi);
    return 1.0 / (x * x);
}

// Hagen-Poiseuille for the pipe plus K velocity heads, round pipe, SI.
inline double LaminarPressureDrop(double q, double d, double l, double k, double rho, double mu) {
    const double v = q / (kPi * d * d / 4);
    return 128.0 * mu * l * q / (kPi * std::pow(d, 4)) + k * rho * v * v / 2;
}

// Darcy-Weisbach with the Colebrook-White factor, round pipe, SI.
inline double TurbulentPressureDrop(double q, double d, double e, double l, double k, double rho,
                                    double mu) {
    const double v = q / (kPi * d * d / 4);
    const double re = rho * v * d / mu;
    return (ColebrookDarcy(re, e / d) * l / d + k) * rho * v * v / 2;
}

} // namespace plots_test

class PlotsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        CSettings::SetPath(dir.File("DRAVIK.INI"));
        doc = std::make_unique<CPipeDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        // Water-like fluid, user-defined, through 20 m of 50 mm pipe with K = 3.
        doc->m_dDiameter = 0.05;
        doc->m_dRoughness = 4.5e-5;
        doc->m_dLength = 20;
        doc->m_dKFactor = 3;
        doc->m_dDensity = 998.2;
        doc->m_dViscosity = 1.002e-3;
        doc->m_dVolumeFlow = 0.002;
        doc->m_nInputMode = CPipeDoc::InputVolumeFlow;
    }
    void TearDown() override {
        doc.reset();
        CSettings::SetPath(CSettings::kFileName);
    }

    // Loads the shipped fluids database into the document and selects the
    // first record named name; false when the database is not built.
    bool SelectShippedFluid(const std::string& name, int state) {
        const char* bin = std::getenv("DRAVIK_BINARY_DIR");
        const std::string db = std::string(bin ? bin : "") + "/data/DVFLUDB0.DAT";
        if (!std::filesystem::exists(db))
            return false;
        CSettings::WriteProfileString(CSettings::kOptions, CSettings::kFluidb, db);
        if (!doc->LoadFluids())
            return false;
        for (int i = 1; i < doc->m_Fluids.GetSize(); ++i)
            if (doc->m_Fluids.GetFluid(i).m_strName == name &&
                doc->m_Fluids.GetFluid(i).m_nState == state) {
                doc->m_nFluid = static_cast<std::int16_t>(i);
                return true;
            }
        return false;
    }

    CTempDir dir;
    CScriptedMessageBox boxes;
    std::unique_ptr<CPipeDoc> doc;
};
