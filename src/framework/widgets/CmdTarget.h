#pragma once
#include "framework/widgets/CmdUI.h"

#include <functional>
#include <map>

// Anything that takes commands: views, dialogs, the frame, the application.
// Its message map is filled in the constructor:
//
//     CMyView::CMyView() : CFormView(102) {
//         MapCommand(ID_EDIT_COPY, &CMyView::OnEditCopy);
//         MapUpdateUI(ID_EDIT_COPY, &CMyView::OnUpdateEditCopy);
//     }
//
// The frame routes a command to the shown view, then to itself, then to the
// application (CFrameWnd::RouteCommand); the first target with a handler
// takes it.
class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of nID; false when this target has none.
    virtual bool OnCmdMsg(int nID);
    // Runs the update handler of nID on ui; false when there is none.
    virtual bool OnUpdateCmdMsg(CCmdUI& ui);
    // True when this target has a command handler for nID.
    virtual bool HasCommandHandler(int nID) const;

  protected:
    void MapCommand(int nID, std::function<void()> handler);
    void MapUpdateUI(int nID, std::function<void(CCmdUI&)> handler);

    template <class T> void MapCommand(int nID, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        MapCommand(nID, [self, fn] { (self->*fn)(); });
    }
    template <class T> void MapUpdateUI(int nID, void (T::*fn)(CCmdUI&)) {
        T* self = static_cast<T*>(this);
        MapUpdateUI(nID, [self, fn](CCmdUI& ui) { (self->*fn)(ui); });
    }

  private:
    std::map<int, std::function<void()>> m_commands;
    std::map<int, std::function<void(CCmdUI&)>> m_updates;
};
