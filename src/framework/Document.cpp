/*
 * Keeps a list of view pointers, each held at most once and not owned, and passes change notices
 * to them.
 */
#include "framework/Document.h"

#include "framework/DocObserver.h"

#include <algorithm>

void CDocument::AddView(CDocObserver* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CDocObserver* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateAllViews(CDocObserver* sender) {
    // A view may detach itself while refreshing: walk a copy.
    const std::vector<CDocObserver*> views = m_views;
    // The live list is searched before each call, because an earlier view's refresh may have
    // detached, or even destroyed, a later one.
    for (CDocObserver* v : views)
        if (v != sender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnDocUpdate(sender);
}
