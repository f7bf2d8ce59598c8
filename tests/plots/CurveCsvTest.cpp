// The system curve's points as CSV: one header, one line a point, in the
// units asked for, with a decimal point whatever the locale.
#include "plots/CurveCsv.h"
#include "PlotsFixture.h"
#include "plots/SystemCurve.h"
#include "support/CommaLocale.h"
#include "units/Units.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep))
        out.push_back(item);
    return out;
}

double Read(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_EQ(r.ec, std::errc()) << s;
    EXPECT_EQ(r.ptr, s.data() + s.size()) << s;
    return v;
}

} // namespace

using CurveCsv = PlotsFixture;

TEST_F(CurveCsv, ReadsBackToThePointsInTheUnitsAsked) {
    doc->m_dDiameter = 0.01; // Re from laminar to turbulent over the range
    CSystemCurve c;
    ASSERT_EQ(c.Compute(*doc, 1e-5, 4e-4, 30, true), "");
    const int lps = 3, kpa = 1;
    CCommaLocale comma(dir.Path());
    const std::string text = SystemCurveCsv(c, lps, kpa);
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_EQ(lines.size(), c.m_aPoints.size() + 1);
    EXPECT_EQ(lines[0], "volume_flow [L/s],pressure_drop [kPa],velocity [m/s],reynolds,fanning,"
                        "regime,status");
    std::vector<std::string> regimes;
    for (std::size_t i = 0; i < c.m_aPoints.size(); ++i) {
        const CCurvePoint& p = c.m_aPoints[i];
        const std::vector<std::string> cells = Split(lines[i + 1], ',');
        ASSERT_EQ(cells.size(), 7u) << lines[i + 1];
        // 1 L/s = 0.001 m3/s, 1 kPa = 1000 Pa.
        EXPECT_NEAR(Read(cells[0]) / (p.dVolumeFlow / 0.001), 1.0, 1e-7);
        EXPECT_NEAR(Read(cells[1]) / (p.dPressureDrop / 1000), 1.0, 1e-7);
        // Exactly the values the conversion gives, to the last bit.
        EXPECT_EQ(Read(cells[0]), CUnits::FromSI(CUnits::VolumeFlow, lps, p.dVolumeFlow));
        EXPECT_EQ(Read(cells[1]), CUnits::FromSI(CUnits::Pressure, kpa, p.dPressureDrop));
        EXPECT_EQ(Read(cells[2]), p.dVelocity);
        EXPECT_EQ(Read(cells[3]), p.dReynolds);
        EXPECT_EQ(Read(cells[4]), p.dFanning);
        EXPECT_EQ(cells[6], "0");
        if (regimes.empty() || regimes.back() != cells[5])
            regimes.push_back(cells[5]);
    }
    EXPECT_EQ(regimes, (std::vector<std::string>{"Laminar", "Transition", "Turbulent"}));
}

TEST_F(CurveCsv, AnEmptyCurveIsTheHeaderAlone) {
    CSystemCurve c;
    EXPECT_EQ(SystemCurveCsv(c, 0, 0), "volume_flow [m3/s],pressure_drop [Pa],velocity [m/s],"
                                       "reynolds,fanning,regime,status\n");
    // A unit index out of its list names no unit rather than failing.
    EXPECT_EQ(Split(SystemCurveCsv(c, 99, -1), ',')[0], "volume_flow []");
}
