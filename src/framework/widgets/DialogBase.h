#pragma once
#include "framework/widgets/CmdTarget.h"

#include <QPointer>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataExchange;
class CDialogTemplate;
class CControlEvents;
class QWidget;
class QLineEdit;
class QAbstractButton;

// What form views (CFormView) and modal dialogs (CDialog) share: controls
// built from a numbered dialog template and addressed by number, the
// notification map, data exchange and the small control helpers.
//
// Binding control notifications, in the constructor of a derived class:
//
//     MapNotify(200, CDialogBase::Clicked, &CFlowView::OnCalculate);
//     MapNotify(202, CDialogBase::Change, &CFlowView::OnChangeEdit);
//     MapNotify(202, CDialogBase::KillFocus, &CFlowView::OnKillFocusEdit);
//
// Change and Update come from the user's own editing (typing, paste, undo
// through the edit); a program that sets a text with SetDlgItemText or the
// data exchange does not cause them, nor does SetCurSel cause SelChange.
// Update is sent just before Change. KillFocus is not sent when a menu opens.
//
// Data exchange: override DoDataExchange and call the DDX_/DDV_ helpers of
// DataExchange.h; UpdateData(true) reads the controls into the fields,
// UpdateData(false) writes the fields into the controls.
//
// Enter in any control presses the push button that has the focus, else the
// template's default push button (kind DefPushButton), as on a dialog.
class CDialogBase : public CCmdTarget {
  public:
    enum Notify { Change, Update, KillFocus, SetFocus, Clicked, SelChange, DblClk };

    explicit CDialogBase(int nTemplate);
    ~CDialogBase() override;
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    int GetTemplateId() const { return m_nTemplate; }
    const CDialogTemplate* Template() const { return m_pTemplate; }

    // Data exchange between controls and fields; false when a field was refused.
    bool UpdateData(bool bSaveAndValidate = true);
    virtual void DoDataExchange(CDataExchange& dx);

    // Controls by number (nullptr when the template has no such control).
    QWidget* GetDlgItem(int id) const;
    QLineEdit* GetEdit(int id) const; // edits and the edit part of a DropDown
    QAbstractButton* GetButton(int id) const;
    int GetDlgCtrlIdOf(const QWidget* w) const; // 0 when not one of ours

    // Texts (UTF-8). Setting a text does not notify.
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);

    void EnableControl(int id, bool bEnable = true);
    bool IsControlEnabled(int id) const;
    void ShowControl(int id, bool bShow = true);

    // List boxes and drop-down lists. None of these notifies.
    void ResetContent(int id);
    int AddString(int id, const std::string& text);
    int GetCount(int id) const;
    int GetCurSel(int id) const; // -1: none
    void SetCurSel(int id, int index);
    std::string GetItemText(int id, int index) const;

    // Buttons. CheckRadioButton checks checkId and clears the others of first..last.
    int GetCheck(int id) const;
    void SetCheck(int id, int nCheck);
    void CheckRadioButton(int first, int last, int checkId);
    int GetCheckedRadioButton(int first, int last) const; // 0: none
    // The radio buttons of the group that starts at nFirstID, in order.
    std::vector<int> RadioGroup(int nFirstID) const;
    // Non-zero while the button is held down, including the moment the
    // mouse press that will click it is taking the focus from another control.
    int GetButtonState(int id) const;
    // Sends the button's Clicked notification as if the user had clicked it.
    void ClickButton(int id);

    // The control with the keyboard focus in this window (or the one that
    // had it last, while a menu is open); 0 when none.
    int GetFocusId() const;
    // Focus to a control; an edit gets all its text selected.
    void GotoDlgCtrl(int id);
    // The edit reports a change by the user since its text was last set.
    bool IsModified(int id) const;

  protected:
    void MapNotify(int id, Notify code, std::function<void()> handler);
    template <class T> void MapNotify(int id, Notify code, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        MapNotify(id, code, [self, fn] { (self->*fn)(); });
    }
    bool HasNotifyHandler(int id, Notify code) const;

    // Builds the template's controls as children of host (called once by
    // CFormView::Create and CDialog::DoModal). Returns the client size in pixels.
    QSize CreateControls(QWidget* host);
    QWidget* Host() const { return m_pHost; }

    // Enter was pressed: presses the focused push button or the default one.
    virtual void OnEnterKey();
    // Escape was pressed (a dialog cancels; a form does nothing).
    virtual void OnEscapeKey() {}
    // F1 was pressed inside this window while no accelerator took it.
    virtual void OnHelpKey() {}

  private:
    friend class CControlEvents;
    struct Control {
        int nID;
        int nKind;
        QPointer<QWidget> pWidget;
        int nRadioGroup; // radio buttons: index of their group, else -1
    };

    void Dispatch(int id, Notify code);
    const Control* FindControl(int id) const;
    void OnFocusIn(int id);
    void OnFocusOut(int id, QWidget* newFocus, bool bByMouse);

    int m_nTemplate;
    const CDialogTemplate* m_pTemplate;
    QWidget* m_pHost = nullptr;
    std::vector<Control> m_controls;
    std::map<std::pair<int, int>, std::function<void()>> m_notify;
    std::unique_ptr<CControlEvents> m_pEvents;
    int m_nLastFocus = 0;
    int m_nSilent = 0;                // >0 while the program itself changes controls
    QPointer<QWidget> m_pFocusTarget; // where the focus goes during a KillFocus
    bool m_bMouseFocus = false;
    int m_nDefaultButton = 0;
};
