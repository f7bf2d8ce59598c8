#pragma once

// The state of one menu item while its drop-down opens. An update handler
// (CCmdTarget::MapUpdateUI) receives it and may grey the item or set its
// check mark:
//
//     MapUpdateUI(ID_OPTIONS_TESTSTATE, [](CCmdUI& ui) { ui.SetCheck(g_bVaporTest != 0); });
//
// An item whose command no handler on the route takes, and that has no
// update handler either, is greyed by the frame.
class CCmdUI {
  public:
    explicit CCmdUI(int nID) : m_nID(nID) {}

    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }

    int m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
};
