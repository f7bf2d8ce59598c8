/*
 * Looks up handlers by command number in two separate maps, one for running commands and one for
 * updating menu items; false tells the caller that this target has no entry.
 */
#include "framework/widgets/CmdTarget.h"

bool CCmdTarget::OnCmdMsg(int nID) {
    auto it = m_commands.find(nID);
    if (it == m_commands.end())
        return false;
    // A copy: the handler may rebuild the map (or destroy nothing it needs).
    auto handler = it->second;
    handler();
    return true;
}

bool CCmdTarget::OnUpdateCmdMsg(CCmdUI& ui) {
    auto it = m_updates.find(ui.m_nID);
    if (it == m_updates.end())
        return false;
    it->second(ui);
    return true;
}

bool CCmdTarget::HasCommandHandler(int nID) const {
    return m_commands.count(nID) != 0;
}

void CCmdTarget::MapCommand(int nID, std::function<void()> handler) {
    // Mapping the same number again replaces the earlier handler.
    m_commands[nID] = std::move(handler);
}

void CCmdTarget::MapUpdateUI(int nID, std::function<void(CCmdUI&)> handler) {
    m_updates[nID] = std::move(handler);
}
