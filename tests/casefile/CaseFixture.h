#pragma once
// The whole program on the shipped settings and fluids database, in a fresh
// folder, with the views driven by real events.
#include "conduits/ConduitDlg.h"
#include "support/AppFixture.h"
#include "support/DialogDriver.h"
#include "views/FlowView.h"
#include "views/FluidsView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CCaseFixture : public CAppFixture {
  protected:
    // The shipped settings file (writable) and database in the test folder.
    void CopyShippedData() {
        namespace fs = std::filesystem;
        ASSERT_FALSE(BinaryDir().empty());
        fs::copy_file(BinaryDir() + "/data/DVFLUDB0.DAT", m_dir.File("DVFLUDB0.DAT"));
        fs::copy_file(SourceDir() + "/data/DRAVIK.INI", m_dir.File("DRAVIK.INI"));
        fs::permissions(m_dir.File("DRAVIK.INI"), fs::perms::owner_write, fs::perm_options::add);
    }

    // Exit from the File menu, then a new run in the same folder, with the
    // program-wide state a new process starts with.
    void RestartFresh() {
        ChooseMenuItem("&File", ID_APP_EXIT);
        Stop();
        CConduitShape::ResetRemembered();
        g_bConduitDialog = 0;
        Start();
    }

    // The cells of one line of a CSV table (quotes removed, line end dropped).
    static std::vector<std::string> Cells(const std::string& line) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                cells.push_back(cell), cell.clear();
            else if (c != '\r')
                cell += c;
        }
        cells.push_back(cell);
        return cells;
    }

    static void ClickRadio(CFormView* v, int id) {
        QAbstractButton* b = v->GetButton(id);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Types a value into a field and leaves it with Tab.
    static void Type(CFormView* v, int id, const char* text) { ui::TypeAndLeave(*v, id, text); }

    CFlowView* ShowCalculator() {
        ChooseBarCommand(ID_VIEW_CALCULATOR);
        return dynamic_cast<CFlowView*>(Shown());
    }
    CPipeView* ShowPipes() {
        ChooseBarCommand(ID_VIEW_PIPES);
        return dynamic_cast<CPipeView*>(Shown());
    }
    CFluidsView* ShowFluids() {
        ChooseBarCommand(ID_VIEW_FLUIDS);
        return dynamic_cast<CFluidsView*>(Shown());
    }

    // Highlights a fluid by its list text in the fluids view.
    void PickFluid(const std::string& text) {
        CFluidsView* v = ShowFluids();
        ASSERT_NE(v, nullptr);
        auto* list = qobject_cast<QListWidget*>(v->GetDlgItem(1010));
        const int row = Row(list, text);
        ASSERT_GT(row, 0) << text;
        ClickRow(list, row);
    }
    // Clicks a catalogue pipe in the pipes view.
    void PickPipe(const std::string& name) {
        CPipeView* v = ShowPipes();
        ASSERT_NE(v, nullptr);
        auto* list = qobject_cast<QListWidget*>(v->GetDlgItem(CPipeView::IDC_PIPE_LIST));
        const int row = Row(list, name);
        ASSERT_GT(row, 0) << name;
        ClickRow(list, row);
    }
    // Accepts a duct of w x h millimetres in Other Conduits.
    void AcceptDuctMillimetres(const char* w, const char* h) {
        CPipeView* v = ShowPipes();
        ASSERT_NE(v, nullptr);
        ui::WithModal([v] { ui::Click(*v, CPipeView::IDC_OTHER_CONDUITS); },
                      [w, h](QDialog* d) {
                          auto* dlg = dynamic_cast<CConduitDlg*>(d);
                          ASSERT_NE(dlg, nullptr);
                          ui::ChooseEntry(*dlg, CConduitDlg::IDC_UNITS, 1);
                          ui::Type(*dlg, CConduitDlg::IDC_DUCT_WIDTH, w);
                          ui::Type(*dlg, CConduitDlg::IDC_DUCT_HEIGHT, h);
                          ui::Click(*dlg, IDC_OK);
                      });
    }
    // Presses Calculate in the calculator.
    void Calculate() {
        CFlowView* calc = ShowCalculator();
        ASSERT_NE(calc, nullptr);
        QTest::mouseClick(calc->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
    }
    // Water through 2 in Sch 40 carbon steel, 5000 Pa given, calculated
    // without a message; the temperature (when given) typed first.
    void WaterCase(const char* temperature = nullptr) {
        PickFluid("Water{l}");
        PickPipe("2 in Sch 40");
        ClickRadio(Shown(), CPipeView::IDC_MATERIAL_FIRST + 1);
        CFlowView* calc = ShowCalculator();
        ASSERT_NE(calc, nullptr);
        if (temperature)
            Type(calc, CFlowView::IDC_TEMPERATURE, temperature);
        ClickRadio(calc, CFlowView::IDC_MODE_PRESSUREDROP);
        Type(calc, CFlowView::IDC_PRESSUREDROP, "5000");
        Calculate();
        ASSERT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    }
};
