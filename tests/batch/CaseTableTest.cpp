// The line-list format: reading rows into cases, each bad row with its own
// message, hostile input refused within bounds, results written back.
#include "batch/CaseTable.h"
#include "BatchFixture.h"
#include "calc/PipeDoc.h"
#include "fluids/PropGlobals.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Comma-separated text goes through the reader, and three things are checked: the cases built from
// the rows, the errors kept with them, and the lines written back. A fault in the header is the
// return value of the read call, while a fault in a row stays in that row's strError and the
// reading goes on. ResultHeader and ResultLine build on the columns and units of the header, so a
// table has to be read before it can write. Several tests pass the cases to the fixture's solver
// in between, which shows that they can be used and supplies the results to write.
class CaseTable : public BatchFixture {};

// Result lines are records of the input format, so the table's own splitter takes them apart. Its
// error is checked with EXPECT because the cells are returned.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    EXPECT_EQ(CCaseTable::SplitRecord(line, cells, 1000), "");
    return cells;
}

TEST_F(CaseTable, RowsBecomeCasesWithHeaderAndCellUnits) {
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    // The header unit applies to a bare number, and a unit in the cell replaces it: 328 ft becomes
    // 99.9744 m, 68 degF becomes 293.15 K and 79.25 gpm comes to about 5e-3 m3/s. The last row
    // ends in a carriage return and line feed, which must not stick to its final cell.
    ASSERT_EQ(table.ReadText("length [m],pipe,material,fluid,temperature [degC],volume_flow [L/s]\n"
                             "100,2 in Sch 40,CS,Water,20,5\n"
                             "\n"
                             "328 ft,2 in Sch 40,CS,Water,68 degF,79.25 gpm\r\n",
                             rows),
              "");
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows)
        ASSERT_EQ(r.strError, "") << r.nLine;
    const CFlowCase& a = rows[0].flowCase;
    EXPECT_EQ(a.m_nConduit, CFlowCase::CataloguePipe);
    EXPECT_EQ(a.m_strPipe, "2 in Sch 40");
    EXPECT_EQ(a.m_strMaterial, "CS");
    EXPECT_EQ(a.m_dLength, 100);
    EXPECT_NEAR(a.m_dTemperature, 293.15, 1e-12);
    EXPECT_EQ(a.m_nInputMode, CFlowCase::GivenVolumeFlow);
    EXPECT_NEAR(a.m_dGiven, 5e-3, 1e-18);
    EXPECT_EQ(rows[1].nLine, 4);
    EXPECT_NEAR(rows[1].flowCase.m_dLength, 328 * 0.3048, 1e-12);
    EXPECT_NEAR(rows[1].flowCase.m_dGiven, 79.25 * 3.785411784e-3 / 60, 1e-15);
}

TEST_F(CaseTable, ShapesTakeTheirDimensionsWithOneUnit) {
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    // A shape takes its dimensions as a quoted list in one cell. A unit in the header or after the
    // last number covers the whole list, so 300,200 under mm gives 0.3 and 0.2 m, and 0.1,0.05 m
    // gives 0.1 and 0.05 m. Units can also follow the single numbers; the trough's third value has
    // none and stays 60.
    ASSERT_EQ(
        table.ReadText("duct [mm],annulus,trough,part_full,roughness,density,viscosity,length,"
                       "velocity\n"
                       "\"300,200\",,,,1e-4,1000,0.001,10,1\n"
                       ",\"0.1,0.05 m\",,,1e-4,1000,0.001,10,1\n"
                       ",,\"2 ft,1 ft,60\",,1e-4,1000,0.001,10,1\n"
                       ",,,\"4 in,2in\",1e-4,1000,0.001,10,1\n",
                       rows),
        "");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].flowCase.m_nConduit, CFlowCase::Duct);
    EXPECT_DOUBLE_EQ(rows[0].flowCase.m_dDim[0], 0.3);
    EXPECT_DOUBLE_EQ(rows[0].flowCase.m_dDim[1], 0.2);
    EXPECT_EQ(rows[1].flowCase.m_nConduit, CFlowCase::Annulus);
    EXPECT_DOUBLE_EQ(rows[1].flowCase.m_dDim[1], 0.05);
    EXPECT_EQ(rows[2].flowCase.m_nConduit, CFlowCase::Trough);
    EXPECT_DOUBLE_EQ(rows[2].flowCase.m_dDim[0], 2 * 0.3048);
    EXPECT_DOUBLE_EQ(rows[2].flowCase.m_dDim[2], 60);
    EXPECT_EQ(rows[3].flowCase.m_nConduit, CFlowCase::PartFull);
    EXPECT_DOUBLE_EQ(rows[3].flowCase.m_dDim[0], 4 * 0.0254);
    for (const auto& r : rows) {
        ASSERT_EQ(r.strError, "");
        const CCaseResult res = solver.Solve(r.flowCase);
        EXPECT_EQ(res.m_nStatus, 0) << res.m_strMessage;
        EXPECT_GT(res.m_dFlowArea, 0);
    }
}

TEST_F(CaseTable, EachBadRowHasItsOwnMessage) {
    const std::string header =
        "length [m],pipe,diameter,roughness,fluid,density,viscosity,volume_flow,velocity\n";
    struct Bad {
        const char* row;
        const char* message;
    } const bad[] = {
        {"10,,0.05,1e-5,Water,,,5 furlong/s,", "volume_flow: unknown unit \"furlong/s\" for a "
                                               "volume flow; accepted: m3/s"},
        {"10,,0.05,1e-5,Water,,,5,1", "two given quantities: volume_flow and velocity"},
        {"10,,0.05,1e-5,Water,,,,", "no given quantity"},
        {"1.0.5,,0.05,1e-5,Water,,,5,", "length: malformed number \"1.0.5\""},
        {"10,,0.05,1e-5,Water,,,5,,7", "has 10 cells, the header 9"},
        {"10,2 in Sch 40,0.05,1e-5,Water,,,5,", "two conduits given: pipe and diameter"},
        {"10,,,1e-5,Water,,,5,", "no conduit"},
        {"10,,0.05,1e-5,Water,1000,,5,", "give fluid or density and viscosity, not both"},
        {"10,,0.05,1e-5,\"Wa\"ter,,,5,", "text after the closing quote"},
        {"10,,0.05,1e-5,Wa\"ter,,,5,", "a quote inside the unquoted cell 5"},
    };
    for (const Bad& b : bad) {
        CCaseTable table;
        std::vector<CCaseTable::SRow> rows;
        ASSERT_EQ(table.ReadText(header + "10,,0.05,1e-5,,1000,0.001,1e-3,\n" + b.row + "\n" +
                                     "10,,0.05,1e-5,Water,,,1e-3,\n",
                                 rows),
                  "");
        ASSERT_EQ(rows.size(), 3u) << b.row;
        EXPECT_EQ(rows[0].strError, "");
        EXPECT_NE(rows[1].strError.find(b.message), std::string::npos)
            << b.row << " -> " << rows[1].strError;
        EXPECT_EQ(rows[1].strError.find("line 3"), 0u) << rows[1].strError;
        EXPECT_EQ(rows[2].strError, "") << "a bad row never stops the others";
    }
}

TEST_F(CaseTable, BadHeadersAreRefusedWithTheValue) {
    struct Bad {
        // A std::string, since one of the texts holds a NUL byte at which a plain C string would
        // end.
        std::string text;
        const char* message;
    } const bad[] = {
        {"", "the input is empty"},
        {"length [league]\n1\n", "column \"length\": unknown unit \"league\" for a length"},
        {"length [m\n1\n", "a unit is written as"},
        {"length,length\n1,2\n", "column \"length\" appears twice"},
        {"pipe [m]\nx\n", "column \"pipe\" takes no unit"},
        {"length,pipe\n", "no rows: the table holds a header only"},
        {std::string("len\0gth\n1\n", 11), "not text (a NUL byte)"},
        {"\xff\xfe\x01\x02,\x80\n", "not text (bytes that are not UTF-8)"},
        {"length;diameter\n1;2\n", "separated by commas, not semicolons"},
    };
    for (const Bad& b : bad) {
        CCaseTable table;
        std::vector<CCaseTable::SRow> rows;
        const std::string m = table.ReadText(b.text, rows);
        EXPECT_NE(m.find(b.message), std::string::npos) << b.text << " -> " << m;
    }
    // A column of the user's own is no fault: it is carried to the output.
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    ASSERT_EQ(table.ReadText("length,service,diameter,roughness,density,viscosity,velocity\n"
                             "10,\"cooling, loop 2\",0.05,0,1000,0.001,1\n",
                             rows),
              "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].strError, "");
    // A default result will do, as only the echoed inputs at the start of the line matter here.
    // The cell with a comma in it must come out in quotes again.
    EXPECT_EQ(table.ResultLine(rows[0], CCaseResult()).rfind("10,\"cooling, loop 2\",0.05,", 0),
              0u);
}

TEST_F(CaseTable, QuotedLineEndsStayInTheirCell) {
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    ASSERT_EQ(
        table.ReadText("line,hydraulic_diameter,flow_area,roughness,density,viscosity,velocity\n"
                       "\"first\nsecond \"\"part\"\"\",0.05,0.002,1e-5,1000,0.001,1\n"
                       "next,0.05,0.002,1e-5,1000,0.001,2\n",
                       rows),
        "");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].strError, "");
    EXPECT_EQ(rows[0].astrCells[0], "first\nsecond \"part\"");
    EXPECT_EQ(rows[1].nLine, 4) << "the quoted line end counts as a line";
    EXPECT_EQ(rows[1].flowCase.m_dGiven, 2);
    const std::string line = table.ResultLine(rows[0], solver.Solve(rows[0].flowCase));
    EXPECT_EQ(line.rfind("\"first\nsecond \"\"part\"\"\",", 0), 0u) << "quoted again on output";
}

TEST_F(CaseTable, AByteOrderMarkIsNoPartOfTheFirstName) {
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    // If the three bytes EF BB BF stayed on, the first column would have an unknown name and be
    // carried along as the user's own, and its 10 would not reach the case's length.
    ASSERT_EQ(table.ReadText("\xEF\xBB\xBFlength,diameter,roughness,density,viscosity,velocity\n"
                             "10,0.05,1e-5,1000,0.001,1\n",
                             rows),
              "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].strError, "");
    EXPECT_EQ(rows[0].flowCase.m_dLength, 10);
}

TEST_F(CaseTable, HostileSizesStayWithinBounds) {
    // A million columns in the header.
    std::string wide;
    for (int i = 0; i < 1000000; ++i)
        wide += "k,";
    wide += "k\n1\n";
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    std::string m = table.ReadText(wide, rows);
    EXPECT_NE(m.find("longer than 65536 bytes"), std::string::npos) << m;

    std::string many;
    // These 101 columns take only 701 bytes, so they pass the limit on the line's bytes and meet
    // the one on columns. That message must come before the one about a repeated name.
    for (int i = 0; i < 100; ++i)
        many += "length,";
    m = table.ReadText(many + "k\n1\n", rows);
    EXPECT_NE(m.find("more than 64 columns"), std::string::npos) << m;

    // A 10 MB row (with an unbalanced quote) between good rows.
    const std::string good = "10,0.05,1e-5,1000,0.001,1e-3\n";
    const std::string text = "length,diameter,roughness,density,viscosity,volume_flow\n" + good +
                             "\"" + std::string(10 * 1024 * 1024, 'x') + "\n" + good;
    ASSERT_EQ(table.ReadText(text, rows), "");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].strError, "");
    EXPECT_NE(rows[1].strError.find("line 3 is longer than 65536 bytes"), std::string::npos);
    EXPECT_TRUE(rows[1].astrCells.empty());
    EXPECT_EQ(rows[2].strError, "");
    EXPECT_EQ(rows[2].nLine, 4);
}

TEST_F(CaseTable, ResultsEqualTheDocumentInEveryMode) {
    const std::string header = "length [m],diameter [mm],roughness [mm],density [kg/m3],"
                               "viscosity [cP],volume_flow [L/s],mass_flow [kg/s],velocity "
                               "[m/s],pressure_drop [kPa]\n";
    // A text fills one of the last four columns and leaves the other three empty, in the order of
    // the modes 301 to 304.
    const char* rowsText[] = {"100,52.48,0.04571,998,1,5,,,", "100,52.48,0.04571,998,1,,5,,",
                              "100,52.48,0.04571,998,1,,,2,", "100,52.48,0.04571,998,1,,,,40"};
    for (int mode = 0; mode < 4; ++mode) {
        CCaseTable table;
        std::vector<CCaseTable::SRow> rows;
        ASSERT_EQ(table.ReadText(header + rowsText[mode] + "\n", rows), "");
        ASSERT_EQ(rows.at(0).strError, "");
        const CCaseResult r = solver.Solve(rows[0].flowCase);
        const std::string line = table.ResultLine(rows[0], r);
        // Header and line both end in a line feed, which is cut off before splitting. Equal counts
        // then allow a value to be looked up by the place of its column title.
        const std::vector<std::string> head = Cells(table.ResultHeader().substr(
                                           0, table.ResultHeader().size() - 1)),
                                       cells = Cells(line.substr(0, line.size() - 1));
        ASSERT_EQ(head.size(), cells.size());
        // Finds a result by its column title with the unit included, so a changed unit fails as a
        // missing column does. ASSERT cannot be used in a function that returns a value, so a
        // missing title is recorded as a failure and gives 0.
        auto cell = [&](const std::string& name) -> double {
            for (std::size_t i = 0; i < head.size(); ++i)
                if (head[i] == name) {
                    double v = 0;
                    EXPECT_TRUE(CQuantityText::ParseNumber(cells[i], v)) << name << cells[i];
                    return v;
                }
            ADD_FAILURE() << "no column " << name;
            return 0;
        };

        // The document with the same inputs, as the calculator sets them.
        CPipeDoc doc;
        doc.m_bRememberValues = 0;
        // The row's values in SI units: 52.48 mm is 0.05248 m, 0.04571 mm is 4.571e-5 m and 1 cP
        // is 1e-3 Pa s. The given values below are turned in the same way, 5 L/s into 5e-3 and 40
        // kPa into 4e4.
        doc.m_dLength = 100, doc.m_dDiameter = 0.05248, doc.m_dRoughness = 4.571e-5;
        doc.m_dDensity = 998, doc.m_dViscosity = 1e-3, doc.m_dKFactor = 0;
        doc.m_nInputMode = static_cast<std::int16_t>(301 + mode);
        const double given[] = {5e-3, 5, 2, 4e4};
        double* field[] = {&doc.m_dVolumeFlow, &doc.m_dMassFlow, &doc.m_dVelocity,
                           &doc.m_dPressureDrop};
        *field[mode] = given[mode];
        ASSERT_EQ(doc.Calculate(), 0);
        // The table writes in the header's units, shortest round-trip digits.
        EXPECT_DOUBLE_EQ(cell("out_volume_flow [L/s]"), doc.m_dVolumeFlow * 1000);
        EXPECT_DOUBLE_EQ(cell("out_mass_flow [kg/s]"), doc.m_dMassFlow);
        EXPECT_DOUBLE_EQ(cell("out_velocity [m/s]"), doc.m_dVelocity);
        EXPECT_DOUBLE_EQ(cell("out_pressure_drop [kPa]"), doc.m_dPressureDrop / 1000);
        // Without a unit there is no conversion, so the digits written must read back as the
        // identical double. The converted values above are allowed the last few places that
        // EXPECT_DOUBLE_EQ tolerates.
        EXPECT_EQ(cell("reynolds"), doc.m_dReynolds);
        EXPECT_EQ(cell("fanning"), doc.m_dFriction);
        EXPECT_EQ(cell("status"), 0);
        EXPECT_EQ(cells[head.size() - 2], "") << "no message when all is well";
    }
}

TEST_F(CaseTable, OutputUnitsCanBeChosenAndFailedRowsHaveNoValues) {
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    ASSERT_EQ(table.ReadText("length,diameter,roughness,density,viscosity,volume_flow\n"
                             "10,0.05,1e-5,1000,0.001,1e-3\n"
                             "-10,0.05,1e-5,1000,0.001,1e-3\n",
                             rows),
              "");
    // Chosen before anything is written: header and lines have to be made with the same units, or
    // the values would not match their titles.
    table.SetOutputUnit(CQuantityText::Pressure, "psi");
    table.SetOutputUnit(CQuantityText::VolumeFlow, "gpm");
    const std::string head = table.ResultHeader();
    EXPECT_NE(head.find(",out_volume_flow [gpm],"), std::string::npos) << head;
    EXPECT_NE(head.find(",out_pressure_drop [psi],"), std::string::npos) << head;
    EXPECT_NE(head.find(",status,message,warning,warning_code,note,note_code,range_reset,"),
              std::string::npos)
        << head;
    const std::string ok = table.ResultLine(rows[0], solver.Solve(rows[0].flowCase));
    // One gpm is 3.785411784e-3 / 60 m3/s, so 1e-3 m3/s is about 15.85 gpm.
    EXPECT_NE(ok.find(CQuantityText::FormatNumber(1e-3 / (3.785411784e-3 / 60))), std::string::npos)
        << ok;
    const std::string failed = table.ResultLine(rows[1], solver.Solve(rows[1].flowCase));
    // A failed row keeps its place in the table: the inputs are echoed, the result cells up to the
    // status are empty, and status and message say why. The message repeats the value refused,
    // -10.
    EXPECT_EQ(failed.rfind("-10,0.05,1e-5,1000,0.001,1e-3,,,,,,,,,,,,,,-1001,", 0), 0u) << failed;
    EXPECT_NE(failed.find(",-1001,length is negative: -10,"), std::string::npos) << failed;
    EXPECT_EQ(failed.find('\n'), failed.size() - 1) << "one line per row";
}

TEST_F(CaseTable, AValueThatIsNoNumberLeavesNoSentinelInTheResults) {
    // "nan" typed for the pressure: the row is refused with its own status,
    // the input is echoed as typed, and no result cell (the given pressure
    // among them) holds a text that is no number.
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    ASSERT_EQ(table.ReadText("length,diameter,roughness,density,viscosity,pressure,volume_flow\n"
                             "10,0.05,1e-5,1000,0.001,nan,1e-3\n",
                             rows),
              "");
    ASSERT_EQ(rows.size(), 1u);
    const CCaseResult r = solver.Solve(rows[0].flowCase);
    EXPECT_EQ(r.m_nStatus, CCaseResult::kNotANumber) << r.m_strMessage;
    std::string line = table.ResultLine(rows[0], r);
    ASSERT_EQ(line.back(), '\n');
    // The record is split without its line feed. The seven input cells have the indexes 0 to 6,
    // with the pressure at 5, so the results start at 7.
    line.pop_back();
    const std::vector<std::string> cells = Cells(line);
    ASSERT_GT(cells.size(), 7u);
    EXPECT_EQ(cells[5], "nan") << "the input as typed";
    for (std::size_t i = 7; i < cells.size(); ++i)
        for (const char* sentinel : {"nan", "-nan", "inf", "-inf"})
            EXPECT_NE(cells[i], sentinel) << "result cell " << i << " of " << line;
}

TEST_F(CaseTable, OneCaseRoundTripsThroughItsCaseText) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::Trough;
    // Values without a short decimal form: 0.1 + 0.2 is 0.30000000000000004 as a double. They come
    // back equal only if the text carries enough digits, since the comparisons below are exact.
    c.m_dDim[0] = 0.1 + 0.2, c.m_dDim[1] = 1.0 / 3.0, c.m_dDim[2] = 45;
    c.m_strMaterial = "GI";
    c.m_strFluid = "Propane {sl}";
    c.m_dTemperature = 250.123456789, c.m_dPressure = 6.02e5;
    c.m_dLength = 1234.5, c.m_dKFactor = 0.7;
    // One flag is set and the other clear, so exchanging them would show.
    c.m_bTestState = 1, c.m_bDisableJst = 0;
    c.SetGiven(CFlowCase::GivenMassFlow, 0.1 + 0.7);
    const std::string text = CCaseTable::CaseText(c);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    CFlowCase back;
    ASSERT_EQ(CCaseTable::ReadCaseText(text, back), "") << text;
    EXPECT_EQ(back.m_nConduit, c.m_nConduit);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.m_dDim[i], c.m_dDim[i]);
    EXPECT_EQ(back.m_strMaterial, c.m_strMaterial);
    EXPECT_EQ(back.m_strFluid, c.m_strFluid);
    EXPECT_EQ(back.m_dTemperature, c.m_dTemperature);
    EXPECT_EQ(back.m_dPressure, c.m_dPressure);
    EXPECT_EQ(back.m_dLength, c.m_dLength);
    EXPECT_EQ(back.m_dKFactor, c.m_dKFactor);
    EXPECT_EQ(back.m_nInputMode, c.m_nInputMode);
    EXPECT_EQ(back.m_dGiven, c.m_dGiven);
    EXPECT_EQ(back.m_bTestState, 1);
    EXPECT_EQ(back.m_bDisableJst, 0);

    CFlowCase user;
    user.m_nConduit = CFlowCase::HydraulicArea;
    user.m_dDiameter = 0.04, user.m_dFlowArea = 0.0013;
    // Commas and quotes in a name are what the cell quoting has to protect; left bare, they would
    // split the cell or be refused.
    user.m_strConduitName = "Duct W,H = 0.05, \"0.03\"";
    user.m_dRoughness = 1e-5, user.m_dDensity = 870, user.m_dViscosity = 0.03;
    user.m_dLength = 3;
    user.SetGiven(CFlowCase::GivenPressureDrop, 1e4);
    // The same object is filled a second time, so what the trough case left in it must not disturb
    // the solve below.
    ASSERT_EQ(CCaseTable::ReadCaseText(CCaseTable::CaseText(user), back), "");
    EXPECT_EQ(back.m_strConduitName, user.m_strConduitName);
    EXPECT_EQ(back.m_dFlowArea, user.m_dFlowArea);
    EXPECT_EQ(solver.Solve(back).m_dVelocity, solver.Solve(user).m_dVelocity);
    EXPECT_NE(CCaseTable::ReadCaseText("length\n1\n2\n", back).find("one row"), std::string::npos);
}

TEST_F(CaseTable, StreamingReadsTheSameRowsAsText) {
    std::string text = "length,diameter,roughness,density,viscosity,velocity\n";
    // The length numbers the rows from 1, so a row lost, repeated or out of order shows at once.
    // The velocity runs from 0 to 6 in quotes, and a zero is no error on reading.
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i + 1) + ",0.05,1e-5,1000,0.001,\"" + std::to_string(i % 7) + "\"\n";
    std::istringstream in(text);
    CCaseTable table;
    // The order is fixed: attach the stream, read the header, then take rows until ReadRow returns
    // false. One row object is used for all of them, so what it holds must be used before the next
    // call.
    table.Attach(in);
    ASSERT_EQ(table.ReadHeader(), "");
    CCaseTable::SRow row;
    int n = 0;
    while (table.ReadRow(row)) {
        ASSERT_EQ(row.strError, "");
        ASSERT_EQ(row.flowCase.m_dLength, n + 1);
        ++n;
    }
    EXPECT_EQ(n, 5000);
    EXPECT_EQ(table.RowCount(), 5000);
}

TEST_F(CaseTable, RowsWrittenBackAsReadEqualTheirCellsWrittenOneByOne) {
    // A row whose cells need no quotes goes out as the bytes it was read
    // from; every other row cell by cell. Both must give the same line:
    // rows with fewer cells than the header, blanks inside and around
    // cells, tabs, quotes, a carriage return inside a cell, a line end in
    // quotes, an empty last cell and a Windows line end.
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    ASSERT_EQ(table.ReadText("line,length,diameter,roughness,density,viscosity,volume_flow,tag\n"
                             "P-1,100,0.05,4.5e-5,998,0.001,0.005,plain\n"
                             "P-2,100,0.05,4.5e-5,998,0.001,0.005\n"
                             "P 3,100,0.05,4.5e-5,998,0.001,0.005,two words\n"
                             " P-4,100,0.05,4.5e-5,998,0.001,0.005,lead\n"
                             "P-5,100 ,0.05,4.5e-5,998,0.001,0.005,trail\n"
                             "P-6,100,0.05,4.5e-5,998,0.001,0.005,\ttab\n"
                             "\"P,7\",100,0.05,4.5e-5,998,0.001,0.005,quoted\n"
                             "P-8,100,0.05,4.5e-5,998,0.001,0.005,\"say \"\"hi\"\"\"\n"
                             "P-9,100,0.05,4.5e-5,998,0.001,0.005,cr\rinside\n"
                             "P-10,100,0.05,4.5e-5,998,0.001,0.005,\"two\nlines\"\n"
                             "P-11,100,0.05,4.5e-5,998,0.001,0.005,\r\n"
                             "P-12,100,,4.5e-5,998,0.001,0.005,no diameter\n"
                             "P-13,100,0.05,4.5e-5,998,0.001,0.005,windows\r\n",
                             rows),
              "");
    ASSERT_EQ(rows.size(), 13u);
    // If bPlain were not set at all, both writings below would take the same way and comparing
    // them would prove nothing. The count makes sure that the direct way is taken, and by as many
    // rows as need no quotes.
    int plain = 0;
    for (const CCaseTable::SRow& row : rows) {
        plain += row.bPlain ? 1 : 0;
        // A row that was refused on reading, such as P-12 with no conduit, is not solved but is
        // still written, with the status of an input error.
        CCaseResult r;
        if (row.strError.empty())
            r = solver.Solve(row.flowCase);
        else
            r.m_nStatus = CCaseResult::kInputError;
        // The flag selects the cell by cell way, and with the stored record cleared its bytes
        // cannot be used for the line either.
        CCaseTable::SRow cellByCell = row;
        cellByCell.bPlain = false;
        cellByCell.strRecord.clear();
        const std::string line = table.ResultLine(row, r);
        EXPECT_EQ(line, table.ResultLine(cellByCell, r)) << "line " << row.nLine;
        // The echoed cells read back as the row's own.
        std::vector<std::string> back;
        // The line goes on with the result cells, so only the row's own cells are compared. P-2
        // has seven of them against the header's eight, and the missing one is left out of the
        // comparison.
        ASSERT_EQ(CCaseTable::SplitRecord(line, back, 1000), "") << line;
        for (std::size_t i = 0; i < row.astrCells.size(); ++i)
            EXPECT_EQ(back[i], row.astrCells[i]) << "line " << row.nLine << " cell " << i;
    }
    // P-1, P-2, P 3, P-11, P-12 and P-13 need no quotes; the others do.
    EXPECT_EQ(plain, 6);
}

} // namespace
