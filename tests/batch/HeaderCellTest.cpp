// A header cell is a column name with its unit in brackets. The tables'
// readers refuse a cell whose brackets do not read; the grids, which hold
// whatever was pasted, take the name and the unit leniently.
#include "batch/HeaderCell.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(HeaderCell, SplitsANameAndItsUnitOrSaysTheBracketsDoNotRead) {
    const struct {
        const char* cell;
        bool reads;
        const char* name;
        const char* unit;
    } cases[] = {{"volume_flow [L/s]", true, "volume_flow", "L/s"},
                 {" length\t[ m ] \r", true, "length", "m"},
                 {"status", true, "status", ""},
                 {"length [m", false, "", ""},
                 {"length m]", false, "", ""},
                 {"length [m] x", false, "", ""}};
    for (const auto& c : cases) {
        std::string name = "?", unit = "?";
        ASSERT_EQ(CHeaderCell::Split(c.cell, name, unit), c.reads) << c.cell;
        if (c.reads) {
            EXPECT_EQ(name, c.name) << c.cell;
            EXPECT_EQ(unit, c.unit) << c.cell;
        }
    }
}

TEST(HeaderCell, TakesTheNameAndUnitOfAGridCellLeniently) {
    const struct {
        const char* cell;
        const char* name;
        const char* unit;
    } cases[] = {{"volume_flow [L/s]", "volume_flow", "L/s"},
                 {"  length\t[ m ]  ", "length", "m"},
                 {"status", "status", ""},
                 {"length [m", "length", ""},
                 {"length m]", "length m]", ""},
                 {"pressure [kPa] gauge", "pressure", "kPa"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(CHeaderCell::NameOf(c.cell), c.name) << c.cell;
        EXPECT_EQ(CHeaderCell::UnitOf(c.cell), c.unit) << c.cell;
    }
}

} // namespace
