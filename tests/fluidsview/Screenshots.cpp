// Renders the fluids view and the fluids database editor as the program
// draws them, on the shipped database and settings, for the documentation:
//
//     fluidsview_screenshots SOURCE_DIR BINARY_DIR OUTPUT_DIR
//
// writes OUTPUT_DIR/fluids.png and OUTPUT_DIR/editor.png.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "framework/MessageBoxService.h"
#include "framework/widgets/FormView.h"
#include "resources/CommandIds.h"
#include "views/NewFluDlg.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// No box is expected; one that shows is printed and answered.
class CPrintingMessageBox : public CMessageBoxService {
  public:
    // Answers at once instead of waiting for a click. The low four bits of style hold the button
    // set: a Yes/No question gets No, and every other box gets OK.
    int Show(const std::string& text, unsigned style) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return (style & 0x0F) == MB_YESNO ? IDNO : IDOK;
    }
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR BINARY_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // The platform plugin is chosen when QApplication is constructed, so this must come first. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Resolved before the working directory changes below; a relative argument would otherwise
    // point into the work folder.
    const fs::path src = fs::absolute(argv[1]), bin = fs::absolute(argv[2]),
                   out = fs::absolute(argv[3]);
    const fs::path work = fs::temp_directory_path() / "Dravik";
    // Leftovers of an earlier run must go, because copy_file without options throws when the
    // target exists.
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(bin / "data" / "DVFLUDB0.DAT", work / "DVFLUDB0.DAT");
    fs::copy_file(src / "data" / "DRAVIK.INI", work / "DRAVIK.INI");
    fs::permissions(work / "DRAVIK.INI", fs::perms::owner_write, fs::perm_options::add);
    fs::current_path(work);

    // QApplication keeps references to these, so they must outlive it. The three directory
    // arguments are not passed on to it.
    int qargc = 1;
    char* qargv[] = {argv[0], nullptr};
    QApplication qapp(qargc, qargv);
    CPrintingMessageBox box;
    CMessageBoxService::Install(&box);
    bool ok = false;
    {
        CPipeFlowApp app(false);
        if (!app.InitInstance())
            return 1;
        CMainFrame* frame = app.GetMainFrame();
        frame->RouteCommand(ID_VIEW_FLUIDS);
        CFormView* view = frame->GetActiveView();
        auto* list = view ? qobject_cast<QListWidget*>(view->GetDlgItem(1010)) : nullptr;
        if (list) {
            // Pick water, as a user would before going back to the calculator.
            const auto found = list->findItems(QStringLiteral("Water{l}"), Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentItem(found.front());
            QApplication::processEvents();
            ok = frame->grab().save(QString::fromStdString((out / "fluids.png").string()));

            // Queued before the command below, which stays inside the modal editor's own event
            // loop until the dialog closes; that loop is what fires the timer.
            QTimer::singleShot(50, [&] {
                if (auto* dlg = dynamic_cast<CNewFluDlg*>(QApplication::activeModalWidget())) {
                    QApplication::processEvents();
                    // The save stands left of && so that editor.png is attempted even after
                    // fluids.png failed, while the earlier failure still counts.
                    ok = dlg->grab().save(QString::fromStdString((out / "editor.png").string())) &&
                         ok;
                    // Ends the modal loop, letting RouteCommand return.
                    dlg->done(IDCANCEL);
                } else {
                    ok = false;
                }
            });
            frame->RouteCommand(ID_FLUIDS_EDITOR);
        }
    }
    CMessageBoxService::Install(nullptr);
    // Step out of the work folder first, since some systems refuse to delete the current
    // directory.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(work);
    std::fprintf(stderr, ok ? "written to %s\n" : "failed (%s)\n", out.string().c_str());
    return ok ? 0 : 1;
}
