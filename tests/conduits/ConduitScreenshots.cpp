// Renders the pipes view, the Other Conduits dialog and the K-factor
// calculator of the running program into PNG files for the manual:
//     dravik_conduit_screenshots SETTINGS-FILE OUTPUT-FOLDER
// (run with QT_QPA_PLATFORM=offscreen where there is no display).
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "conduits/ConduitDlg.h"
#include "fittings/KFactorDlg.h"
#include "framework/widgets/QtMessageBox.h"
#include "resources/CommandIds.h"
#include "views/PipeView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// Runs fn on the next modal dialog, once it is on the screen.
void OnNextModal(std::function<void(QDialog*)> fn) {
    // The dialog already open is noted, so a call made from inside one dialog waits for a
    // different one to appear instead of firing on the one that is up.
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, before, fn] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before)
            return;
        // Stopping comes first because processEvents can deliver another tick, which would run fn
        // a second time on the same dialog. deleteLater keeps the timer alive while its own signal
        // is still being handled.
        timer->stop();
        timer->deleteLater();
        QApplication::processEvents();
        fn(qobject_cast<QDialog*>(w));
    });
    // Nothing has run yet when this returns. The ticks arrive only while events are processed, so
    // the caller goes on to open the dialog.
    timer->start();
}

void SetText(CDialogBase& w, int id, const char* text) {
    if (QLineEdit* e = w.GetEdit(id)) {
        e->setText(QString::fromUtf8(text));
        // QLineEdit::setText clears the modified flag, so it is set afterwards to make the text
        // count as typed by the user.
        e->setModified(true);
    }
}

// Pending layout and paint events are handled before the grab, so the picture shows the values
// just set. The result tells whether the PNG was written.
bool Save(QWidget* w, const std::filesystem::path& file) {
    QApplication::processEvents();
    const bool ok = w->grab().save(QString::fromStdString(file.string()));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.string().c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SETTINGS-FILE OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    // Both paths are made absolute before the working folder changes below, since a relative
    // argument would otherwise be looked up in the new folder.
    const std::filesystem::path ini = std::filesystem::absolute(argv[1]);
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / "dravik-conduit-screenshots";
    std::filesystem::create_directories(work);
    std::filesystem::copy_file(ini, work / "DRAVIK.INI",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(work);

    // Qt picks its platform when QApplication is constructed, so this has to come earlier. A value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A count of 1 shows Qt only the program name and not the two path arguments. QApplication
    // keeps a reference to this variable, so it must live as long as qapp.
    int qargc = 1;
    QApplication qapp(qargc, argv);
    CQtMessageBox box;
    CMessageBoxService::Install(&box);
    bool ok = true;
    {
        // The inner block ends the application while the message box and qapp still exist; only
        // then is the message box uninstalled.
        CPipeFlowApp app(false);
        if (!app.InitInstance())
            return 1;
        CMainFrame* frame = app.GetMainFrame();

        // The pipes view with "2 in Sch 40" in carbon steel.
        frame->RouteCommand(ID_VIEW_PIPES);
        auto* pipes = dynamic_cast<CPipeView*>(frame->GetActiveView());
        if (!pipes)
            return 1;
        for (int i = 0; i < pipes->GetCount(CPipeView::IDC_PIPE_LIST); ++i)
            if (pipes->GetItemText(CPipeView::IDC_PIPE_LIST, i) == "2 in Sch 40") {
                pipes->SetCurSel(CPipeView::IDC_PIPE_LIST, i);
                pipes->ApplySelection();
            }
        pipes->CheckRadioButton(900, 907, 901);
        pipes->ApplySelection();
        ok &= Save(frame, out / "pipes.png");

        // Other Conduits: a partly filled round pipe accepted in millimetres,
        // then the dialog opened again, as it remembers the shape.
        OnNextModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CConduitDlg*>(d);
            dlg->CheckRadioButton(1011, 1014, 1013);
            dlg->SetCurSel(CConduitDlg::IDC_UNITS, 1);
            // Both lengths are in the unit chosen above: 120 of 300 mm is 0.4 of the diameter, so
            // the pipe is less than half full.
            SetText(*dlg, CConduitDlg::IDC_ROUND_DIAMETER, "300");
            SetText(*dlg, CConduitDlg::IDC_FILLED_HEIGHT, "120");
            dlg->ClickButton(IDC_OK);
        });
        // The handler is armed before the click, because it has to act while the modal dialog is
        // open.
        pipes->ClickButton(CPipeView::IDC_OTHER_CONDUITS);
        OnNextModal([&](QDialog* d) {
            ok &= Save(d, out / "conduits.png");
            d->done(IDCANCEL);
        });
        pipes->ClickButton(CPipeView::IDC_OTHER_CONDUITS);

        // The K-factor calculator with a few fittings counted.
        frame->RouteCommand(ID_VIEW_CALCULATOR);
        OnNextModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CKFactorDlg*>(d);
            // The number added to IDC_FITTING_COUNT selects which fitting's count field is filled.
            SetText(*dlg, CKFactorDlg::IDC_FITTING_COUNT + 0, "4");
            SetText(*dlg, CKFactorDlg::IDC_FITTING_COUNT + 4, "2");
            SetText(*dlg, CKFactorDlg::IDC_FITTING_COUNT + 6, "2");
            SetText(*dlg, CKFactorDlg::IDC_EXIT_DIA, "0.1");
            SetText(*dlg, CKFactorDlg::IDC_CV, "120");
            CKFactorDlg::s_bRecalc = 1;
            dlg->ClickButton(CKFactorDlg::IDC_TOTAL);
            ok &= Save(dlg, out / "kfactor.png");
            dlg->done(IDCANCEL);
        });
        frame->RouteCommand(ID_KFACTOR);
    }
    CMessageBoxService::Install(nullptr);
    return ok ? 0 : 1;
}
