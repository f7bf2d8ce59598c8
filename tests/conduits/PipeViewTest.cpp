// The pipes view and the Other Conduits dialog inside the running program.
#include "ConduitsFixture.h"
#include "conduits/ConduitDlg.h"
#include "conduits/ConduitInfoDlg.h"
#include "framework/NumberText.h"

namespace {

// The three pipes become rows 1 to 3 below the built-in row 0. Defining User1 alone gives one user
// material button to test as enabled and one as disabled.
const char* const kIni = "[PIPES]\n"
                         "Pipe1=1 in Sch 40,0.02664\n"
                         "Pipe2=2 in,0.0508\n"
                         "Pipe3=2 in Sch 40,0.0525\n"
                         "[MATERIALS]\n"
                         "User1=1e-4\n";

const char* const kConduitQuestion =
    "This will void the conduit shape variables.\n\nOK to proceed?";

// Each test starts the program afresh, with the pipes view not yet created. Choices are made
// through the controls and checked in the document, which the pipes view and the calculator both
// show.
class PipeView : public CConduitsFixture {
  protected:
    void SetUp() override {
        CConduitsFixture::SetUp();
        Start(kIni);
    }

    // Opens Other Conduits from the pipes view and lets fn work the dialog.
    void OtherConduits(CPipeView* view, std::function<void(CConduitDlg&)> fn) {
        // The click returns only after the dialog has closed, so fn must close it, and code after
        // OtherConduits sees the outcome. A failed ASSERT in the lambda does not stop the test
        // itself.
        ui::WithModal([view] { ui::Click(*view, CPipeView::IDC_OTHER_CONDUITS); },
                      [fn](QDialog* d) {
                          auto* dlg = dynamic_cast<CConduitDlg*>(d);
                          ASSERT_NE(dlg, nullptr);
                          fn(*dlg);
                      });
    }

    // A 100 x 50 mm duct typed and accepted.
    void AcceptDuctInMillimetres(CPipeView* view) {
        OtherConduits(view, [](CConduitDlg& dlg) {
            // Entry 1 of the unit list is mm. It is chosen first, so the two numbers are entered
            // as millimetres.
            ui::ChooseEntry(dlg, CConduitDlg::IDC_UNITS, 1);
            ui::Type(dlg, CConduitDlg::IDC_DUCT_WIDTH, "100");
            ui::Type(dlg, CConduitDlg::IDC_DUCT_HEIGHT, "50");
            ui::Click(dlg, IDC_OK);
        });
    }
};

TEST_F(PipeView, CreatedOnFirstUseThenOnlyHiddenAndShown) {
    // Pipes() only looks the view up and does not create it, so null here shows that the view does
    // not exist yet.
    EXPECT_EQ(Pipes(), nullptr);
    EXPECT_EQ(Doc()->m_nPipeCount, 0); // the catalogue is read with the view
    CPipeView* view = ShowPipes();
    ASSERT_NE(view, nullptr);
    // The view on show carries the number of the frame's first pane. It takes back its own number
    // when hidden, which is how it is found further down.
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(Doc()->m_nPipeCount, 4);
    Command(ID_VIEW_PIPES); // already shown: nothing happens
    EXPECT_EQ(Shown(), view);
    ShowCalculator();
    EXPECT_EQ(Frame()->FindView(IDD_PIPEVIEW), view); // hidden under its own number
    EXPECT_FALSE(view->isVisible());
    // The same pointer comes back, so a view fetched once stays usable across switches. Later
    // tests rely on this.
    EXPECT_EQ(ShowPipes(), view);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(PipeView, FirstShowingReflectsTheDocument) {
    CPipeView* v = ShowPipes();
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_SELECTION), "Selection: User defined full pipe");
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_ROUGHNESS), "1.e-005");
    EXPECT_EQ(v->GetCount(CPipeView::IDC_PIPE_LIST), 4);
    EXPECT_EQ(v->GetItemText(CPipeView::IDC_PIPE_LIST, 0), "User defined full pipe");
    EXPECT_EQ(v->GetItemText(CPipeView::IDC_PIPE_LIST, 3), "2 in Sch 40");
    EXPECT_EQ(ui::CurrentRow(*v, CPipeView::IDC_PIPE_LIST), 0);
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_FILLED_PIPE), 1);
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_OTHER_CONDUITS), 0);
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_MATERIAL_FIRST), 1);
    // User1 is in the settings file, User2 is not.
    EXPECT_TRUE(v->IsControlEnabled(CPipeView::IDC_MATERIAL_USER1));
    EXPECT_FALSE(v->IsControlEnabled(CPipeView::IDC_MATERIAL_USER2));
}

TEST_F(PipeView, ListHasThreeColumns) {
    CPipeView* v = ShowPipes();
    auto* list = qobject_cast<QListWidget*>(v->GetDlgItem(CPipeView::IDC_PIPE_LIST));
    ASSERT_NE(list, nullptr);
    // A grid cell one third of the inner width, with wrapping and top-to-bottom flow, is what
    // yields three columns. The division is in whole pixels, so three cells never exceed the
    // width.
    EXPECT_EQ(list->gridSize().width(), list->contentsRect().width() / 3);
    EXPECT_TRUE(list->isWrapping());
    EXPECT_EQ(list->flow(), QListView::TopToBottom);
}

TEST_F(PipeView, ChoosingAPipePutsItsDiameterAndNameIntoTheCalculator) {
    CPipeView* v = ShowPipes();
    ui::ClickRow(*v, CPipeView::IDC_PIPE_LIST, 2);
    EXPECT_EQ(Doc()->m_nPipe, 2);
    // The diameter passes through a float on its way to the document's double. The expected value
    // must do the same, since 0.0508 as a double differs from 0.0508f.
    EXPECT_EQ(Doc()->m_dDiameter, static_cast<double>(0.0508f));
    EXPECT_EQ(Doc()->m_strConduitName, "2 in");
    // A filled pipe has a flow area of 0 in the document, while a shape from Other Conduits stores
    // its real area.
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_bStale, 1);
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_SELECTION), "Selection: 2 in");
    // Its inside diameter is shown beside the list (50.8 mm).
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_INSIDE_DIAMETER), "ID = 0.0508 m");

    // The calculator heard of it while hidden and shows it in metres.
    CFlowView* calc = ShowCalculator();
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_DIAMETER), "0.0508"); // its "%-.5g" field
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CONDUIT), "2 in");
}

TEST_F(PipeView, MaterialButtonChangesRoughnessOnly) {
    CPipeView* v = ShowPipes();
    ui::ClickRow(*v, CPipeView::IDC_PIPE_LIST, 3);
    // The material buttons touch only the roughness and the material number, so the conduit chosen
    // above must come through unchanged.
    ui::Click(*v, 901); // CS
    EXPECT_EQ(Doc()->m_dRoughness, static_cast<double>(4.571e-5f));
    EXPECT_EQ(Doc()->m_nMaterial, 1);
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_ROUGHNESS), "4.571e-005");
    EXPECT_EQ(Doc()->m_dDiameter, static_cast<double>(0.0525f)); // the conduit stays
    EXPECT_EQ(Doc()->m_strConduitName, "2 in Sch 40");
    EXPECT_EQ(ui::CurrentRow(*v, CPipeView::IDC_PIPE_LIST), 3);

    ui::Click(*v, CPipeView::IDC_MATERIAL_USER1);
    EXPECT_EQ(Doc()->m_dRoughness, static_cast<double>(1e-4f));
    // Showing the calculator hides the pipes view, which is why it is shown again before the next
    // row is clicked.
    EXPECT_EQ(ui::Text(*ShowCalculator(), CFlowView::IDC_ROUGHNESS), "1.e-004");
    EXPECT_EQ(Doc()->m_dDiameter, static_cast<double>(0.0525f));

    // Choosing a conduit keeps the material.
    ui::ClickRow(*ShowPipes(), CPipeView::IDC_PIPE_LIST, 1);
    EXPECT_EQ(Doc()->m_dRoughness, static_cast<double>(1e-4f));
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_MATERIAL_USER1), 1);
}

TEST_F(PipeView, UnspecifiedGivesBackTheRoughnessTypedInTheCalculator) {
    CFlowView* calc = Calculator();
    ui::Type(*calc, CFlowView::IDC_ROUGHNESS, "2e-5");
    // The typed roughness reaches the document only when the field loses focus, so another field
    // is clicked before the document is read.
    ui::Click(*calc, CFlowView::IDC_LENGTH); // focus leaves: the value goes to the document
    EXPECT_EQ(Doc()->m_dRoughness, static_cast<double>(2e-5f));
    CPipeView* v = ShowPipes();
    ui::Click(*v, 902); // cast iron
    EXPECT_EQ(Doc()->m_dRoughness, static_cast<double>(2.541e-4f));
    // Cast iron has overwritten the document's roughness by now, so the typed 2e-5 must have been
    // kept apart for this button to bring it back.
    ui::Click(*v, CPipeView::IDC_MATERIAL_FIRST);
    EXPECT_EQ(Doc()->m_dRoughness, static_cast<double>(2e-5f));
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_ROUGHNESS), "2.e-005");
}

TEST_F(PipeView, AcceptedDuctReachesTheDocumentInMetres) {
    CPipeView* v = ShowPipes();
    ui::ClickRow(*v, CPipeView::IDC_PIPE_LIST, 2);
    // A pipe other than row 0 is chosen first, so the checks below can tell the remembered pipe
    // from the fallback to entry 0.
    AcceptDuctInMillimetres(v);
    EXPECT_EQ(FormatFieldNumber(Doc()->m_dDiameter), "6.66667e-002");
    // The hydraulic diameter is 4 A / P = 4 * 0.005 / 0.3 = 0.0666667 m, which for a duct equals 2
    // W H / (W + H).
    EXPECT_NEAR(Doc()->m_dDiameter, 2 * 0.1 * 0.05 / 0.15, 1e-8);
    EXPECT_NEAR(Doc()->m_dFlowArea, 0.005, 1e-9);
    // The name keeps the numbers in the unit of the dialog, here mm, while the diameter and area
    // beside it are in metres.
    EXPECT_EQ(Doc()->m_strConduitName, "Duct W,H = 100., 50.");
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_SELECTION), "Selection: Duct W,H = 100., 50.");
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_OTHER_CONDUITS), 1);
    EXPECT_EQ(ui::CurrentRow(*v, CPipeView::IDC_PIPE_LIST), -1); // no highlight
    EXPECT_EQ(Doc()->m_nPipe, 2);                                // still remembered
    EXPECT_EQ(g_bConduitDialog, 0);

    CFlowView* calc = ShowCalculator();
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_DIAMETER), "0.066667");
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CONDUIT), "Duct W,H = 100., 50.");

    // Back to a filled pipe: with nothing highlighted that is entry 0.
    v = ShowPipes();
    // The button goes by the highlighted row and not by the remembered pipe 2, so m_nPipe is
    // overwritten with 0.
    ui::Click(*v, CPipeView::IDC_FILLED_PIPE);
    EXPECT_EQ(Doc()->m_nPipe, 0);
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_strConduitName, "User defined full pipe");
    EXPECT_EQ(ui::CurrentRow(*v, CPipeView::IDC_PIPE_LIST), 0);
}

TEST_F(PipeView, ReopeningShowsTheAcceptedShapeAndClickingTheListLeavesIt) {
    CPipeView* v = ShowPipes();
    AcceptDuctInMillimetres(v);
    // 981 is checked already: clicking it again opens the dialog again.
    OtherConduits(v, [](CConduitDlg& dlg) {
        EXPECT_EQ(dlg.GetCheck(CConduitDlg::IDC_SHAPE_DUCT), 1);
        // OK saves the unit together with the sizes, so 100 and 50 come back as entered. The
        // annulus was never filled in and still reads 0.
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_UNITS), "mm");
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_DUCT_WIDTH), "100.");
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_DUCT_HEIGHT), "50.");
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_ANNULUS_OUTER), "0.");
        ui::Click(dlg, CConduitDlg::IDC_SHAPE_ANNULUS);
        ui::Type(dlg, CConduitDlg::IDC_ANNULUS_OUTER, "100");
        ui::Type(dlg, CConduitDlg::IDC_ANNULUS_INNER, "50");
        ui::Click(dlg, IDC_OK);
    });
    // The unit is still mm: 100 - 50 = 50 mm gives 0.05 m, and pi / 4 * (0.1^2 - 0.05^2) =
    // 0.0058905 m2. The name puts the inner diameter first, although the outer was typed first.
    EXPECT_NEAR(Doc()->m_dDiameter, 0.05, 1e-8);
    EXPECT_NEAR(Doc()->m_dFlowArea, 0.0058905, 1e-7);
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_SELECTION), "Selection: Annulus ID,OD = 50., 100.");

    // One click on a row both chooses the pipe and moves the check from Other Conduits back to the
    // filled pipe.
    ui::ClickRow(*v, CPipeView::IDC_PIPE_LIST, 1);
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_FILLED_PIPE), 1);
    EXPECT_EQ(Doc()->m_dDiameter, static_cast<double>(0.02664f));
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_strConduitName, "1 in Sch 40");
}

TEST_F(PipeView, CancelFallsBackToTheHighlightedPipe) {
    CPipeView* v = ShowPipes();
    ui::ClickRow(*v, CPipeView::IDC_PIPE_LIST, 3);
    OtherConduits(v, [](CConduitDlg& dlg) {
        // First opening: a duct the size of the pipe in use, in metres.
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_UNITS), "m");
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_DUCT_WIDTH), "5.25e-002");
        // The proposed height is nine tenths of the width: 0.9 * 0.0525 = 0.04725.
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_DUCT_HEIGHT), "4.725e-002");
        ui::Type(dlg, CConduitDlg::IDC_DUCT_WIDTH, "7");
        ui::Click(dlg, IDC_CANCEL);
    });
    // No shape was accepted, so Cancel returns to the filled pipe and to row 3. The typed 7 must
    // leave no trace in the document.
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_FILLED_PIPE), 1);
    EXPECT_EQ(v->GetCheck(CPipeView::IDC_OTHER_CONDUITS), 0);
    EXPECT_EQ(ui::CurrentRow(*v, CPipeView::IDC_PIPE_LIST), 3);
    EXPECT_EQ(Doc()->m_dDiameter, static_cast<double>(0.0525f));
    EXPECT_EQ(Doc()->m_strConduitName, "2 in Sch 40");
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(ui::Text(*v, CPipeView::IDC_SELECTION), "Selection: 2 in Sch 40");
    EXPECT_EQ(v->GetFocusId(), CPipeView::IDC_PIPE_LIST);
    EXPECT_EQ(g_bConduitDialog, 0);
}

TEST_F(PipeView, InformationShowsTheShownUnitWithoutClosing) {
    CPipeView* v = ShowPipes();
    OtherConduits(v, [](CConduitDlg& dlg) {
        ui::ChooseEntry(dlg, CConduitDlg::IDC_UNITS, 1);
        ui::Type(dlg, CConduitDlg::IDC_DUCT_WIDTH, "100");
        ui::Type(dlg, CConduitDlg::IDC_DUCT_HEIGHT, "50");
        // This opens a second modal dialog on top of the first. The click returns when the inner
        // one closes, and the outer one then carries on.
        ui::WithModal([&dlg] { ui::Click(dlg, CConduitDlg::IDC_INFORMATION); },
                      [](QDialog* d) {
                          auto* info = dynamic_cast<CConduitInfoDlg*>(d);
                          ASSERT_NE(info, nullptr);
                          EXPECT_EQ(info->windowTitle().toStdString(), "Conduit Information");
                          // 2 * 100 * 50 / 150 = 66.6667 mm, and the area is 100 * 50 = 5000 mm2.
                          // Both stay in the unit chosen in the outer dialog.
                          EXPECT_EQ(ui::Text(*info, CConduitInfoDlg::IDC_EQUIV_DIAMETER),
                                    "66.6667");
                          EXPECT_EQ(ui::Text(*info, CConduitInfoDlg::IDC_LENGTH_UNIT), "mm");
                          EXPECT_EQ(ui::Text(*info, CConduitInfoDlg::IDC_AREA), "5000.");
                          EXPECT_EQ(ui::Text(*info, CConduitInfoDlg::IDC_AREA_UNIT), "mm2");
                          EXPECT_EQ(ui::Text(*info, CConduitInfoDlg::IDC_DESCRIPTION),
                                    "Duct W,H = 100., 50.");
                          ui::Type(*info, CConduitInfoDlg::IDC_AREA, "oops"); // discarded by OK
                          ui::Click(*info, IDC_OK);
                      });
        EXPECT_TRUE(dlg.isVisible());
        // The text is still "100" as typed and not "100.", so showing the information has not
        // rewritten the field.
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_DUCT_WIDTH), "100");
        ui::Click(dlg, IDC_CANCEL);
    });
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_dDiameter, static_cast<double>(0.0254f));

    // Information remembers nothing: the next opening offers the pipe again.
    OtherConduits(v, [](CConduitDlg& dlg) {
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_UNITS), "m");
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_DUCT_WIDTH), "2.54e-002");
        ui::Click(dlg, IDC_CANCEL);
    });
}

TEST_F(PipeView, RefusalsKeepTheDialogOpen) {
    CPipeView* v = ShowPipes();
    OtherConduits(v, [this](CConduitDlg& dlg) {
        ui::Click(dlg, CConduitDlg::IDC_SHAPE_ANNULUS);
        ui::Type(dlg, CConduitDlg::IDC_ANNULUS_OUTER, "0.1");
        // Equal diameters leave no gap to flow through, so the annulus is refused.
        ui::Type(dlg, CConduitDlg::IDC_ANNULUS_INNER, "0.1");
        m_boxes.Expect(IDOK);
        ui::Click(dlg, IDC_OK);
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_EQ(m_boxes.Texts().back(), "Invalid annulus.");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(ui::Text(dlg, CConduitDlg::IDC_ANNULUS_INNER), "0.1"); // as typed

        ui::Type(dlg, CConduitDlg::IDC_ANNULUS_INNER, "0.05");
        // The bad text sits in a duct field while the annulus is chosen. OK is still refused, so
        // fields of the other shapes must hold numbers too.
        ui::Type(dlg, CConduitDlg::IDC_DUCT_HEIGHT, "abc");
        m_boxes.Expect(IDOK);
        ui::Click(dlg, IDC_OK);
        ASSERT_EQ(m_boxes.Texts().size(), 2u);
        EXPECT_EQ(m_boxes.Texts().back(), "Please enter a number.");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.GetFocusId(), CConduitDlg::IDC_DUCT_HEIGHT);

        ui::Type(dlg, CConduitDlg::IDC_DUCT_HEIGHT, "1");
        ui::Click(dlg, IDC_OK);
    });
    EXPECT_NEAR(Doc()->m_dDiameter, 0.05, 1e-8);
    EXPECT_NEAR(Doc()->m_dFlowArea, 0.0058905, 1e-7);
    // The duct height of 1 entered above only had to be readable; the result comes from the
    // annulus alone.
    EXPECT_EQ(Doc()->m_strConduitName, "Annulus ID,OD = 5.e-002, 0.1");
}

TEST_F(PipeView, TroughRefusalsComeInTheirOrder) {
    CPipeView* v = ShowPipes();
    OtherConduits(v, [this](CConduitDlg& dlg) {
        ui::Click(dlg, CConduitDlg::IDC_SHAPE_TROUGH);
        struct Step {
            const char *w, *h, *angle, *message;
        };
        // Each row picks out one check by its place in the order. The first has a bad angle and a
        // bad size and must report the angle. The third has zero width at 90 degrees and must get
        // its own message before the general size check. The trailing line break belongs to the
        // expected text.
        const Step steps[] = {
            {"0", "0", "0.5", "Trough angle limited from 1 to 90 deg."},
            {"0", "1", "91", "Trough angle limited from 1 to 90 deg."},
            {"0", "1", "90", "A zero-width ('V-')trough with 90 deg sides?\n"},
            {"0", "1", "45", "Invalid width or height."},
            {"1", "0", "45", "Invalid width or height."},
        };
        for (const Step& s : steps) {
            ui::Type(dlg, CConduitDlg::IDC_TROUGH_WIDTH, s.w);
            ui::Type(dlg, CConduitDlg::IDC_TROUGH_HEIGHT, s.h);
            ui::Type(dlg, CConduitDlg::IDC_TROUGH_ANGLE, s.angle);
            // One answer is queued for each refusal. The count of 5 after the dialog also shows
            // that no refusal went missing, which back() alone could not tell for the first two
            // rows, as they share a message.
            m_boxes.Expect(IDOK);
            ui::Click(dlg, IDC_OK);
            EXPECT_EQ(m_boxes.Texts().back(), s.message) << s.w << " " << s.h << " " << s.angle;
        }
        // Width 1 and 45 degrees remain from the last step. The area is 1 * 1 + 1 * 1 = 2 and the
        // wetted perimeter 1 + 2 * sqrt(2) = 3.82843, so 4 * 2 / 3.82843 = 2.08963.
        ui::Type(dlg, CConduitDlg::IDC_TROUGH_HEIGHT, "1");
        ui::Click(dlg, IDC_OK); // W = 1, H = 1 at 45 degrees
    });
    EXPECT_EQ(m_boxes.Texts().size(), 5u);
    EXPECT_NEAR(Doc()->m_dFlowArea, 2.0, 1e-6);
    EXPECT_NEAR(Doc()->m_dDiameter, 2.08963, 1e-5);
    EXPECT_EQ(Doc()->m_strConduitName, "Trough W,H,A = 1., 1., 45.");
}

TEST_F(PipeView, EditingTheDiameterAfterwardsAsksTheConduitQuestion) {
    AcceptDuctInMillimetres(ShowPipes());
    CFlowView* calc = ShowCalculator();

    // The question comes while the diameter is being typed, not when the field is left, so the
    // answer has to be queued before Type.
    m_boxes.Expect(IDNO);
    ui::Type(*calc, CFlowView::IDC_DIAMETER, "5");
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], kConduitQuestion);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_DIAMETER), "0.066667"); // put back
    EXPECT_NEAR(Doc()->m_dFlowArea, 0.005, 1e-9);

    m_boxes.Expect(IDYES);
    ui::Type(*calc, CFlowView::IDC_DIAMETER, "5");
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[1], kConduitQuestion);
    // Yes gives up the shape as a whole: the area and the conduit name go back to those of a full
    // pipe, and the calculation is out of date.
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_strConduitName, "User defined full pipe");
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CONDUIT), "User defined full pipe");
    EXPECT_EQ(ui::Text(*calc, 200), "Do Calculation");
}

TEST_F(PipeView, HelpTopics) {
    CPipeView* v = ShowPipes();
    ui::Click(*v, CPipeView::IDC_FILLED_PIPE);
    QTest::keyClick(v->GetDlgItem(CPipeView::IDC_PIPE_LIST), Qt::Key_F1);
    EXPECT_EQ(HelpContext(), 131174u);
    EXPECT_EQ(HelpTitle(), "Pipes");

    // Shift+F1 too opens the view's own topic (from another topic first).
    m_app->WinHelp(0, HELP_INDEX);
    EXPECT_EQ(HelpContext(), 0u);
    // Help has a window of its own, so the frame is made active again before the next key is sent
    // to the list.
    Frame()->activateWindow();
    QTest::keyClick(v->GetDlgItem(CPipeView::IDC_PIPE_LIST), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(HelpContext(), 131174u);

    OtherConduits(v, [this](CConduitDlg& dlg) {
        EXPECT_EQ(g_bConduitDialog, 1);
        QWidget* field = dlg.GetDlgItem(CConduitDlg::IDC_DUCT_WIDTH);
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(HelpContext(), 131176u);
        EXPECT_EQ(HelpTitle(), "Other Conduits");
        m_app->WinHelp(0, HELP_INDEX);
        QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(HelpContext(), 131176u);
        m_app->WinHelp(0, HELP_INDEX);
        ui::Click(dlg, CConduitDlg::IDC_HELPBUTTON);
        EXPECT_EQ(HelpContext(), 131176u);
        // The view's own F1 handler picks the dialog's topic while it runs.
        m_app->WinHelp(0, HELP_INDEX);
        // This command goes through the frame and not through the dialog's key handling, so it
        // tests the other route to the same topic.
        Frame()->RouteCommand(ID_HELP);
        EXPECT_EQ(HelpContext(), 131176u);
        ui::Click(dlg, IDC_CANCEL);
    });
    EXPECT_EQ(g_bConduitDialog, 0);
    // With the flag back at 0, the same command must open the topic of the pipes view again.
    Frame()->RouteCommand(ID_HELP);
    EXPECT_EQ(HelpContext(), 131174u);
    // The topics explain the formulas.
    const CHelpFile::Topic* topic = m_app->GetHelpWindow()->File().Find(131176);
    ASSERT_NE(topic, nullptr);
    EXPECT_NE(topic->html.find("D<sub>h</sub> = 4 A / P"), std::string::npos);
}

} // namespace
