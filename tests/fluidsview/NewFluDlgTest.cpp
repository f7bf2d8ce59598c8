// The fluids database editor in the running program, opened from the
// fluids view: paging, appending, refusing bad fields, saving with a
// backup, cancelling, and the Enter key.
#include "FluidsFixture.h"

#include "framework/Win1252.h"
#include "support/HelpDriver.h"
#include "views/FluidsView.h"
#include "views/NewFluDlg.h"

#include <QComboBox>
#include <QLineEdit>

using namespace fluidstest;

namespace {

// Runs the database editor from the fluids view on real files and checks the fields, the message
// boxes, the file, its backup and the document. StartWith writes the database, remembers its bytes
// and opens the view; Edit then selects an entry and runs the editor with a function that types
// and clicks. The editor works on its own copy of the records: leaving a record checks its fields
// and takes them over, and only a confirmed and successful save hands the copy to the document.
// Answers to message boxes are queued before the click that raises them, and each editing function
// has to close the dialog. The last two tests use a dialog made directly, without the view.
class NewFluDlgTest : public ProgramTest {
  protected:
    void StartWith(CFluPropArray db) {
        WriteDatabase(DatabasePath(), db);
        // Read before the program starts, so it holds the bytes exactly as the test wrote them;
        // FileUnchanged and the backup check compare against it.
        m_original = CTempDir::Read(DatabasePath());
        Start();
        ChooseBarCommand(ID_VIEW_FLUIDS);
        ASSERT_EQ(ShownId(), IDD_FLUIDSVIEW);
        // Looked up once and used for the whole test; Edit and the list checks rely on it, so a
        // null pointer ends the setup here.
        m_pView = dynamic_cast<CFluidsView*>(Shown());
        ASSERT_NE(m_pView, nullptr);
    }
    // Selects list entry `entry`, then runs the editor with fn driving it.
    void Edit(int entry, const std::function<void(CNewFluDlg&)>& fn) {
        // Control 1010 is the list of the fluids view. It is clicked like a user would, since the
        // editor opens on whatever entry the view has selected.
        auto* list = qobject_cast<QListWidget*>(m_pView->GetDlgItem(1010));
        list->scrollToItem(list->item(entry));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(entry)).center());
        // A click that missed would open the editor on another record and make the later checks
        // misleading, so the helper stops here.
        ASSERT_EQ(list->currentRow(), entry);
        // Returns once the dialog has closed, so the code after Edit sees the final state of the
        // file, the document and the list.
        ui::RunModal<CNewFluDlg>([&] { ChooseMenuItem(ID_FLUIDS_EDITOR); }, fn);
    }
    static void Click(CNewFluDlg& dlg, int id) {
        QTest::mouseClick(dlg.GetButton(id), Qt::LeftButton);
    }
    // Clicks into an edit, deletes all its text and types text.
    static void Retype(CNewFluDlg& dlg, int id, const QString& text) {
        // Real key presses are used because the editor tells changed fields from untouched ones.
        // An empty text leaves the field empty, which one of the refusal cases needs.
        QLineEdit* e = dlg.GetEdit(id);
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        TypeText(e, text);
    }
    // Key presses that carry the characters, also those no key code names.
    static void TypeText(QWidget* w, const QString& text) {
        for (QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(w, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    static std::string Text(CNewFluDlg& dlg, int id) { return dlg.GetDlgItemText(id); }
    // Compares the whole file byte for byte, so even a rewrite with the same records but other
    // bytes would be noticed.
    bool FileUnchanged() const { return CTempDir::Read(DatabasePath()) == m_original; }
    // The backup lies beside the database and has the same name with the extension "old".
    std::string BackupPath() const { return m_dir.File("DVFLUDB0.old"); }

    CFluidsView* m_pView = nullptr;
    std::string m_original;
};

TEST_F(NewFluDlgTest, OpensOnTheSelectedRecordWithEveryField) {
    CFluPropArray db = TenRecords();
    CFluProp& r = db.GetFluid(7);
    r.m_fTc = 647.1f;
    r.m_fPc = 220.6f;
    r.m_fVc = 55.95f;
    r.m_fDenConst[4] = 2.5e-6f;
    r.m_fVisConst[4] = -1.25e-9f;
    StartWith(db);
    // The entry clicked and the record the editor then shows. They differ only for entry 0: the
    // user-defined fluid is not offered for editing, and the editor starts at record 1 instead.
    struct Case {
        int entry;
        int record;
    } cases[] = {{7, 7}, {0, 1}, {9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Edit(c.entry, [&](CNewFluDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle().toStdString(), "Fluid Properties Database Editor");
            EXPECT_EQ(Text(dlg, 1023), std::to_string(c.record));
            EXPECT_EQ(Text(dlg, 1046), "Fluid " + std::to_string(c.record));
            EXPECT_EQ(Text(dlg, 1090), "9"); // the last record index
            // The path is shown in canonical form, so the expected text is resolved the same way;
            // a temporary folder may be reached through a symbolic link.
            EXPECT_EQ(Text(dlg, 1034), std::filesystem::canonical(DatabasePath()).string());
            EXPECT_EQ(dlg.GetFocusId(), 1046);
            Click(dlg, 1306); // nothing changed: closes without a question
        });
    }
    Edit(7, [&](CNewFluDlg& dlg) {
        // Expected texts of record 7: density constant 1000 + 10 * 7 = 1070, shown as "1070.";
        // viscosity constant 7e-3, shown as "7.e-003"; state 1 + 6 % 4 = 3, "sat.vap". Real
        // numbers keep a decimal point and have three exponent digits, while the limits are plain
        // integers. The symbol is X7 because the name has seven characters.
        const std::pair<int, std::string> fields[] = {
            {1046, "Fluid 7"},    {1012, "X7"},      {1038, "Test"},       {1015, "18."},
            {1035, "647.1"},      {1036, "220.6"},   {1037, "55.95"},      {1016, "1070."},
            {1017, "0."},         {1018, "-0.5"},    {1019, "0."},         {1031, "2.5e-006"},
            {1020, "7.e-003"},    {1021, "-0.25"},   {1032, "-1.25e-009"}, {1027, "250"},
            {1028, "400"},        {1029, "50"},      {1030, "5000"},       {1014, "sat.vap"},
            {1022, "2, Polynom"}, {1026, "4, Power"}};
        for (const auto& [id, text] : fields)
            EXPECT_EQ(Text(dlg, id), text) << "control " << id;
        Click(dlg, 1306);
    });
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(NewFluDlgTest, ListsHoldEveryStateAndMethod) {
    StartWith(TenRecords());
    Edit(1, [&](CNewFluDlg& dlg) {
        // The position in each list is the number stored in the record, so the order matters as
        // much as the wording: density method 2 has to be the third item, "2, Polynom".
        const std::vector<std::string> states = {"undef", "gas", "liquid", "sat.vap", "sat.liq"};
        const std::vector<std::string> density = {
            "0, Constant",      "1, Ideal Gas",  "2, Polynom",     "3, LnD.Polyn",  "4, PowerPower",
            "5, RedKwong",      "6, SRK",        "7, PengRob",     "8, RK+Penlx",   "9, SRK+Pen",
            "10, PR+Pen",       "11, HBTsat",    "12, HBTs+Pen",   "13, HBT(p)SRK", "14, HBT(p)PR",
            "15, HBT(p)LeeKes", "16, SRK+PsEst", "17, SRK+Ps+Pen", "18, PR+PsEst",  "19, PR+Ps+Pen",
            "20, LK-BWR",       "21, LK-BWR+Pen"};
        const std::vector<std::string> viscosity = {
            "0, Constant", "1, ChapEsk",  "2, LnV.Poly", "3, LnK.Poly", "4, Power",
            "5, 1+NPol",   "6, 2+NPol",   "7, 3+NPol",   "8, 4+NPol",   "9, 1+Polar",
            "10, 2+Polar", "11, 3+Polar", "12, 4+Polar"};
        const std::pair<int, const std::vector<std::string>*> lists[] = {
            {1014, &states}, {1022, &density}, {1026, &viscosity}};
        for (const auto& [id, items] : lists) {
            // The sizes must agree before the loop, because the loop runs to the dialog's count
            // and indexes the expected list with it.
            ASSERT_EQ(dlg.GetCount(id), static_cast<int>(items->size())) << id;
            for (int i = 0; i < dlg.GetCount(id); ++i)
                EXPECT_EQ(dlg.GetItemText(id, i), (*items)[static_cast<std::size_t>(i)]);
        }
        // Four labels are joined and compared in one go.
        EXPECT_EQ(dlg.GetDlgItemText(1092) + dlg.GetDlgItemText(1096) + dlg.GetDlgItemText(1097) +
                      dlg.GetDlgItemText(1101),
                  "AEAE");
        Click(dlg, 1306);
    });
}

// Follows a new record from the first Next to the saved file. It is created in the copy, filled
// in, taken over by stepping back, saved with a backup and finally listed in the view.
TEST_F(NewFluDlgTest, AppendTypeStepBackAndDoneWritesTheNewRecordAndABackup) {
    StartWith(TenRecords());
    Edit(9, [&](CNewFluDlg& dlg) {
        Click(dlg, 1010); // past the last record: a new one
        EXPECT_EQ(Text(dlg, 1023), "10");
        EXPECT_EQ(Text(dlg, 1046), "User Defined");
        // The last index stays at 9 although the copy already has 11 records: the new one counts
        // only when it has been taken over.
        EXPECT_EQ(Text(dlg, 1090), "9");
        Click(dlg, 1010); // not taken over yet: stays
        EXPECT_EQ(Text(dlg, 1023), "10");
        // A second Next must not append yet another record, which would make this 12.
        EXPECT_EQ(dlg.m_fluids.GetSize(), 11);

        // Windows-1252 can store both the accented letters and the euro sign, each as one byte, so
        // the name is accepted.
        Retype(dlg, 1046, QString::fromUtf8("Ethanol \u00e9t\u00e9 \u20ac"));
        Retype(dlg, 1015, "46.07");
        Retype(dlg, 1016, "1072.5");
        Retype(dlg, 1027, "260");
        QComboBox* state = qobject_cast<QComboBox*>(dlg.GetDlgItem(1014));
        // Puts the focus into an edit first, so the list box gains it afresh before the arrow keys
        // are sent.
        QTest::mouseClick(dlg.GetEdit(1015), Qt::LeftButton);
        state->setFocus();
        QTest::keyClick(state, Qt::Key_Down); // undef -> gas
        QTest::keyClick(state, Qt::Key_Down); // gas -> liquid
        EXPECT_EQ(state->currentText().toStdString(), "liquid");

        // Stepping back checks and takes over record 10, which is why the last index moves from 9
        // to 10.
        Click(dlg, 1013); // back to 9, taking 10 over
        EXPECT_EQ(Text(dlg, 1023), "9");
        EXPECT_EQ(Text(dlg, 1090), "10");
        // Two boxes in this order: the question whether to accept the changes, then the message
        // that the backup was saved.
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(dlg.m_bAccepted);
    });
    // Canonical, because the message names the resolved path. Cutting the last three characters
    // and adding "old" turns DVFLUDB0.DAT into DVFLUDB0.old.
    const std::string path = std::filesystem::canonical(DatabasePath()).string();
    EXPECT_EQ(m_boxes.Texts(),
              (std::vector<std::string>{"Accept all changes?\n\nModify File?",
                                        path + ": backup saved to\n    " +
                                            path.substr(0, path.size() - 3) + "old"}));
    // The backup is the file as it was; the file holds the new record.
    EXPECT_EQ(CTempDir::Read(BackupPath()), m_original);
    CFluPropArray saved = ReadDatabase(DatabasePath());
    // The ten records there were and the new one. The size is asserted first because record 10 is
    // read next.
    ASSERT_EQ(saved.m_nStored, 11);
    const CFluProp& added = saved.GetFluid(10);
    EXPECT_EQ(added.m_strName, "Ethanol \xe9t\xe9 \x80"); // Windows-1252 bytes
    EXPECT_FLOAT_EQ(added.m_fMolWt, 46.07f);
    EXPECT_FLOAT_EQ(added.m_fDenConst[0], 1072.5f);
    EXPECT_EQ(added.m_nTMin, 260);
    EXPECT_EQ(added.m_nState, CFluProp::liquid);
    // Record 9 was on display when Done was clicked; passing through it must not alter it.
    EXPECT_EQ(saved.GetFluid(9).m_strName, "Fluid 9");
    // The document took the copy back; the view lists the new record.
    EXPECT_EQ(Doc()->m_nFluidCount, 11);
    EXPECT_EQ(Win1252ToUtf8(Doc()->m_Fluids.GetFluid(10).m_strName),
              "Ethanol \u00e9t\u00e9 \u20ac");
    auto* list = qobject_cast<QListWidget*>(m_pView->GetDlgItem(1010));
    ASSERT_EQ(list->count(), 11);
    EXPECT_EQ(list->item(10)->text().toStdString(), "Ethanol \u00e9t\u00e9 \u20ac{l}");
    // The list was filled again to take in the new entry, yet the selection stays on the row from
    // which the editor was opened.
    EXPECT_EQ(list->currentRow(), 9);
}

// A record renamed in place keeps the count: the list still shows the new
// name, in the entry and in its tooltip.
TEST_F(NewFluDlgTest, ARenamedRecordIsListedUnderItsNewName) {
    StartWith(TenRecords());
    Edit(4, [&](CNewFluDlg& dlg) {
        Retype(dlg, 1046, "Propylene glycol-water 40 %");
        // Yes to the changes, then OK to the backup message; both must be queued before Done is
        // clicked.
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
        EXPECT_TRUE(dlg.m_bAccepted);
    });
    EXPECT_EQ(m_boxes.Boxes().size(), 2u);
    auto* list = qobject_cast<QListWidget*>(m_pView->GetDlgItem(1010));
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(4)->text().toStdString(), "Propylene glycol-water 40 %{sl}");
    // The tooltip is renewed together with the entry. Had it kept the old name, the two would
    // differ here.
    EXPECT_EQ(list->item(4)->toolTip(), list->item(4)->text());
    EXPECT_EQ(list->item(3)->text().toStdString(), "Fluid 3{sv}");
    // Filling the list again must not lose the selection, even when the number of records is the
    // same.
    EXPECT_EQ(list->currentRow(), 4);
}

// Help from the editor (its Help button: the methods table; F1: the
// editor's own topic) can be read in full while the editor stays open.
TEST_F(NewFluDlgTest, HelpIsUsableWhileTheEditorIsOpen) {
    StartWith(TenRecords());
    Edit(2, [&](CNewFluDlg& dlg) {
        // The Help button opens the methods topic, while F1 from a field further down opens the
        // editor's own topic; both are tried with the modal dialog still open.
        Click(dlg, 1091);
        ASSERT_NE(m_app->GetHelpWindow(), nullptr);
        help::UseWhileModal(*m_app->GetHelpWindow(), dlg, 328982, Qt::Key_Escape, Qt::NoModifier);
        QTest::keyClick(dlg.GetEdit(1015), Qt::Key_F1);
        help::UseWhileModal(*m_app->GetHelpWindow(), dlg, 131186, Qt::Key_W, Qt::ControlModifier);
        Click(dlg, 1306); // Cancel: nothing changed, nothing asked
        // Cancel still works after the help window was used twice.
        EXPECT_FALSE(dlg.isVisible());
    });
}

TEST_F(NewFluDlgTest, AnAppendedRecordLeftUnchangedIsHeldButWrittenOnlyOnceEdited) {
    StartWith(TenRecords());
    Edit(9, [&](CNewFluDlg& dlg) {
        // A real change to record 9 is needed, because Done would otherwise close without saving.
        Retype(dlg, 1046, "Renamed 9");
        Click(dlg, 1010); // takes 9 over and appends 10, never typed into
        EXPECT_EQ(Text(dlg, 1023), "10");
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
    });
    CFluPropArray saved = ReadDatabase(DatabasePath());
    // The appended record was not edited and so is not written: the file holds ten records, while
    // the document's copy has eleven.
    EXPECT_EQ(saved.m_nStored, 10);
    EXPECT_EQ(saved.GetFluid(9).m_strName, "Renamed 9");
    EXPECT_EQ(Doc()->m_nFluidCount, 11); // held by the document all the same

    // The next run counts it as existing: editing it writes it.
    m_boxes.Clear();
    Edit(10, [&](CNewFluDlg& dlg) {
        EXPECT_EQ(Text(dlg, 1023), "10");
        // In this run 10 is the last index from the start, not only after the record has been
        // taken over.
        EXPECT_EQ(Text(dlg, 1090), "10");
        Retype(dlg, 1046, "Eleventh");
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
    });
    // Read again from disk, as the copy from the first save knows nothing of the second.
    saved = ReadDatabase(DatabasePath());
    ASSERT_EQ(saved.m_nStored, 11);
    EXPECT_EQ(saved.GetFluid(10).m_strName, "Eleventh");
}

TEST_F(NewFluDlgTest, BackStopsAtRecordOne) {
    StartWith(TenRecords());
    // Entry 0 opens on record 1, which is also the lowest record that Back can reach here.
    Edit(0, [&](CNewFluDlg& dlg) {
        EXPECT_EQ(Text(dlg, 1023), "1");
        Click(dlg, 1013);
        EXPECT_EQ(Text(dlg, 1023), "1");
        EXPECT_EQ(Text(dlg, 1046), "Fluid 1");
        // Two steps forward from 1 lead to 3 and one back to 2. The refused Back before them must
        // not have left anything behind that shifts the count.
        Click(dlg, 1010);
        Click(dlg, 1010);
        EXPECT_EQ(Text(dlg, 1023), "3");
        Click(dlg, 1013);
        EXPECT_EQ(Text(dlg, 1023), "2");
        // Paging alone is no change: Done closes without a question.
        Click(dlg, 1305);
        // Done without a change counts as not accepted, so the caller has nothing to take over; no
        // file is written and no backup made.
        EXPECT_FALSE(dlg.m_bAccepted);
    });
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_TRUE(FileUnchanged());
    EXPECT_FALSE(Exists(BackupPath()));
}

TEST_F(NewFluDlgTest, CancelAfterAChangeAsksAndYesWritesNothing) {
    StartWith(TenRecords());
    Edit(4, [&](CNewFluDlg& dlg) {
        Retype(dlg, 1015, "99");
        // No to "Abort without saving?" keeps the editor open with the change still in it, so the
        // question comes again on the next attempt.
        m_boxes.Expect(IDNO); // stay
        Click(dlg, 1306);
        EXPECT_TRUE(dlg.isVisible());
        m_boxes.Expect(IDYES);
        QTest::keyClick(dlg.GetEdit(1015), Qt::Key_Escape); // Esc is Cancel too
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_EQ(m_boxes.Texts(),
              (std::vector<std::string>{"Abort without saving?", "Abort without saving?"}));
    EXPECT_TRUE(FileUnchanged());
    EXPECT_FALSE(Exists(BackupPath()));
    // The document still has the old value because the typing went into the editor's copy only.
    EXPECT_FLOAT_EQ(Doc()->m_Fluids.GetFluid(4).m_fMolWt, 18.0f);
}

// Here No closes the editor and drops the change, unlike No to the question that Cancel asks,
// which keeps it open.
TEST_F(NewFluDlgTest, DoneAnsweredNoWritesNothing) {
    StartWith(TenRecords());
    Edit(4, [&](CNewFluDlg& dlg) {
        Retype(dlg, 1046, "Changed");
        m_boxes.Expect(IDNO);
        Click(dlg, 1305);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(dlg.m_bAccepted);
    });
    EXPECT_TRUE(FileUnchanged());
    EXPECT_EQ(Doc()->m_Fluids.GetFluid(4).m_strName, "Fluid 4");
}

TEST_F(NewFluDlgTest, RefusedFieldsKeepTheRecordAndTheFocus) {
    StartWith(TenRecords());
    // A control, what is typed into it and the message expected. The text cases are one character
    // over their limits of 32, 20 and 12. The numbers lie just outside 1 to 1000, are no numbers
    // at all, use a comma, or put a fraction into an integer field. The last two hold characters
    // that Windows-1252 lacks.
    struct Case {
        int id;
        QString typed;
        std::string message;
    } cases[] = {
        {1046, QString(33, 'N'), "Please enter no more than 32 characters."},
        {1012, QString(21, 'S'), "Please enter no more than 20 characters."},
        {1038, QString(13, 'R'), "Please enter no more than 12 characters."},
        {1015, "0.5", "Please enter a number between 1 and 1000."},
        {1015, "1000.5", "Please enter a number between 1 and 1000."},
        {1015, "abc", "Please enter a number."},
        {1017, "1,5", "Please enter a number."},
        {1027, "12.5", "Please enter an integer."},
        {1036, "", "Please enter a number."},
        {1046, QString::fromUtf8("\u03a9mega"),
         "The character \"\u03a9\" cannot be stored in the fluids database file.\n"
         "Please use another character."},
        {1012, QString::fromUtf8("CH\u2084"),
         "The character \"\u2084\" cannot be stored in the fluids database file.\n"
         "Please use another character."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " " + c.typed.toStdString());
        // The program keeps running across the cases, so the boxes of the previous one are cleared
        // before the four of this one are compared.
        m_boxes.Clear();
        Edit(2, [&](CNewFluDlg& dlg) {
            Retype(dlg, c.id, c.typed);
            // Next checks the field before it pages, so exactly one message is expected and the
            // record does not change.
            m_boxes.Expect(IDOK);
            Click(dlg, 1010);
            // Still on record 2, the focus on the refused field, the record untouched.
            EXPECT_EQ(Text(dlg, 1023), "2");
            EXPECT_EQ(dlg.GetFocusId(), c.id);
            // Read from the editor's copy: a refused record must not be taken over in part,
            // whichever field was wrong.
            EXPECT_EQ(dlg.m_fluids.GetFluid(2).m_strName, "Fluid 2");
            EXPECT_FLOAT_EQ(dlg.m_fluids.GetFluid(2).m_fMolWt, 18.0f);
            // Done refuses the same way and stays open.
            m_boxes.Expect(IDYES);
            m_boxes.Expect(IDOK);
            Click(dlg, 1305);
            EXPECT_TRUE(dlg.isVisible());
            // The refused text still counts as a change, so Cancel asks before it closes.
            m_boxes.Expect(IDYES);
            Click(dlg, 1306);
        });
        // The order shows the sequence of steps: the message from Next, the question from Done,
        // the same message again, then the question from Cancel.
        EXPECT_EQ(m_boxes.Texts(),
                  (std::vector<std::string>{c.message, "Accept all changes?\n\nModify File?",
                                            c.message, "Abort without saving?"}));
        EXPECT_TRUE(FileUnchanged());
    }
}

TEST_F(NewFluDlgTest, LimitsThemselvesAreAccepted) {
    StartWith(TenRecords());
    // The counterpart of the refusals: 32, 20 and 12 characters and the numbers 1000 and 1 are the
    // outermost values allowed.
    Edit(2, [&](CNewFluDlg& dlg) {
        Retype(dlg, 1046, QString(32, 'N'));
        Retype(dlg, 1012, QString(20, 'S'));
        Retype(dlg, 1038, QString(12, 'R'));
        Retype(dlg, 1015, "1000");
        // Reaching record 3 proves that the upper limits were accepted. Stepping back then allows
        // the lower limit to be tried in the same field.
        Click(dlg, 1010);
        EXPECT_EQ(Text(dlg, 1023), "3");
        Click(dlg, 1013);
        Retype(dlg, 1015, "1");
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
    });
    CFluPropArray saved = ReadDatabase(DatabasePath());
    EXPECT_EQ(saved.GetFluid(2).m_strName, std::string(32, 'N'));
    EXPECT_EQ(saved.GetFluid(2).m_strSymbol, std::string(20, 'S'));
    EXPECT_EQ(saved.GetFluid(2).m_strReference, std::string(12, 'R'));
    // The later value counts: 1000 was taken over by Next and then replaced by 1 before Done.
    EXPECT_FLOAT_EQ(saved.GetFluid(2).m_fMolWt, 1.0f);
}

TEST_F(NewFluDlgTest, AMethodOutsideTheListShowsNoSelectionAndIsKept) {
    CFluPropArray db = TenRecords();
    // The list ends at method 21, so 30 has no item that could be selected.
    db.GetFluid(3).m_nDenMethod = 30;
    StartWith(db);
    Edit(3, [&](CNewFluDlg& dlg) {
        EXPECT_EQ(dlg.GetCurSel(1022), -1);
        EXPECT_EQ(Text(dlg, 1022), "");
        // Another field is changed so that the record is really taken over and written; that is
        // the moment when the empty selection could replace the stored method.
        Retype(dlg, 1046, "Odd method");
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
    });
    CFluPropArray saved = ReadDatabase(DatabasePath());
    EXPECT_EQ(saved.GetFluid(3).m_strName, "Odd method");
    // Still 30, not the -1 of the empty selection.
    EXPECT_EQ(saved.GetFluid(3).m_nDenMethod, 30);
}

TEST_F(NewFluDlgTest, EnterMovesToTheNextFieldAndNeverCloses) {
    StartWith(TenRecords());
    Edit(5, [&](CNewFluDlg& dlg) {
        ASSERT_EQ(dlg.GetFocusId(), 1046);
        // Return and the Enter key of the number pad are different keys in Qt, so each is tried
        // for one step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.GetFocusId(), 1012);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(dlg.GetFocusId(), 1015);
        // From the last field Enter wraps round to the name, not to Done.
        dlg.GotoDlgCtrl(1030);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg.GetFocusId(), 1046);
        EXPECT_TRUE(dlg.isVisible());
        // Enter on a button presses it.
        dlg.GotoDlgCtrl(1010);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The button was pressed and the editor paged from 5 to 6, so Enter does not just move the
        // focus on when a button has it.
        EXPECT_EQ(Text(dlg, 1023), "6");
        Click(dlg, 1306);
    });
}

TEST_F(NewFluDlgTest, ADatabaseOfOneRecordShowsRecordZero) {
    CFluPropArray db;
    // Only the user-defined fluid exists, so there is no record 1 to start from, and the editor
    // falls back to record 0.
    db.Resize(1);
    db.m_nStored = 1;
    StartWith(db);
    Edit(0, [&](CNewFluDlg& dlg) {
        EXPECT_EQ(Text(dlg, 1023), "0");
        EXPECT_EQ(Text(dlg, 1046), "User Defined");
        EXPECT_EQ(Text(dlg, 1090), "0");
        Click(dlg, 1306);
    });
}

TEST_F(NewFluDlgTest, ConstantsKeepTheirFullValueWhenAnotherFieldIsEdited) {
    CFluPropArray db = TenRecords();
    CFluProp& r = db.GetFluid(2);
    // Shown with six digits; stored with more.
    const float den[5] = {1855.602f, -116819.61f, -1.565868f, 0.0f, 0.0f};
    const float vis[5] = {-222.51186f, 20337.73f, 0.8899328f, -0.0016901764f, 1.2144126e-06f};
    // Copied into the record and also kept here, so the saved values can be compared with the
    // exact floats.
    std::copy(den, den + 5, r.m_fDenConst);
    std::copy(vis, vis + 5, r.m_fVisConst);
    r.m_fMolWt = 18.01528f;
    r.m_fTc = 647.096f;
    StartWith(db);
    Edit(2, [&](CNewFluDlg& dlg) {
        // Six digits turn -116819.61 into "-116820.". Reading the field back would store that
        // rounded number, so an untouched field has to keep the value already in the record.
        EXPECT_EQ(Text(dlg, 1017), "-116820.");
        Retype(dlg, 1046, "Water, renamed");
        Retype(dlg, 1024, "0.5"); // a constant the user does change
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
    });
    const CFluPropArray file = ReadDatabase(DatabasePath());
    const CFluProp& saved = file.GetFluid(2);
    EXPECT_EQ(saved.m_strName, "Water, renamed");
    // Compared exactly and not within a tolerance, since even a small rounding would mean that the
    // shown text was read back.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(saved.m_fDenConst[k], den[k]) << k;
    EXPECT_EQ(saved.m_fVisConst[0], vis[0]);
    EXPECT_EQ(saved.m_fVisConst[1], vis[1]);
    // Control 1024 belongs to the third viscosity constant, and only that one changes. 0.5 is
    // exact in binary, so it can be compared without a tolerance.
    EXPECT_EQ(saved.m_fVisConst[2], 0.5f);
    EXPECT_EQ(saved.m_fVisConst[3], vis[3]);
    EXPECT_EQ(saved.m_fVisConst[4], vis[4]);
    EXPECT_EQ(saved.m_fMolWt, 18.01528f);
    EXPECT_EQ(saved.m_fTc, 647.096f);
}

TEST_F(NewFluDlgTest, AFailedSaveLeavesTheDocumentAsItWas) {
    StartWith(TenRecords());
    // Resolved while the file still exists, because canonical throws for a path that does not; the
    // file is removed further down.
    const std::string path = std::filesystem::canonical(DatabasePath()).string();
    Edit(3, [&](CNewFluDlg& dlg) {
        Retype(dlg, 1046, "Never saved");
        // The file's place is taken by a folder: it cannot be written.
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        // Yes to the changes, then OK to the error message that takes the place of the backup
        // message.
        m_boxes.Expect(IDYES);
        m_boxes.Expect(IDOK);
        Click(dlg, 1305);
        EXPECT_FALSE(dlg.isVisible());
        // The editor closes although the save failed, and this flag tells that its copy must not
        // be taken over.
        EXPECT_FALSE(dlg.m_bAccepted);
    });
    // The size is asserted because the next line reads the second text.
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[1], path + ": could not write");
    // The rename stayed in the editor's copy: the document and the list still have the old name.
    EXPECT_EQ(Doc()->m_Fluids.GetFluid(3).m_strName, "Fluid 3");
    auto* list = qobject_cast<QListWidget*>(m_pView->GetDlgItem(1010));
    EXPECT_EQ(list->item(3)->text().toStdString(), "Fluid 3{sv}");
}

TEST_F(NewFluDlgTest, AnEmptyCopySaysSoAndClosesQuietly) {
    Start();
    // Made without the view, so its copy of the database has no records at all.
    CNewFluDlg dlg;
    // Answers the message that the dialog raises because there is no data to show.
    m_boxes.Expect(IDOK);
    ui::RunModal<CNewFluDlg>([&] { dlg.DoModal(); },
                             [&](CNewFluDlg& shown) {
                                 EXPECT_EQ(&shown, &dlg);
                                 EXPECT_EQ(Text(shown, 1046), "");
                                 Click(shown, 1010); // no record: nothing to page to
                                 Click(shown, 1013);
                                 Click(shown, 1305); // nothing changed: closes
                             });
    // One box in all: neither paging nor Done raised another message or a question.
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Data File Not Present"});
    EXPECT_FALSE(dlg.m_bAccepted);
}

TEST_F(NewFluDlgTest, NextRefusesThe32768thRecordAndTheFullDatabaseSaves) {
    Start();
    // The largest count a signed 16-bit number can hold, 32767, which makes 32766 the highest
    // index.
    constexpr int kMax = CFluPropArray::kMaxRecords;
    CNewFluDlg dlg;
    // One short of full: the records run from 0 to 32765, and the dialog starts on the last of
    // them, so a single Next fills the database.
    dlg.m_fluids.Resize(kMax - 1);
    dlg.m_fluids.m_nStored = static_cast<std::int16_t>(kMax - 1);
    // Set by hand because nothing was loaded that could have supplied the name.
    dlg.m_fluids.m_strFileName = DatabasePath();
    dlg.m_nRecord = static_cast<std::int16_t>(kMax - 2);
    // Both answers are queued in the order of the clicks below: the refusal from the second Next,
    // then the question from Done.
    m_boxes.Expect(IDOK);  // no more records
    m_boxes.Expect(IDYES); // accept all changes
    ui::RunModal<CNewFluDlg>([&] { dlg.DoModal(); },
                             [&](CNewFluDlg& shown) {
                                 Click(shown, 1010); // appends record 32766, the last one
                                 EXPECT_EQ(shown.m_nRecord, kMax - 1);
                                 // Typing a name makes the new record an edited one; an appended
                                 // record left as it is would not be written, and the count read
                                 // back would be one too small.
                                 Retype(shown, 1046, "Last one");
                                 Click(shown, 1010); // a 32,768th would not fit the file
                                 EXPECT_EQ(shown.m_nRecord, kMax - 1);
                                 EXPECT_EQ(Text(shown, 1046), "Last one");
                                 // The refused Next must leave the copy at 32767 records.
                                 EXPECT_EQ(shown.m_fluids.GetSize(), kMax);
                                 Click(shown, 1305);
                             });
    // At least two boxes are required, and only the first text is compared; a further message from
    // saving would not fail the test.
    ASSERT_GE(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[0],
              "The fluids database holds 32767 records, as many as its file can count.\n\n"
              "No record can be added.");
    EXPECT_TRUE(dlg.m_bAccepted);
    CFluPropArray back;
    std::string name = DatabasePath();
    // Reads the file just written into a separate array. The full count must come back, and the
    // last record must be the one typed in.
    ASSERT_EQ(back.LoadSave(name, false), kMax);
    EXPECT_EQ(back.GetFluid(kMax - 1).m_strName, "Last one");
}

} // namespace
