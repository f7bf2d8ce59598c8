#pragma once
#include "framework/widgets/CmdTarget.h"

#include <QColor>
#include <memory>
#include <string>

class QWidget;

class CDocument;
class CFrameWnd;
class CHelpWindow;

// The application object: the last stop of the command route, the owner of
// the main window and the document, the help file and the dialog colours.
// One exists at a time (CWinApp::Get()). Derived classes implement
// InitInstance; Run enters the event loop and ExitInstance tears down: the
// frame with its views first, then the document.
class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    static CWinApp* Get();
    // The window a dialog opened without a parent belongs to: the modal
    // dialog on top, else the main window (nullptr without either).
    static QWidget* DialogOwner();

    virtual bool InitInstance() = 0;
    // Destroys the main window (views first), then the document. Idempotent.
    virtual int ExitInstance();
    // The event loop, then ExitInstance.
    int Run();

    CFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
    CDocument* GetDocument() const { return m_pDocument.get(); }

    // The help engine: nCmd HELP_CONTEXT (dwData = context number),
    // HELP_INDEX (contents) or HELP_HELPONHELP, on m_strHelpFilePath.
    void WinHelp(unsigned long dwData, unsigned nCmd = 1);
    CHelpWindow* GetHelpWindow() const { return m_pHelp.get(); }
    std::string m_strHelpFilePath; // UTF-8 path; empty: no help file

    // Background and text colour of every dialog and message box, with
    // white edits and lists.
    static void SetDialogBkColor(QColor back = QColor(192, 192, 192), QColor text = Qt::black);

    // Absolute path of the running executable (its real file, links resolved).
    static std::string ExecutablePath();

    // The main window asked to close: hide it and leave the event loop.
    virtual void OnMainWindowClosed();
    // Asked before the main window closes; false keeps it open. Default: true.
    virtual bool SaveAllModified() { return true; }

  protected:
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pMainWnd;

  private:
    std::unique_ptr<CHelpWindow> m_pHelp;
};
