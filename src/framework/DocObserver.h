#pragma once

// Anything that shows a document and must refresh when it changes.
class CDocObserver {
  public:
    virtual ~CDocObserver() = default;
    // sender is the observer that caused the change (nullptr: none).
    virtual void OnDocUpdate(CDocObserver* sender) = 0;
};
