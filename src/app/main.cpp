#include "app/PipeFlowApp.h"
#include "casefile/ui/QtFileNames.h"
#include "framework/widgets/QtMessageBox.h"
#include "install/SharedData.h"

#include <QApplication>

int main(int, char** argv) {
    // The program takes no arguments: the toolkit sees only the program name.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication qapp(argc, args);
    CQtMessageBox box;
    CMessageBoxService::Install(&box);
    CQtFileNames files;
    CFileNameService::Install(&files);
    int rc = 0;
    {
        CPipeFlowApp app;
        // A first start anywhere gets the shipped settings and fluids.
        app.m_strSeedFolder = CSharedData::DataFolderFor(CWinApp::ExecutablePath());
        if (app.InitInstance())
            rc = app.Run();
    }
    CFileNameService::Install(nullptr);
    CMessageBoxService::Install(nullptr);
    return rc;
}
