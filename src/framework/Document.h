#pragma once
#include <vector>

class CDocObserver;

// Base of a document that tells the views attached to it when to refresh.
class CDocument {
  public:
    virtual ~CDocument() = default;

    void AddView(CDocObserver* view);
    void RemoveView(CDocObserver* view);
    // Each attached view but sender refreshes at once, in the order attached.
    void UpdateAllViews(CDocObserver* sender = nullptr);
    std::size_t ViewCount() const { return m_views.size(); }

  private:
    std::vector<CDocObserver*> m_views;
};
