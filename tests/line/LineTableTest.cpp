// The line file: what it reads, what it refuses (naming the row) and that
// what it writes reads back to the same lines.
#include "line/LineTable.h"
#include "LineFixture.h"
#include "line/LineSolver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using LineTable = LineFixture;

const char* const kHeader = "line,segment,length [m],pipe,diameter [mm],material,roughness [mm],"
                            "elevation [m],fittings,fixed_loss,fluid,density,viscosity [cP],"
                            "temperature [degC],pressure [bar],volume_flow [L/s],"
                            "outlet_pressure [bar]\n";

// P-1 covers two rows, because a row with an empty tag adds a segment to the line above it. P-2
// describes its fluid by density and viscosity instead of by name, and gives an outlet pressure
// instead of a flow.
TEST_F(LineTable, ReadsLinesWithUnitsFittingsAndFixedLosses) {
    const std::string text =
        std::string(kHeader) +
        "P-1,suction,40,4 in Sch 40,,CS,,0,\"2 elbow-90-lr; 1 gate\",,Water,,,20,4,12,\n"
        ",discharge,180 m,3 in Sch 40,,CS,,18,\"1 contraction; 9 elbow-90; globe\","
        "\"HX: 35kPa@12L/s; 0.1 bar\",,,,,,,\n"
        "P-2,,12,,50,,0.05,-2.5,,,,880,20,,3,,1.5\n";
    // Called without a header pointer, Read itself expects the message for the whole file to be
    // empty. Faults inside one line arrive in that line's strError, so both are asserted before
    // any field is looked at.
    const auto lines = Read(text);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].strError, "");
    ASSERT_EQ(lines[1].strError, "");
    const CLine& a = lines[0].line;
    EXPECT_EQ(a.m_strTag, "P-1");
    EXPECT_EQ(a.m_strFluid, "Water");
    // Values are held in SI units whatever the header says: 20 degC becomes 293.15 K, 4 bar
    // becomes 4e5 Pa and 12 L/s becomes 0.012 m3/s.
    EXPECT_DOUBLE_EQ(a.m_dTemperature, 293.15);
    EXPECT_DOUBLE_EQ(a.m_dPressure, 4e5);
    // The kind of given quantity follows from which cell is filled: volume_flow here,
    // outlet_pressure for P-2.
    EXPECT_EQ(a.m_nGiven, CLine::GivenVolumeFlow);
    EXPECT_DOUBLE_EQ(a.m_dGiven, 0.012);
    ASSERT_EQ(a.m_aSegments.size(), 2u);
    EXPECT_EQ(a.m_aSegments[0].m_strLabel, "suction");
    EXPECT_EQ(a.m_aSegments[0].m_Conduit.m_strPipe, "4 in Sch 40");
    ASSERT_EQ(a.m_aSegments[0].m_aFittings.size(), 2u);
    EXPECT_EQ(a.m_aSegments[0].m_aFittings[0].m_nCount, 2);
    EXPECT_EQ(a.m_aSegments[0].m_aFittings[0].m_Fitting.m_nMethod, CFitting::Crane);
    // This cell was "180 m": a cell may carry its own unit as well as taking the header's.
    EXPECT_DOUBLE_EQ(a.m_aSegments[1].m_Conduit.m_dLength, 180);
    EXPECT_DOUBLE_EQ(a.m_aSegments[1].m_dElevation, 18);
    // "globe" has no count in front of it and still makes an entry of its own beside the
    // contraction and the elbows.
    EXPECT_EQ(a.m_aSegments[1].m_aFittings.size(), 3u);
    ASSERT_EQ(a.m_aSegments[1].m_aFixedLosses.size(), 2u);
    EXPECT_EQ(a.m_aSegments[1].m_aFixedLosses[0].m_strName, "HX");
    EXPECT_DOUBLE_EQ(a.m_aSegments[1].m_aFixedLosses[0].m_dPressureDrop, 35000);
    EXPECT_DOUBLE_EQ(a.m_aSegments[1].m_aFixedLosses[0].m_dReferenceFlow, 0.012);
    // 0.1 bar is 10000 Pa. With no "@" flow after it, the loss is constant, whereas the
    // exchanger's 35 kPa belongs to its reference flow of 12 L/s.
    EXPECT_DOUBLE_EQ(a.m_aSegments[1].m_aFixedLosses[1].m_dPressureDrop, 10000);
    EXPECT_FALSE(a.m_aSegments[1].m_aFixedLosses[1].Scaled());
    const CLine& b = lines[1].line;
    EXPECT_EQ(b.m_strFluid, "");
    EXPECT_DOUBLE_EQ(b.m_dDensity, 880);
    EXPECT_DOUBLE_EQ(b.m_dViscosity, 0.02);
    EXPECT_EQ(b.m_nGiven, CLine::GivenOutletPressure);
    EXPECT_DOUBLE_EQ(b.m_dGiven, 1.5e5);
    EXPECT_DOUBLE_EQ(b.m_aSegments[0].m_Conduit.m_dDiameter, 0.05);
    EXPECT_DOUBLE_EQ(b.m_aSegments[0].m_dElevation, -2.5);
}

// Values such as 40.1, 0.3 and 77.93 have no exact binary form, so the writer must put out enough
// digits for the reader to arrive at the same double again.
TEST_F(LineTable, WritesWhatItReadsBackExactly) {
    const std::string text =
        std::string(kHeader) +
        "P-1,suction,40.1,4 in Sch 40,,CS,,0.3,\"2 elbow-90-lr; 1 k=0.37; 1 cv=120\",,Water,,,"
        "21.7,4.1,12.3,\n"
        ",,180,,77.93,,0.0457,18,\"1 contraction\",\"HX: 35kPa@12L/s; 0.1 bar\",,,,,,,\n"
        "P-2,,12,,50,,0.05,-2.5,\"3 elbow-90-3k; 1 kv=40.5\",,,880,20,,3,,1.5\n";
    const auto first = Read(text);
    std::vector<CLine> lines;
    for (const auto& l : first) {
        ASSERT_EQ(l.strError, "");
        lines.push_back(l.line);
    }
    const std::string written = CLineTable::WriteText(lines);
    const auto second = Read(written);
    ASSERT_EQ(second.size(), lines.size());
    std::vector<CLine> again;
    for (const auto& l : second) {
        ASSERT_EQ(l.strError, "") << written;
        again.push_back(l.line);
    }
    // Equal text shows that a second round trip changes nothing more. It can't show a value
    // already lost in the first writing, which is why the lines as first read are also solved
    // against the ones read back.
    EXPECT_EQ(CLineTable::WriteText(again), written);
    // The same numbers solve to the same bits.
    CLineSolver solver(this->solver);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // P-1 is solved from its flow and P-2 from its outlet pressure, so both ways through the
        // solver are compared. The results are tested with EXPECT_EQ and no tolerance, since a
        // difference in the last bit of an input could show here.
        const SLineResult a = solver.Solve(lines[i]), b = solver.Solve(again[i]);
        ASSERT_EQ(a.nStatus, b.nStatus) << a.strMessage;
        EXPECT_EQ(a.dOutletPressure, b.dOutletPressure);
        EXPECT_EQ(a.dVolumeFlow, b.dVolumeFlow);
        EXPECT_EQ(a.adBoundaryPressure, b.adBoundaryPressure);
    }
}

TEST_F(LineTable, AnUntaggedLineWritesUnderANameNoOtherLineHas) {
    // The first line has no tag, so it is written under its place, "line 1":
    // the name the next line carries. Read back, the two must stay two
    // lines, each with its own values.
    const std::string text = "line,length [m],diameter [m],density,viscosity,pressure [Pa],"
                             "volume_flow [m3/s]\n"
                             ",10,0.05,1000,0.001,3e5,0.001\n"
                             "line 1,20,0.04,880,0.02,2e5,0.002\n";
    // The first row has an empty tag but no line above it to continue, so it starts a line of its
    // own.
    std::vector<CLine> lines;
    for (const auto& l : Read(text)) {
        ASSERT_EQ(l.strError, "");
        lines.push_back(l.line);
    }
    ASSERT_EQ(lines.size(), 2u);
    const std::string written = CLineTable::WriteText(lines);
    const auto again = Read(written);
    ASSERT_EQ(again.size(), 2u) << written;
    for (const auto& l : again)
        EXPECT_EQ(l.strError, "") << written;
    EXPECT_NE(again[0].line.m_strTag, "line 1");
    EXPECT_EQ(again[1].line.m_strTag, "line 1");
    // The densities, 1000 and 880, show which line is which after the round trip, and the single
    // segment of the second shows that the rows were not merged.
    EXPECT_EQ(again[0].line.m_dDensity, 1000);
    EXPECT_EQ(again[1].line.m_dDensity, 880);
    ASSERT_EQ(again[1].line.m_aSegments.size(), 1u);
    EXPECT_EQ(again[1].line.m_aSegments[0].m_Conduit.m_dLength, 20);
}

TEST_F(LineTable, InlineFittingsReadBackUnderTheSameName) {
    // "cv=1E2" and "K=0.370" are written back as the numbers they are; read
    // again, each fitting (and so every message naming it) must be called
    // what it was called the first time.
    const std::string text =
        "line,length [m],diameter [m],fittings,density,viscosity,"
        "pressure [Pa],volume_flow [m3/s]\n"
        "A,10,0.05,\"1 cv=1E2; 2 K=0.370; 1 kv=+40.50\",1000,0.001,3e5,0.001\n";
    // The name is built from the value read, not copied from the cell: "cv=1E2" is already called
    // "cv=100" at this first reading, so writing the number out and reading it again can't change
    // it.
    const auto first = Read(text);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0].strError, "");
    const auto again = Read(CLineTable::WriteText({first[0].line}));
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].strError, "");
    // at(0) throws if a line came back without segments, which fails the test instead of reading
    // past the end of the vector.
    const auto& a = first[0].line.m_aSegments.at(0).m_aFittings;
    const auto& b = again[0].line.m_aSegments.at(0).m_aFittings;
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    const char* const names[] = {"cv=100", "k=0.37", "kv=40.5"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].m_Fitting.m_strName, names[i]);
        EXPECT_EQ(b[i].m_Fitting.m_strName, a[i].m_Fitting.m_strName);
    }
}

TEST_F(LineTable, HostileFilesNameTheRowAndOtherLinesStillRead) {
    struct SCase {
        const char* what;
        std::string row;      // the bad line's rows
        const char* expected; // in its message
    } cases[] = {
        {"unknown fitting", "B,,10,,50,,0.05,0,\"1 elbow-99\",,,1000,1,,3,1,\n",
         "line 3: fittings: unknown fitting \"elbow-99\"; did you mean \"elbow-90\""},
        {"negative count", "B,,10,,50,,0.05,0,\"-2 elbow-90\",,,1000,1,,3,1,\n",
         "line 3: fittings: fitting \"-2 elbow-90\": negative count"},
        {"fractional count", "B,,10,,50,,0.05,0,\"1.5 elbow-90\",,,1000,1,,3,1,\n", "whole number"},
        {"count past the limit", "B,,10,,50,,0.05,0,\"100001 elbow-90\",,,1000,1,,3,1,\n",
         "whole number up to 100000"},
        {"count past any integer", "B,,10,,50,,0.05,0,\"1e300 elbow-90\",,,1000,1,,3,1,\n",
         "whole number up to 100000"},
        {"no conduit", "B,,10,,,,0.05,0,,,,1000,1,,3,1,\n", "line 3: no conduit"},
        {"no inlet pressure", "B,,10,,50,,0.05,0,,,,1000,1,,,1,\n", "line 3: pressure"},
        {"no flow", "B,,10,,50,,0.05,0,,,,1000,1,,3,,\n", "line 3: no given quantity"},
        {"two flows", "B,,10,,50,,0.05,0,,,,1000,1,,3,1,1\n", "two given quantities"},
        {"line value on a later row",
         "B,,10,,50,,0.05,0,,,,1000,1,,3,1,\n,,10,,50,,0.05,0,,,,,,,3,,\n",
         "line 4: pressure: a line's value belongs on its first row only"},
        {"bad fixed loss", "B,,10,,50,,0.05,0,,35 furlong,,1000,1,,3,1,\n",
         "line 3: fixed_loss: fixed loss \"35 furlong\""},
        {"bad elevation", "B,,10,,50,,0.05,up,,,,1000,1,,3,1,\n", "line 3: elevation"},
        {"too many cells", "B,,10,,50,,0.05,0,,,,1000,1,,3,1,,,,\n", "line 3:"},
        {"NUL byte", std::string("B,,10,,50,,0.05,0,,,,1000,1,,3,1,\0\n", 35), "not text"},
    };
    const std::string good = "A,,10,,50,,0.05,0,,,,1000,1,,3,1,\n";
    const std::string after = "C,,10,,50,,0.05,0,,,,1000,1,,3,1,\n";
    for (const SCase& c : cases) {
        const auto lines = Read(std::string(kHeader) + good + c.row + after);
        // A refused line still takes its place in the result, so index 1 is the bad line and index
        // 2 the good one after it.
        ASSERT_EQ(lines.size(), 3u) << c.what;
        EXPECT_EQ(lines[0].strError, "") << c.what;
        EXPECT_NE(lines[1].strError.find(c.expected), std::string::npos)
            << c.what << ": " << lines[1].strError;
        EXPECT_EQ(lines[2].strError, "") << c.what;
        // One segment means that no row of the bad line was added to the line that follows it.
        EXPECT_EQ(lines[2].line.m_aSegments.size(), 1u) << c.what;
    }
    // A tag that comes back after another line's rows.
    const auto lines =
        Read(std::string(kHeader) + good + "B,,10,,50,,0.05,0,,,,1000,1,,3,1,\n" + good + after);
    // The rows are A, B, A, C. The second A is neither joined to the first nor dropped: it gets an
    // entry of its own, which holds the error for row 4.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].strError, "");
    EXPECT_NE(lines[2].strError.find("line 4: line \"A\" appears again"), std::string::npos)
        << lines[2].strError;
    EXPECT_EQ(lines[3].strError, "");
}

TEST_F(LineTable, HeadersThatCannotBeRead) {
    struct SCase {
        std::string text;
        const char* expected;
    } cases[] = {
        {"", "empty file"},
        {"line,length,bogus\nA,1,2\n", "unknown column \"bogus\""},
        {"line,length,k\nA,1,2\n", "fittings"},
        {"line,length [furlongs]\nA,1\n", "unknown unit"},
        {"line,line\nA,A\n", "appears twice"},
        {"line,elevation [m\n", "bracket"},
        {std::string(kHeader), "no rows"},
    };
    for (const SCase& c : cases) {
        std::string header;
        // With a pointer for the message, Read hands it back instead of expecting it to be empty.
        const auto lines = Read(c.text, &header);
        EXPECT_NE(header.find(c.expected), std::string::npos) << c.text << ": " << header;
        // A header that can't be read must give no lines at all. The file with a good header and
        // no rows is excused from that check and only has to give its message.
        EXPECT_TRUE(lines.empty() || std::string(c.expected) == "no rows");
    }
}

TEST_F(LineTable, OneHundredThousandSegments) {
    // One line of 100,000 segments reads and solves; one more is refused
    // with the row named, and the next line still reads.
    std::string text = "line,length [m],diameter [m],roughness [m],elevation [m],density,"
                       "viscosity,pressure [Pa],volume_flow [m3/s]\n";
    text += "big,1,0.05,4.6e-5,0.001,1000,0.001,2e7,0.002\n";
    // Starts at 1 because the "big" row above is already the first segment: 1 + 99,999 = 100,000,
    // in rows 2 to 100001 of the file.
    for (int i = 1; i < 100000; ++i)
        text += ",1,0.05,4.6e-5,0.001,,,,\n";
    const std::string tooMany = ",1,0.05,4.6e-5,0.001,,,,\n";
    text += "next,1,0.05,4.6e-5,0,1000,0.001,1e5,0.001\n";
    auto lines = Read(text);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].strError, "");
    ASSERT_EQ(lines[0].line.m_aSegments.size(), 100000u);
    CLineSolver solver(this->solver);
    const SLineResult r = solver.Solve(lines[0].line);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    // Every segment is the same: the drop is 100,000 times one segment's.
    EXPECT_NEAR(r.dPressureDrop, 1e5 * r.aSegments[0].dPressureDrop, 1e-6 * r.dPressureDrop);
    // 100,000 rises of 0.001 m make 100 m, so the head is 1000 x 9.80665 x 100 = 980665 Pa. The
    // tolerance leaves room for the rounding of that many additions.
    EXPECT_NEAR(r.dStaticHead, 1000 * 9.80665 * 100.0, 1e-9 * 980665);

    // The extra row has no tag, so it must go in just before "next" to count as segment 100,001 of
    // "big". It lands on row 100002, the row the message has to name.
    const std::size_t at = text.rfind("next,");
    text.insert(at, tooMany);
    lines = Read(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].strError.find("line 100002: more than 100000 segments"), std::string::npos)
        << lines[0].strError;
    EXPECT_EQ(lines[1].strError, "");
}

TEST_F(LineTable, UserFittingsBesideTheSettingsNeverTouchTheShippedFile) {
    // Kept to be compared at the end, after the calls that add, save and load user fittings.
    const std::string shipped = CTempDir::Read(SourceDir() + "/data/fittings.csv");
    CFitting mine("my-strainer", CFitting::PlainK, 2.5);
    mine.m_strNote = "Y strainer, clean";
    EXPECT_EQ(library.AddUser(mine), "");
    // Three refusals: a name the shipped library already has, a name that starts with a digit, and
    // a flow coefficient of zero.
    EXPECT_NE(library.AddUser(CFitting("globe", CFitting::PlainK, 1)), "");
    EXPECT_NE(library.AddUser(CFitting("9x", CFitting::PlainK, 1)), "");
    EXPECT_NE(library.AddUser(CFitting("bad", CFitting::Cv, 0)), "");
    // A path ending in fittings.csv, the shipped file's own name, is refused as a place to save
    // user fittings.
    EXPECT_NE(library.SaveUser(dir.File("fittings.csv")), "");
    const std::string user = CFittingLibrary::UserPathBeside(ini);
    ASSERT_EQ(library.SaveUser(user), "");
    // A fresh library knows nothing of what AddUser did above, so the strainer can only come from
    // the saved file. It is looked up in other letter case than it was saved in.
    CFittingLibrary again = ShippedLibrary();
    ASSERT_EQ(again.LoadUser(user), "");
    const CFitting* f = again.Find("My-Strainer");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->m_bUser);
    EXPECT_DOUBLE_EQ(f->m_dC[0], 2.5);
    EXPECT_EQ(CTempDir::Read(SourceDir() + "/data/fittings.csv"), shipped);
    // A user's file may not redefine a shipped name.
    CTempDir::Write(user, "name,method,c1,c2,c3,source,note\nglobe,k,1,,,,\n");
    CFittingLibrary third = ShippedLibrary();
    EXPECT_NE(third.LoadUser(user).find("already in the library"), std::string::npos);
}

TEST_F(LineTable, AUserFittingNameNeverReadsAsACount) {
    // A fittings cell takes the first word of an item for its count when it
    // begins like a number: a digit, a sign or a point ("-1 gate" is a
    // negative count). A name beginning so could never be named alone in a
    // cell, so the user's file and AddUser refuse it; a sign or point inside
    // a name is fine.
    for (const char* name : {"-valve", "+tee", ".orifice"}) {
        // A copy for each name, so that nothing one pass adds can affect the next or the fixture's
        // library.
        CFittingLibrary mine = library;
        const std::string message = mine.ReadText(
            std::string("name,method,c1,c2,c3,source,note\n") + name + ",k,1,,,,\n", true, "mine");
        EXPECT_NE(message.find("mine line 2: "), std::string::npos) << name << ": " << message;
        EXPECT_EQ(mine.Find(name), nullptr) << name;
        EXPECT_NE(mine.AddUser(CFitting(name, CFitting::PlainK, 1)), "") << name;
        EXPECT_EQ(mine.Find(name), nullptr) << name;
    }
    CFittingLibrary mine = library;
    ASSERT_EQ(
        mine.ReadText("name,method,c1,c2,c3,source,note\nvalve-+.2,k,1.5,,,,\n", true, "mine"), "");
    std::vector<CFittingUse> uses;
    // The name holds a sign, a point and a digit but begins with a letter. Alone it must count as
    // one fitting, and with "2 " in front as two, so nothing inside the name is taken for a count.
    ASSERT_EQ(CFittingUse::ParseList("valve-+.2; 2 valve-+.2", mine, uses), "");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].m_nCount, 1);
    EXPECT_EQ(uses[1].m_nCount, 2);
    EXPECT_EQ(uses[0].m_Fitting.m_dC[0], 1.5);
}

TEST_F(LineTable, AUserFittingNamedLikeACommentIsSavedQuoted) {
    // '#' at the start of a row begins a comment; quoted, "#strainer" is a
    // name. Saved and read again, the fitting must still be there.
    CFittingLibrary mine = library;
    ASSERT_EQ(
        mine.ReadText("name,method,c1,c2,c3,source,note\n\"#strainer\",k,2,,,,\n", true, "mine"),
        "");
    ASSERT_NE(mine.Find("#strainer"), nullptr);
    const std::string user = CFittingLibrary::UserPathBeside(ini);
    ASSERT_EQ(mine.SaveUser(user), "");
    CFittingLibrary again = ShippedLibrary();
    ASSERT_EQ(again.LoadUser(user), "");
    const CFitting* f = again.Find("#strainer");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_dC[0], 2.0);
    // Exactly one more than the shipped library, which "library" still is because only the copy
    // was added to: the saved file brought back the one fitting and nothing else.
    EXPECT_EQ(again.Count(), library.Count() + 1);
}

TEST_F(LineTable, UserFittingsFromAnEndlessSourceAreRefusedAtTheLimit) {
    // The user's file beside the settings is a link to /dev/zero: refused
    // once past 4 MiB, not read to the end.
    const std::string user = CFittingLibrary::UserPathBeside(ini);
    // /dev/zero has no length to ask for and never ends, so the limit can only work by counting
    // what has been read. Without it LoadUser would not come to an end. create_symlink throws, and
    // so fails the test, if something already exists at that path.
    std::filesystem::create_symlink("/dev/zero", user);
    CFittingLibrary endless = ShippedLibrary();
    const std::string message = endless.LoadUser(user);
    EXPECT_NE(message.find("is larger than 4 MiB"), std::string::npos) << message;
}

TEST_F(LineTable, EveryShippedFittingNamesItsSourceAndWorks) {
    // Without this an empty library would pass the loop below with nothing checked.
    ASSERT_GT(library.Count(), 40);
    for (const CFitting& f : library.Fittings()) {
        EXPECT_FALSE(f.m_strSource.empty()) << f.m_strName;
        EXPECT_EQ(f.Check(), "") << f.m_strName;
        // The K of an area change depends on the diameter of the pipe before it as well, which a
        // fitting on its own does not have.
        if (!f.IsAreaChange()) {
            // A 0.1 m pipe at a Reynolds number of 1e5; 0.00785 m2 is its area, pi x 0.1^2 / 4.
            // With a turbulent factor of 0.017, a standard elbow of 30 f_T comes to 0.51, far
            // inside the bounds. A K that is not a number fails too, since both comparisons are
            // then false.
            const double K = f.K(1e5, 0.1, 0.00785, 0.017);
            EXPECT_TRUE(K >= 0 && K < 20) << f.m_strName << " " << K;
        }
    }
    // Line files refer to fittings by these names, so renaming or removing one in the shipped
    // library would make files that use it unreadable.
    for (const char* kind :
         {"elbow-90", "elbow-90-lr", "elbow-45", "elbow-45-lr", "return-180", "tee-run",
          "tee-branch", "gate", "globe", "angle", "ball", "plug", "butterfly", "check-swing",
          "check-lift", "entrance-sharp", "entrance-rounded", "entrance-projecting", "exit"})
        EXPECT_NE(library.Find(kind), nullptr) << kind;
}

} // namespace
