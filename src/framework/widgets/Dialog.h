#pragma once
#include "framework/widgets/DialogBase.h"

#include <QDialog>

// A modal dialog built from a numbered dialog template (controls,
// notifications and data exchange as in CDialogBase):
//
//     class CAboutDlg : public CDialog {
//       public:
//         CAboutDlg() : CDialog(100) {}
//         void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 1014, m_strVersion); }
//         std::string m_strVersion;
//     };
//     CAboutDlg dlg; dlg.m_strVersion = ...; if (dlg.DoModal() == IDOK) ...
//
// DoModal builds the controls, runs OnInitDialog (default: fields into the
// controls) and waits. Button 1 runs OnOK (fields read back; a refusal
// keeps the dialog open), button 2 and Escape run OnCancel, unless the
// dialog maps its own Clicked handler for them. DoModal returns the value
// given to EndDialog: 1 (IDOK) or 2 (IDCANCEL).
// F1 asks the main window's route for help (ID_HELP), so the view that
// opened the dialog chooses the topic; a dialog with a topic of its own
// calls UseOwnHelpTopic instead.
class CDialog : public QDialog, public CDialogBase {
  public:
    explicit CDialog(int nTemplate, QWidget* pParent = nullptr);
    ~CDialog() override;

    int DoModal();
    void EndDialog(int nResult);

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

  protected:
    // For a dialog with a help topic of its own (kHelpResourceBase + its
    // template number), called from its constructor: F1, Shift+F1 and the
    // button nHelpButton then open that topic, whichever view opened it.
    void UseOwnHelpTopic(int nHelpButton);

    void reject() override; // the window's close box
    void OnEscapeKey() override { OnCancel(); }
    void OnHelpKey() override;
    void keyPressEvent(QKeyEvent* e) override; // Shift+F1 with a topic of its own

  private:
    void ShowOwnHelpTopic() const;

    bool m_bCreated = false;
    bool m_bOwnHelp = false;
};
