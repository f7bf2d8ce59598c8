#pragma once
#include <QApplication>
#include <QCursor>

// The hourglass while an object of this class lives:
//
//     { CWaitCursor wait; long work... }
class CWaitCursor {
  public:
    CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
