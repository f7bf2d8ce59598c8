// The fluids database file: its exact bytes, loading, saving with a backup,
// and the read-only marks.
#include "DatabaseSamples.h"

#include "fluids/FluPropArray.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace samples;

namespace {

// Every density method 0..21 and every viscosity method 0..12 once.
void FillAllMethods(CFluPropArray& db) {
    // Slot 0 keeps the default record, so 22 slots carry the methods. Record 1 gets density method
    // 0 and record 22 gets 21; the viscosity method starts over at record 14, where 13 % 13 is 0.
    db.Resize(23);
    for (int i = 1; i < 23; ++i) {
        CFluProp r = Record(i);
        r.m_nDenMethod = static_cast<std::int16_t>(i - 1);
        r.m_nVisMethod = static_cast<std::int16_t>((i - 1) % 13);
        db.GetFluid(i) = r;
    }
    // Resize leaves the stored count alone, and a save writes only that many records, so the count
    // is set by hand.
    db.m_nStored = 23;
}

// Runs the test body in another working folder.
class CurrentDir {
  public:
    // The old folder is remembered before the change. A local object of this class goes out of
    // scope before the fixture's members do, so the process has left the temporary folder by the
    // time dir is destroyed.
    explicit CurrentDir(const fs::path& p) : m_old(fs::current_path()) { fs::current_path(p); }
    ~CurrentDir() { fs::current_path(m_old); }

  private:
    fs::path m_old;
};

class DatabaseFile : public ::testing::Test {
  protected:
    // Saves db to path, answering no question, and returns the result.
    int SaveQuietly(CFluPropArray& db, const std::string& path) {
        // LoadSave takes the name by reference and a load may rewrite it, so it gets a copy.
        std::string name = path;
        boxes.AllowUnexpected();
        const int r = db.LoadSave(name, true);
        // Clearing the record of boxes and turning the strict mode back on lets a test check
        // afterwards that its own calls showed no message.
        boxes.Clear();
        boxes.AllowUnexpected(false);
        return r;
    }

    CTempDir dir;
    // Expect queues the answer to one coming box, and Texts returns what was shown. A test without
    // Expect states that no box may appear.
    CScriptedMessageBox boxes;
};

// The file starts with a length byte and 20 characters of header, then the version at 21, the
// record count at 23 and three more words at 25. Records begin at 31.
TEST_F(DatabaseFile, HeaderAndRecordOffsets) {
    CFluPropArray db;
    Fill(db, 2);
    const std::string b = Bytes(db);
    // substr throws when its start lies past the end, so a short result must stop the test here.
    ASSERT_GT(b.size(), 31u);
    EXPECT_EQ(b.substr(0, 21), std::string("\x14") + "DenVisc#1.01,Quorvex");
    EXPECT_EQ(b.substr(21, 2), Word(101));
    EXPECT_EQ(b.substr(23, 2), Word(2));
    EXPECT_EQ(b.substr(25, 6), Word(30000) + Word(26480) + Word(29074));
    // Record 0 is the default record, byte for byte as the record stores itself.
    const std::string rec0 = std::string("\x0C") + "User Defined" + "\x04None" + "\x04User";
    EXPECT_EQ(b.substr(31, rec0.size()), rec0);
    // Each record takes 70 fixed bytes plus three strings, and each of these short strings has one
    // length byte in front. Record 0 has 23 string bytes (13 + 5 + 5), so it fills 93 bytes and
    // record 1 starts at 124.
    EXPECT_EQ(b.size(), 31u + 2 * 70 + rec0.size() + 1 + db.GetFluid(1).m_strName.size() + 1 +
                            db.GetFluid(1).m_strSymbol.size() + 1 +
                            db.GetFluid(1).m_strReference.size());
}

// Save, load and save again: a field lost or changed by either direction shows up as a difference
// between the two files.
TEST_F(DatabaseFile, RoundTripOfEveryMethodIsByteExact) {
    CFluPropArray db;
    FillAllMethods(db);
    const std::string first = dir.File("first.dat");
    ASSERT_EQ(SaveQuietly(db, first), 23);
    const std::string bytes = CTempDir::Read(first);
    // The file on disk must equal the in-memory form from Bytes, which other tests use to build
    // their input files.
    EXPECT_EQ(bytes, Bytes(db));

    CFluPropArray back;
    std::string name = first;
    ASSERT_EQ(back.LoadSave(name, false), 23);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(back.m_nFluids, 23);
    for (int i = 1; i < 23; ++i) {
        EXPECT_EQ(back.GetFluid(i).m_nDenMethod, i - 1);
        EXPECT_EQ(back.GetFluid(i).m_strStateTag, db.GetFluid(i).m_strStateTag);
    }
    const std::string second = dir.File("second.dat");
    ASSERT_EQ(SaveQuietly(back, second), 23);
    EXPECT_EQ(CTempDir::Read(second), bytes);
}

TEST_F(DatabaseFile, AnyHeaderTextIsAcceptedAndOursIsWrittenBack) {
    CFluPropArray db;
    Fill(db, 3);
    // Cuts off the 21 header bytes, so the body starts with the version word and can follow a
    // header of another length.
    const std::string body = Bytes(db).substr(21);
    // The loader must find the version behind a header of varying size. The empty text needs its
    // explicit size of 1, or the literal would end at the zero byte. In the long form FF announces
    // a 16-bit length, low byte first: 2C 01 is 0x012C, or 300.
    struct Case {
        std::string header;
        const char* why;
    } cases[] = {
        {std::string("\x05") + "Other", "short text"},
        {std::string("\x00", 1), "empty text"},
        {std::string("\xFF\x2C\x01") + std::string(300, 'h'), "long form of the length"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("hdr.dat");
        // A load marks its file read-only, so the file of the previous round is removed before the
        // same name is written again.
        fs::remove(path);
        CTempDir::Write(path, c.header + body);
        CFluPropArray back;
        std::string name = path;
        EXPECT_EQ(back.LoadSave(name, false), 3) << c.why;
        // The header read from the file is not kept, so the next save writes the standard one.
        EXPECT_EQ(back.m_strHeader, CFluPropArray::kHeader) << c.why;
        EXPECT_EQ(Bytes(back), Bytes(db)) << c.why;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The versions tried are the direct neighbours of the accepted 101, so both older and newer files
// are refused.
TEST_F(DatabaseFile, WrongVersionKeepsRecordsAndSaysSo) {
    CFluPropArray file;
    Fill(file, 4);
    std::string bytes = Bytes(file);
    for (int version : {100, 102}) {
        bytes.replace(21, 2, Word(version));
        const std::string path = dir.File("v" + std::to_string(version) + ".dat");
        CTempDir::Write(path, bytes);

        CFluPropArray db;
        Fill(db, 2, 50);
        const std::string before = Bytes(db);
        boxes.Expect(IDOK);
        std::string name = path;
        EXPECT_EQ(db.LoadSave(name, false), 0);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], path + ": Bad Version");
        // Only the stored count drops to 0; the two records stay in the array. The result 0 is
        // also what a valid empty file gives, so the message is what tells them apart.
        EXPECT_EQ(db.m_nStored, 0);
        EXPECT_EQ(db.m_nFluids, 2);
        // Bytes writes as many records as the stored count says, so the count is put back before
        // the records are compared.
        db.m_nStored = 2;
        EXPECT_EQ(Bytes(db), before);
        // The array takes over the name of the refused file, even though it kept its own records.
        EXPECT_EQ(db.m_strFileName, path);
        EXPECT_EQ(name, path);
        boxes.Clear();

        // The report belongs to that load only: a good file now loads silently.
        const std::string good = dir.File("good.dat");
        CTempDir::Write(good, Bytes(file));
        name = good;
        EXPECT_EQ(db.LoadSave(name, false), 4);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A file with a count of 0 is valid and loads without a message. The array still never ends up
// empty: its five records shrink to one default record, so GetFluid(0) keeps working.
TEST_F(DatabaseFile, EmptyDatabaseLeavesOneDefaultRecord) {
    CFluPropArray empty;
    empty.Resize(1);
    empty.m_nStored = 0;
    const std::string path = dir.File("empty.dat");
    CTempDir::Write(path, Bytes(empty));

    CFluPropArray db;
    Fill(db, 5);
    std::string name = path;
    EXPECT_EQ(db.LoadSave(name, false), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(db.m_nStored, 0);
    ASSERT_EQ(db.m_nFluids, 1);
    EXPECT_EQ(db.GetSize(), 1);
    EXPECT_EQ(db.GetFluid(0).m_strName, "User Defined");
    EXPECT_EQ(db.GetFluid(0).m_fMolWt, 1.0f);
}

TEST_F(DatabaseFile, LoadMakesTheArrayHoldExactlyTheStoredRecords) {
    CFluPropArray file;
    Fill(file, 3);
    const std::string path = dir.File("three.dat");
    CTempDir::Write(path, Bytes(file));
    // The three sizes make the load grow the array, keep its size and shrink it.
    for (int held : {1, 3, 5}) {
        CFluPropArray db;
        Fill(db, held, 70);
        db.GetFluid(0).m_bTestState = 1; // run-time state stays with a held record
        std::string name = path;
        ASSERT_EQ(db.LoadSave(name, false), 3) << held;
        EXPECT_EQ(db.m_nFluids, 3);
        EXPECT_EQ(db.GetSize(), 3);
        EXPECT_EQ(Bytes(db), Bytes(file));
        // The test state is not part of the file, as the equal bytes above show. It survives
        // because the load fills the held record and does not replace it with a fresh one.
        EXPECT_EQ(db.GetFluid(0).m_bTestState, 1);
    }
}

TEST_F(DatabaseFile, LongStringsUseThePrefixedLength) {
    CFluPropArray db;
    Fill(db, 2);
    db.GetFluid(1).m_strName = std::string(300, 'n');
    const std::string b = Bytes(db);
    // Skips the 31 leading bytes and the 93 of record 0, so the text starts at the length of the
    // long name.
    const std::string rec1 = b.substr(31 + 1 + 12 + 1 + 4 + 1 + 4 + 70);
    // A length of 300 does not fit the single length byte, so FF comes first and the 16-bit length
    // follows, low byte first.
    EXPECT_EQ(rec1.substr(0, 3), "\xFF\x2C\x01");
    const std::string path = dir.File("long.dat");
    CTempDir::Write(path, b);
    CFluPropArray back;
    std::string name = path;
    ASSERT_EQ(back.LoadSave(name, false), 2);
    EXPECT_EQ(back.GetFluid(1).m_strName, std::string(300, 'n'));
}

TEST_F(DatabaseFile, OnlyStoredRecordsAreWritten) {
    CFluPropArray db;
    Fill(db, 4);
    // Resize raises the held count to 6 while the stored count stays 4, and the save goes by the
    // stored count.
    db.Resize(6); // the editor appended two records
    db.GetFluid(5).m_strName = "appended";
    CFluPropArray four;
    Fill(four, 4);
    const std::string path = dir.File("stored.dat");
    EXPECT_EQ(SaveQuietly(db, path), 4);
    EXPECT_EQ(CTempDir::Read(path), Bytes(four));
}

TEST_F(DatabaseFile, LoadRecordsTheFullPathAndMarksTheFile) {
    CFluPropArray file;
    Fill(file, 2);
    CTempDir::Write(dir.File("DVFLUDB0.DAT"), Bytes(file));
    CurrentDir cd(dir.Path());
    CFluPropArray db;
    std::string name; // empty, and no name held: the default file
    ASSERT_EQ(db.LoadSave(name, false), 2);
    // The expected path is built from current_path, because the system may spell the working
    // folder differently from dir.Path(), for example when a link leads to it.
    const std::string full = (fs::current_path() / "DVFLUDB0.DAT").string();
    EXPECT_EQ(name, full);
    EXPECT_EQ(db.m_strFileName, full);
    // Loading alone is enough to take away the write permission; no save is needed.
    EXPECT_TRUE(ReadOnly(full));
    // The next load with an empty name goes back to the recorded path.
    std::string again;
    EXPECT_EQ(db.LoadSave(again, false), 2);
    EXPECT_EQ(again, full);
}

TEST_F(DatabaseFile, MissingFileChangesNothing) {
    CFluPropArray db;
    Fill(db, 3);
    db.m_strFileName = "/earlier/name.dat";
    const Snapshot before = Snap(db);
    const std::string path = dir.File("nothere.dat");
    std::string name = path;
    // One box with one button: a missing file is reported, not asked about.
    boxes.Expect(IDOK);
    EXPECT_EQ(db.LoadSave(name, false), -1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{path + ": not found."});
    EXPECT_EQ(Snap(db), before);
    EXPECT_EQ(name, path);
    // A folder is no database either.
    boxes.Clear();
    boxes.Expect(IDOK);
    // The folder exists, so a plain check for existence would let it through. It must give the
    // same message and result as a missing file.
    name = dir.Path().string();
    EXPECT_EQ(db.LoadSave(name, false), -1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{dir.Path().string() + ": not found."});
}

TEST_F(DatabaseFile, MessagesUseTheNameAsGiven) {
    CFluPropArray db;
    Fill(db, 2);
    CurrentDir cd(dir.Path());
    boxes.Expect(IDOK);
    // A successful load turns the name into a full path, but the message must show the text the
    // caller passed, including the leading "./".
    std::string name = "./missing.dat";
    db.LoadSave(name, false);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"./missing.dat: not found."});
}

TEST_F(DatabaseFile, SaveMakesAByteForByteBackup) {
    CurrentDir cd(dir.Path());
    CFluPropArray old;
    Fill(old, 3);
    // An old file that is not quite what we would write: the backup must be a copy.
    const std::string oldBytes = Bytes(old) + std::string("\x00\x01trailer", 9);
    // The nine extra bytes begin with a zero byte and belong to no record. A backup made by
    // loading and saving again would lose them, so only a true copy of the file passes.
    CTempDir::Write("DVFLUDB0.DAT", oldBytes);
    ::chmod("DVFLUDB0.DAT", 0444);

    CFluPropArray db;
    Fill(db, 5);
    // A single answer is queued: the box that reports the backup. An overwrite question would be
    // an unexpected second box.
    boxes.Expect(IDOK);
    std::string name = "DVFLUDB0.DAT";
    EXPECT_EQ(db.LoadSave(name, true), 5);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"DVFLUDB0.DAT: backup saved to\n    DVFLUDB0.old"});
    EXPECT_EQ(CTempDir::Read("DVFLUDB0.old"), oldBytes);
    EXPECT_EQ(CTempDir::Read("DVFLUDB0.DAT"), Bytes(db));
    // The file was read-only before the save and must be so again afterwards, although its content
    // was replaced. The backup gets the same mark.
    EXPECT_TRUE(ReadOnly("DVFLUDB0.DAT"));
    EXPECT_TRUE(ReadOnly("DVFLUDB0.old"));
    EXPECT_EQ(name, "DVFLUDB0.DAT"); // a save does not rewrite the caller's name

    // The next save replaces the read-only backup with the file as it is now.
    boxes.Clear();
    boxes.Expect(IDOK);
    CFluPropArray next;
    Fill(next, 2);
    EXPECT_EQ(next.LoadSave(name, true), 2);
    // There is one generation of backup. The second save puts the first save's file there, and the
    // bytes with the trailer are gone.
    EXPECT_EQ(CTempDir::Read("DVFLUDB0.old"), Bytes(db));
    EXPECT_EQ(CTempDir::Read("DVFLUDB0.DAT"), Bytes(next));
    // Nothing else is left in the folder.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        (void)e;
        ++files;
    }
    // The database and its backup are the only two files, so no temporary file may remain.
    EXPECT_EQ(files, 2);
}

TEST_F(DatabaseFile, ClearingTheMarkGivesTheOwnerWriteAgain) {
    CFluPropArray db;
    Fill(db, 2);
    const std::string path = dir.File("keep.dat");
    CTempDir::Write(path, "x");
    ::chmod(path.c_str(), 0640);
    boxes.Expect(IDOK);
    std::string name = path;
    // The mark removes the write bits from the existing mode: 0640 & ~0222 is 0440. The group
    // keeps its read right, and others still have none.
    ASSERT_EQ(db.LoadSave(name, true), 2);
    // The save keeps the file's other permissions and takes away every write bit.
    EXPECT_EQ(Mode(path), 0440u);
    // The backup is a new file but takes its permissions from the original, not from the defaults
    // of the process.
    EXPECT_EQ(Mode(dir.File("keep.old")), 0440u);
}

// Without an earlier file there is nothing to copy, so the save goes straight to writing and stays
// silent.
TEST_F(DatabaseFile, NewFileGetsNoBackupAndNoMessage) {
    CFluPropArray db;
    Fill(db, 2);
    const std::string path = dir.File("new.dat");
    std::string name = path;
    EXPECT_EQ(db.LoadSave(name, true), 2);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(fs::exists(dir.File("new.old")));
    EXPECT_TRUE(ReadOnly(path));
}

// The backup name is the text before the last '.' of the whole name, folders included, plus
// ".old". The '.' must be at index 2 or later: "xy." has it at 2 and gives "xy.old", while "x."
// has it at 1 and gives none. In "sub/../FLUIDS2" it is at 5, so "sub/." becomes "sub/..old".
TEST_F(DatabaseFile, BackupNames) {
    // Both folders must exist: one holds a test file, and the path "sub/.." can only be followed
    // through a real folder.
    fs::create_directories(dir.Path() / "v1.2");
    fs::create_directories(dir.Path() / "sub");
    struct Case {
        std::string name;   // as given, relative to the temporary folder
        std::string backup; // empty: no backup can be named
    } cases[] = {
        {"fluids.dat", "fluids.old"},
        {"a.b.dat", "a.b.old"},
        {"v1.2/FLUIDS", "v1.old"},       // the last '.' lies in the folder name
        {"FLUIDS", ""},                  // no '.'
        {"sub/../FLUIDS2", "sub/..old"}, // the last '.' belongs to ".."
        {".x", ""},                      // '.' at index 0
        {"x.", ""},                      // '.' at index 1
        {"xy.", "xy.old"},
    };
    // The names must stay relative. A full path in front would shift the index of the '.' and
    // could bring in one of its own.
    CurrentDir cd(dir.Path());
    for (const auto& c : cases) {
        // A backup is only attempted for an existing file, so each name gets one first.
        CTempDir::Write(c.name, "previous");
        CFluPropArray db;
        Fill(db, 2);
        std::string name = c.name;
        if (c.backup.empty()) {
            // Yes lets the save go on without a backup, so it still returns the record count.
            boxes.Expect(IDYES);
            EXPECT_EQ(db.LoadSave(name, true), 2) << c.name;
            EXPECT_EQ(boxes.Texts(),
                      std::vector<std::string>{c.name + ": could not backup.\n\nOK to OverWrite?"})
                << c.name;
            // The low four bits of a message box style hold the button set; icon and other flags
            // lie above them.
            EXPECT_EQ(boxes.Boxes().at(0).style & 0x0F, MB_YESNO);
        } else {
            boxes.Expect(IDOK);
            EXPECT_EQ(db.LoadSave(name, true), 2) << c.name;
            EXPECT_EQ(boxes.Texts(),
                      std::vector<std::string>{c.name + ": backup saved to\n    " + c.backup})
                << c.name;
            EXPECT_EQ(CTempDir::Read(c.backup), "previous") << c.name;
        }
        EXPECT_EQ(CTempDir::Read(c.name), Bytes(db)) << c.name;
        boxes.Clear();
    }
}

TEST_F(DatabaseFile, DotsAtTheStartCannotNameABackup) {
    // "..\FLUIDS": the last '.' is at index 1.
    fs::create_directories(dir.Path() / "work");
    CTempDir::Write(dir.File("FLUIDS"), "previous");
    // Working one level down keeps "../FLUIDS" inside the temporary folder.
    CurrentDir cd(dir.Path() / "work");
    CFluPropArray db;
    Fill(db, 2);
    std::string name = "../FLUIDS";
    // No ends the save with -1, which differs from the -2 of a failed write.
    boxes.Expect(IDNO);
    EXPECT_EQ(db.LoadSave(name, true), -1);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"../FLUIDS: could not backup.\n\nOK to OverWrite?"});
    EXPECT_EQ(CTempDir::Read("../FLUIDS"), "previous");
}

TEST_F(DatabaseFile, NoToTheOverwriteQuestionWritesNothing) {
    // The last '.' is looked for in the full path, so this name has no backup only as long as the
    // temporary folder's path has no '.' either.
    const std::string path = dir.File("FLUIDS");
    CTempDir::Write(path, "previous");
    ::chmod(path.c_str(), 0444);
    CFluPropArray db;
    Fill(db, 2);
    std::string name = path;
    boxes.Expect(IDNO);
    EXPECT_EQ(db.LoadSave(name, true), -1);
    EXPECT_EQ(CTempDir::Read(path), "previous");
    EXPECT_TRUE(ReadOnly(path)); // its mark is given back
    // The refused save leaves only the original file, with no backup and no temporary file beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// Replacing the extension of "fluids.old" gives the same name again. Copying a file onto itself
// saves nothing, so this counts as having no backup name and brings up the same question.
TEST_F(DatabaseFile, ABackupThatWouldBeTheFileItselfIsRefused) {
    const std::string path = dir.File("fluids.old");
    CTempDir::Write(path, "previous");
    CFluPropArray db;
    Fill(db, 2);
    std::string name = path;
    boxes.Expect(IDNO);
    EXPECT_EQ(db.LoadSave(name, true), -1);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{path + ": could not backup.\n\nOK to OverWrite?"});
    EXPECT_EQ(CTempDir::Read(path), "previous");
}

TEST_F(DatabaseFile, UnwritableFolderGivesCouldNotWrite) {
    CFluPropArray db;
    Fill(db, 2);
    const std::string path = dir.File("no/such/folder/fluids.dat");
    std::string name = path;
    boxes.Expect(IDOK);
    // With no file at that path there is no backup step, so the write failure is the only message.
    EXPECT_EQ(db.LoadSave(name, true), -2);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{path + ": could not write"});
}

// A write that fails half-way (here: the file-size limit) must leave the old
// database and its backup as they were.
TEST_F(DatabaseFile, FailedWriteKeepsTheOldFileAndItsBackup) {
    CFluPropArray old;
    Fill(old, 2);
    const std::string path = dir.File("fluids.dat");
    CTempDir::Write(path, Bytes(old));
    CTempDir::Write(dir.File("fluids.old"), "older backup");

    CFluPropArray big;
    Fill(big, 200); // far more than the limit below allows
    // Makes sure the data really exceeds the 4096-byte limit set below; otherwise the write would
    // succeed and the test would prove nothing.
    ASSERT_GT(Bytes(big).size(), 8192u);

    // Going past the file-size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write returns an error that the save can handle.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. The old two-record file
    // is far below 4096 bytes, so its backup can still be written.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    boxes.Expect(IDOK); // backup saved
    boxes.Expect(IDOK); // could not write
    std::string name = path;
    // The result is kept and checked later, because the limit holds for the whole process and
    // should be lifted before anything else is written.
    const int result = big.LoadSave(name, true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, -2);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], path + ": could not write");
    EXPECT_EQ(CTempDir::Read(path), Bytes(old));
    // The backup step had already finished when the write failed, so "older backup" has been
    // replaced by a copy of the current database.
    EXPECT_EQ(CTempDir::Read(dir.File("fluids.old")), Bytes(old));
    // The partly written file must be gone, leaving the database and its backup.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// The new content must reach the file behind the link. Putting a new file in place of the link
// itself would leave the real database out of date.
TEST_F(DatabaseFile, SavingThroughALinkReplacesTheLinkedFile) {
    fs::create_directories(dir.Path() / "real");
    const std::string real = dir.File("real/fluids.dat");
    CTempDir::Write(real, "previous");
    const std::string link = dir.File("link.dat");
    fs::create_symlink(real, link);
    CFluPropArray db;
    Fill(db, 2);
    std::string name = link;
    boxes.Expect(IDOK);
    EXPECT_EQ(db.LoadSave(name, true), 2);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(CTempDir::Read(real), Bytes(db));
    // The backup name comes from the name as given, so the copy lies beside the link and not in
    // the "real" folder.
    EXPECT_EQ(CTempDir::Read(dir.File("link.old")), "previous");
}

TEST_F(DatabaseFile, SaveUsesTheHeldNameWhenNoneIsGiven) {
    CFluPropArray db;
    Fill(db, 2);
    // An empty name falls back to the held one. That file does not exist yet, so no box is
    // expected.
    db.m_strFileName = dir.File("held.dat");
    std::string name;
    EXPECT_EQ(db.LoadSave(name, true), 2);
    EXPECT_EQ(CTempDir::Read(dir.File("held.dat")), Bytes(db));
}

// Saves that the file format cannot represent: each case breaks the database
// in one way; the save must say ": could not write" and touch nothing.
TEST_F(DatabaseFile, ASaveThatCannotRepresentItsRecordsTouchesNeitherFileNorBackup) {
    // Each lambda captures nothing and therefore converts to a plain function pointer. The cases
    // claim 9 records where 3 are held, a count below zero, and a name of 70000 bytes where a
    // 16-bit length ends at 65535.
    const struct {
        const char* name;
        void (*breakIt)(CFluPropArray&);
    } cases[] = {
        {"stored count above the records held", [](CFluPropArray& db) { db.m_nStored = 9; }},
        {"negative stored count (a wrapped 16-bit count)",
         [](CFluPropArray& db) { db.m_nStored = -32768; }},
        {"a name longer than its 16-bit length",
         [](CFluPropArray& db) { db.GetFluid(1).m_strName = std::string(70000, 'n'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the file count at the end at exactly two.
        CTempDir folder;
        CFluPropArray old;
        Fill(old, 2);
        const std::string path = folder.File("fluids.dat");
        const std::string backup = folder.File("fluids.old");
        CTempDir::Write(path, Bytes(old));
        CTempDir::Write(backup, "older backup");
        ::chmod(path.c_str(), 0444);
        ::chmod(backup.c_str(), 0444);

        CFluPropArray db;
        Fill(db, 3);
        // The damage comes after Fill, which sets up a consistent array and its stored count.
        c.breakIt(db);
        boxes.Clear();
        boxes.Expect(IDOK);
        std::string name = path;
        EXPECT_EQ(db.LoadSave(name, true), -2);
        // The single message shows the order of steps: the records are checked before the backup
        // is made, or a backup report would come first and the older backup would be lost.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{path + ": could not write"});
        EXPECT_EQ(CTempDir::Read(path), Bytes(old));
        EXPECT_EQ(CTempDir::Read(backup), "older backup");
        EXPECT_EQ(Mode(path), 0444u);
        EXPECT_EQ(Mode(backup), 0444u);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()),
                  2);
    }
}

TEST_F(DatabaseFile, TheHeldCountNeverPassesWhatTheFileCanCount) {
    CFluPropArray db;
    // Asking for one record too many is cut to the limit without an error, and both counts show
    // the limited number.
    db.Resize(CFluPropArray::kMaxRecords + 1);
    EXPECT_EQ(db.GetSize(), CFluPropArray::kMaxRecords);
    EXPECT_EQ(db.m_nFluids, CFluPropArray::kMaxRecords);
    db.m_nStored = static_cast<std::int16_t>(db.m_nFluids);
    // Marking the last slot shows that a full file is read to its end and that no record is
    // dropped or shifted.
    db.GetFluid(CFluPropArray::kMaxRecords - 1).m_strName = "last";
    const std::string path = dir.File("full.dat");
    ASSERT_EQ(SaveQuietly(db, path), CFluPropArray::kMaxRecords);
    CFluPropArray back;
    std::string name = path;
    ASSERT_EQ(back.LoadSave(name, false), CFluPropArray::kMaxRecords);
    EXPECT_EQ(back.GetFluid(CFluPropArray::kMaxRecords - 1).m_strName, "last");
}

// A message box that looks at the files while the save waits for the user:
// the moment after the backup and before the new file is written.
class CWatchingBox : public CScriptedMessageBox {
  public:
    // Reads the mode before handing over to the scripted answer, so the value belongs to the
    // moment the save is waiting.
    int Show(const std::string& text, unsigned style) override {
        if (!m_watched.empty())
            m_modes.push_back(Mode(m_watched));
        return CScriptedMessageBox::Show(text, style);
    }
    // While this is empty no mode is recorded, and the box acts like its base class.
    std::string m_watched;
    // One entry for each box shown while a file is watched, in the order of the boxes.
    std::vector<unsigned> m_modes;
};

TEST_F(DatabaseFile, TheReadOnlyMarkStaysWhileTheSaveRuns) {
    CFluPropArray old;
    Fill(old, 2);
    const std::string path = dir.File("fluids.dat");
    CTempDir::Write(path, Bytes(old));
    ::chmod(path.c_str(), 0444);
    CFluPropArray db;
    Fill(db, 4);
    {
        // The watching box lives only in this block. The question after it is answered by the
        // fixture's boxes again.
        CWatchingBox watch;
        watch.m_watched = path;
        watch.Expect(IDOK); // backup saved
        std::string name = path;
        EXPECT_EQ(db.LoadSave(name, true), 4);
        // One box gives one reading. It must still be 0444, so the save may not make the old file
        // writable first and restore the mark at the end.
        EXPECT_EQ(watch.m_modes, std::vector<unsigned>{0444u}) << "the mark was cleared";
    }
    EXPECT_EQ(Mode(path), 0444u);
    EXPECT_EQ(Mode(dir.File("fluids.old")), 0444u);
    // Answering No to the overwrite question also leaves the mark.
    const std::string bare = dir.File("FLUIDS");
    // This name has no extension, so no backup can be named and the save has to ask.
    CTempDir::Write(bare, Bytes(old));
    ::chmod(bare.c_str(), 0444);
    boxes.Expect(IDNO);
    std::string name = bare;
    EXPECT_EQ(db.LoadSave(name, true), -1);
    EXPECT_EQ(Mode(bare), 0444u);
    EXPECT_EQ(CTempDir::Read(bare), Bytes(old));
}

} // namespace
