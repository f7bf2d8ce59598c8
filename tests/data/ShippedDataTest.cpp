// The data that ships with the program: the fluids database built from its
// table, the table itself, and the settings file with the pipe catalogue.
#include "DataPaths.h"
#include "DatabaseSamples.h"

#include "FluidCsv.h"
#include "ReferencePoints.h"

#include "calc/PipeDoc.h"
#include "conduits/PipeCatalogue.h"
#include "fluids/FluPropArray.h"
#include "settings/Settings.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Checks the shipped data files against each other and against reference values. The first test
// ties the built database to the text table byte for byte, which lets the later fluid tests read
// just the table and still speak for the database. Those tests pass points from the reference and
// grid files through refpoints::Evaluate, which reports the matching record, a status and the
// relative errors. The settings tests run on a temporary copy of the shipped file and check its
// options and pipe catalogue.
std::string Table() {
    return CTempDir::Read(SourcePath("data/fluids.csv"));
}

TEST(ShippedDatabase, BuiltFileLoadsAndMatchesItsTable) {
    const std::string dat = BinaryPath("data/DVFLUDB0.DAT");
    ASSERT_TRUE(std::filesystem::exists(dat)) << dat;
    CTempDir dir;
    const std::string copy = dir.File("DVFLUDB0.DAT");
    // The load below works on a copy, so the build's own file is not the one opened for loading.
    std::filesystem::copy_file(dat, copy);

    CScriptedMessageBox boxes; // any box fails the test
    CFluPropArray db;
    std::string name = copy;
    // With false the call loads; the result is the number of records.
    const int n = db.LoadSave(name, false);
    ASSERT_GE(n, 31);
    EXPECT_EQ(db.GetFluid(0).m_strName, "User Defined");

    CFluPropArray fromTable;
    std::string error;
    ASSERT_TRUE(fluidcsv::Read(Table(), fromTable, error)) << error;
    // Comparing whole stores catches a difference in any stored field, not just in those a test
    // names.
    EXPECT_EQ(samples::Bytes(fromTable), CTempDir::Read(dat));
    // The table is exactly what the tool writes back from the file.
    EXPECT_EQ(fluidcsv::Write(db), Table());
}

TEST(ShippedDatabase, HoldsTheFluidsUsersExpect) {
    CFluPropArray db;
    std::string error;
    ASSERT_TRUE(fluidcsv::Read(Table(), db, error)) << error;
    // The state tag is part of the key because one name can occur in several states: "Propane{g}"
    // and "Propane{sl}" are separate records.
    std::set<std::string> names;
    // Record 0 is the user-defined fluid, so the shipped ones start at 1.
    for (int i = 1; i < db.m_nStored; ++i)
        names.insert(db.GetFluid(i).m_strName + db.GetFluid(i).m_strStateTag);
    // Records beyond this list are allowed; removing or renaming a listed one fails.
    for (const char* want : {"Water{l}",
                             "Steam 0.1-10 bar{g}",
                             "Steam 10-40 bar{g}",
                             "Steam 40-80 bar{g}",
                             "Air{g}",
                             "Nitrogen{g}",
                             "Oxygen{g}",
                             "Hydrogen{g}",
                             "Helium{g}",
                             "Argon{g}",
                             "Carbon dioxide{g}",
                             "Carbon dioxide{sl}",
                             "Carbon monoxide{g}",
                             "Methane{g}",
                             "Ethane{g}",
                             "Propane{g}",
                             "Propane{sl}",
                             "n-Butane{g}",
                             "n-Butane{sl}",
                             "Isobutane{g}",
                             "Isobutane{sl}",
                             "n-Pentane{l}",
                             "n-Hexane{l}",
                             "n-Heptane{l}",
                             "n-Octane{l}",
                             "Benzene{l}",
                             "Toluene{l}",
                             "Methanol{l}",
                             "Ethanol{l}",
                             "Acetone{l}",
                             "Ammonia{g}",
                             "Ammonia{sl}",
                             "Ethylene glycol{l}",
                             "R-134a{g}",
                             "R-134a{sl}",
                             "EG-water 20 %{l}",
                             "EG-water 30 %{l}",
                             "EG-water 40 %{l}",
                             "EG-water 50 %{l}",
                             "EG-water 60 %{l}",
                             "PG-water 20 %{l}",
                             "PG-water 30 %{l}",
                             "PG-water 40 %{l}",
                             "PG-water 50 %{l}",
                             "PG-water 60 %{l}",
                             "CaCl2 brine 20 %{l}",
                             "CaCl2 brine 30 %{l}",
                             "Sea water{l}",
                             "Diesel fuel{l}",
                             "Light fuel oil{l}",
                             "Gasoline{l}",
                             "Kerosene{l}",
                             "Jet fuel Jet A-1{l}",
                             "Hydraulic oil ISO VG 32{l}",
                             "Hydraulic oil ISO VG 46{l}",
                             "Hydraulic oil ISO VG 68{l}"})
        EXPECT_TRUE(names.count(want)) << want;
    for (int i = 1; i < db.m_nStored; ++i) {
        const CFluProp& r = db.GetFluid(i);
        SCOPED_TRACE(r.m_strName);
        EXPECT_FALSE(r.m_strReference.empty());
        // A reference may have at most 12 bytes, so a longer one in the table fails here.
        EXPECT_LE(r.m_strReference.size(), 12u);
        EXPECT_NE(r.m_strReference, "User");
        EXPECT_GT(r.m_fMolWt, 0.0f);
        // The limits must differ: a range of a single temperature or pressure is refused.
        EXPECT_LT(r.m_nTMin, r.m_nTMax);
        EXPECT_LT(r.m_nPMin, r.m_nPMax);
        EXPECT_GE(r.m_nState, 1);
    }
}

// Each record against the published data it was made from or checked with:
// density within 2 %, viscosity within 5 %, and no warning (every point lies
// inside the record's range and its methods' limits).
TEST(ShippedDatabase, EveryRecordMeetsItsReferencePoints) {
    CFluPropArray db;
    std::string error;
    ASSERT_TRUE(fluidcsv::Read(Table(), db, error)) << error;
    std::vector<refpoints::Point> points;
    ASSERT_TRUE(
        refpoints::Read(CTempDir::Read(SourcePath("data/fluids-reference.csv")), points, error))
        << error;
    // Counts points by record index, so a record without reference data shows up at the end.
    std::map<int, int> perRecord;
    for (const auto& p : points) {
        SCOPED_TRACE(p.fluid + CFluProp::StateTagOf(p.state) + " at " + std::to_string(p.T) +
                     " K, " + std::to_string(p.P) + " Pa (" + p.source + ")");
        const auto r = refpoints::Evaluate(db, p);
        // A point has to resolve to a record other than the user-defined fluid at 0. The assertion
        // stops the test before a bad index is counted.
        ASSERT_GE(r.record, 1);
        ++perRecord[r.record];
        EXPECT_EQ(r.status, 0);
        // The errors are fractions, so 0.02 is 2 %, and fabs applies the limit on both sides.
        EXPECT_LE(std::fabs(r.densityError), 0.02) << r.density << " vs " << p.density;
        EXPECT_LE(std::fabs(r.viscosityError), 0.05) << r.viscosity << " vs " << p.viscosity;
    }
    // operator[] creates a zero count for an index no point reached, so such a record fails
    // instead of being passed over.
    for (int i = 1; i < db.m_nStored; ++i)
        EXPECT_GE(perRecord[i], 1) << db.GetFluid(i).m_strName << " has no reference point";
}

// Each record's range is where it holds: a grid over the whole temperature
// and pressure range (corners included; only the part of it in the record's
// phase where the range crosses a saturation line) against the record's
// source, at the same tolerances and again without any warning.
TEST(ShippedDatabase, EveryRecordHoldsOverItsWholeRange) {
    CFluPropArray db;
    std::string error;
    ASSERT_TRUE(fluidcsv::Read(Table(), db, error)) << error;
    std::vector<refpoints::Point> points;
    ASSERT_TRUE(refpoints::Read(CTempDir::Read(SourcePath("data/fluids-grid.csv")), points, error))
        << error;
    std::map<int, int> perRecord;
    // Lowest and highest temperature and pressure seen per record, in the points' own units, K and
    // Pa.
    std::map<int, std::pair<float, float>> tSpan, pSpan;
    for (const auto& p : points) {
        SCOPED_TRACE(p.fluid + CFluProp::StateTagOf(p.state) + " at " + std::to_string(p.T) +
                     " K, " + std::to_string(p.P) + " Pa (" + p.source + ")");
        const auto r = refpoints::Evaluate(db, p);
        ASSERT_GE(r.record, 1);
        // The count is tested before it is raised, so a record's first point seeds both spans.
        // Without that the pairs would start at {0, 0} and the minimum would stay 0. Temperatures
        // 300, 280 and 350 give {280, 350}.
        if (!perRecord[r.record]++) {
            tSpan[r.record] = {p.T, p.T};
            pSpan[r.record] = {p.P, p.P};
        }
        // Both ends are computed from the old pair before the assignment replaces it.
        tSpan[r.record] = {std::min(tSpan[r.record].first, p.T),
                           std::max(tSpan[r.record].second, p.T)};
        pSpan[r.record] = {std::min(pSpan[r.record].first, p.P),
                           std::max(pSpan[r.record].second, p.P)};
        EXPECT_EQ(r.status, 0);
        EXPECT_LE(std::fabs(r.densityError), 0.02) << r.density << " vs " << p.density;
        EXPECT_LE(std::fabs(r.viscosityError), 0.05) << r.viscosity << " vs " << p.viscosity;
    }
    // The R-134a records rest on a few tabulated values with no formulation
    // to evaluate over their range (docs/fluids.md); every other record is
    // measured out to both ends of its temperature and pressure range.
    for (int i = 1; i < db.m_nStored; ++i) {
        const CFluProp& r = db.GetFluid(i);
        SCOPED_TRACE(r.m_strName + r.m_strStateTag);
        if (r.m_strName == "R-134a") {
            // Expects exactly no grid points, so adding some for this fluid means revising this
            // exception too.
            EXPECT_EQ(perRecord[i], 0);
            continue;
        }
        // Fewer than 8 points ends the whole test, so later records are then not examined.
        ASSERT_GE(perRecord[i], 8);
        // A float holds a 16-bit integer exactly, so plain equality works; the grid must contain
        // the limit itself, not a value near it.
        EXPECT_EQ(tSpan[i].first, r.m_nTMin);
        EXPECT_EQ(tSpan[i].second, r.m_nTMax);
        // The record keeps pressure in thousands of Pa and the grid in Pa: a limit of 2000 needs a
        // point at 2000000.
        EXPECT_EQ(pSpan[i].second, 1000.0f * r.m_nPMax);
    }
}

TEST(ShippedDatabase, TableRejectsBrokenLines) {
    CFluPropArray db;
    // Two records serve as a marker: a refused table must leave the array at this size.
    db.Resize(2);
    std::string error;
    // The header is taken from the shipped table, with its newline, so the cases below fail for
    // their own reason and not for an outdated header.
    const std::string header = Table().substr(0, Table().find('\n') + 1);
    // Each text breaks one rule. In the last one 99999 stands where the case before has 373, and
    // it exceeds 32767, the largest value a signed 16-bit field can hold.
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"name,symbol\nx,y\n", "wrong header"},
        {header, "no record"},
        {header + "Water,H2O,IAPWS,2,18\n", "too few fields"},
        {header + "Water,H2O,IAPWS,2,eighteen,0,0,0,274,373,101,2000,2,0,0,0,0,0,2,0,0,0,0,0\n",
         "not a number"},
        {header + "Water,H2O,IAPWS,2,18,0,0,0,274,99999,101,2000,2,0,0,0,0,0,2,0,0,0,0,0\n",
         "range beyond 16 bits"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(fluidcsv::Read(c.text, db, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_EQ(db.GetSize(), 2) << c.why;
    }
    // Quoted texts keep their commas and quotes.
    ASSERT_TRUE(fluidcsv::Read(
        header +
            "\"Oil, \"\"light\"\"\",C,R,2,1,0,0,0,274,373,101,2000,0,800,0,0,0,0,0,0.01,0,0,0,0\n",
        db, error))
        << error;
    // The first data line becomes record 0. Inside a quoted text a doubled quote stands for one,
    // and the comma does not separate fields.
    EXPECT_EQ(db.GetFluid(0).m_strName, "Oil, \"light\"");
    // After the header, 20 characters cover the first three fields: the name is quoted again with
    // its quotes doubled, while C and R stay bare.
    EXPECT_EQ(fluidcsv::Write(db).substr(header.size()).substr(0, 20),
              "\"Oil, \"\"light\"\"\",C,R");
}

// Points the settings at a copy of the shipped file, so the source folder's file is not the one in
// use, and restores the default path afterwards.
class ShippedSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(SourcePath("data/DRAVIK.INI"), dir.File("DRAVIK.INI"));
        CSettings::SetPath(dir.File("DRAVIK.INI"));
    }
    void TearDown() override { CSettings::SetPath(CSettings::kFileName); }
    CTempDir dir;
};

TEST_F(ShippedSettings, OptionsAreTheDefaults) {
    EXPECT_EQ(CSettings::GetProfileString("OPTIONS", "VALUES"),
              "0.01,0.01,0,0,10,0.0254,1e-05,1,1e-06,298.15,101325,1");
    EXPECT_EQ(CSettings::GetProfileString("OPTIONS", "UNITS"), "0,0,0,0,0,0,0,0,0,1,3");
    // The fallback 7 differs from the expected 1, so a missing key cannot pass for the right
    // value.
    EXPECT_EQ(CSettings::GetProfileInt("OPTIONS", "FFAVG", 7), 1);
    // Here the fallback is the expected answer: the shipped file names no database of its own.
    EXPECT_EQ(CSettings::GetProfileString("OPTIONS", "FLUIDB", "none"), "none");
}

TEST_F(ShippedSettings, CatalogueHoldsRealInsideDiameters) {
    CPipeDoc doc;
    doc.OnNewDocument();
    CPipeCatalogue::Load(doc);
    // The upper bound is the built-in pipe plus the 127 the loader accepts.
    ASSERT_GE(doc.m_nPipeCount, 80);
    ASSERT_LE(doc.m_nPipeCount, 128);
    // Six means that the shipped file adds no user material.
    EXPECT_EQ(doc.m_nMaterialCount, 6);
    EXPECT_EQ(doc.m_fMaterialRoughness[1], 4.571e-5f);
    std::map<std::string, float> byName;
    for (int i = 1; i < doc.m_nPipeCount; ++i) {
        const float d = doc.m_pPipeDiameters[static_cast<std::size_t>(i)];
        // Diameters are in metres. An entry whose number could not be read has diameter 0 and
        // fails here.
        EXPECT_GT(d, 0.005f) << doc.m_astrPipeNames[static_cast<std::size_t>(i)];
        EXPECT_LT(d, 0.61f) << doc.m_astrPipeNames[static_cast<std::size_t>(i)];
        // emplace reports false for a name already present. The loader accepts repeats, but the
        // shipped list must not have them, and the lookups below depend on that.
        EXPECT_TRUE(byName.emplace(doc.m_astrPipeNames[static_cast<std::size_t>(i)], d).second)
            << "repeated " << doc.m_astrPipeNames[static_cast<std::size_t>(i)];
    }
    // Inside diameters of the standards (mm), to a tenth of a millimetre.
    const std::pair<const char*, double> known[] = {
        {"1/8 in Sch 40", 6.84},  {"1 in Sch 40", 26.64},     {"2 in Sch 40", 52.48},
        {"24 in Sch 40", 575.04}, {"2 in Sch 80", 49.22},     {"1/2 in Sch 10S", 17.08},
        {"2 in Sch 10S", 54.76},  {"3/4 in Copper L", 19.94}, {"2 in Copper L", 50.42},
    };
    for (const auto& [name, mm] : known) {
        // Checked first because byName[name] would insert a missing pipe with diameter 0.
        ASSERT_TRUE(byName.count(name)) << name;
        // Metres become millimetres: 0.05248 gives 52.48.
        EXPECT_NEAR(byName[name] * 1000.0, mm, 0.1) << name;
    }
    // Within a schedule, larger sizes are wider pipes.
    for (const char* sched : {" in Sch 40", " in Sch 80", " in Sch 10S", " in Copper L"}) {
        // Starts again for each schedule, so its first pipe is compared with 0 and not with the
        // widest of the previous schedule.
        float last = 0;
        for (int i = 1; i < doc.m_nPipeCount; ++i)
            if (doc.m_astrPipeNames[static_cast<std::size_t>(i)].ends_with(sched)) {
                // The comparison follows list order, so a schedule's sizes must be listed from
                // small to large; two equal diameters fail as well.
                EXPECT_GT(doc.m_pPipeDiameters[static_cast<std::size_t>(i)], last)
                    << doc.m_astrPipeNames[static_cast<std::size_t>(i)];
                // Moves on just for matching names, so pipes of other schedules may stand in
                // between.
                last = doc.m_pPipeDiameters[static_cast<std::size_t>(i)];
            }
    }
}

} // namespace
