#pragma once
// Drives modal windows from a test. A modal dialog blocks in its own event
// loop, so the test cannot simply go on after the call that opens it: a
// timer polls for the window and runs the test's code on it from inside
// that loop. A window left open by that code fails the test and is
// cancelled, and a window that never comes fails it too, so that a test
// never hangs on a dialog.
#include "framework/MessageBoxService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ui {

namespace detail {

// How often the timer looks for the window.
constexpr int kModalPollMs = 5;

// Arms a timer that waits for a modal window that was not already up when
// it was armed and that accept() takes, then works it with fn. nTimeoutMs
// limits the wait (0: until the caller stops the timer), by the clock, since
// the timer's ticks come late while the test sleeps in QTest::qWait. A
// timer that gave up or did its work deletes itself later. *ran tells
// whether fn ran.
inline QPointer<QTimer> WatchForModal(std::function<bool(QWidget*)> accept,
                                      std::function<void(QWidget*)> fn, std::shared_ptr<bool> ran,
                                      int nTimeoutMs) {
    QWidget* before = QApplication::activeModalWidget();
    const QDeadlineTimer deadline(nTimeoutMs > 0 ? qint64(nTimeoutMs) : qint64(-1));
    QPointer<QTimer> timer = new QTimer;
    timer->setInterval(kModalPollMs);
    QTimer* t = timer.data();
    QObject::connect(t, &QTimer::timeout, t, [t, before, accept, fn, ran, deadline] {
        QPointer<QWidget> w = QApplication::activeModalWidget();
        if (!w || w == before || !w->isVisible() || !accept(w)) {
            if (deadline.hasExpired()) {
                t->stop();
                t->deleteLater();
                ADD_FAILURE() << "no dialog came";
            }
            return;
        }
        t->stop();
        *ran = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        fn(w);
        // The window lives until its loop ends, which needs this slot to
        // return; the guard only covers one that deletes itself on close.
        if (w && w->isVisible() && QApplication::activeModalWidget() == w) {
            ADD_FAILURE() << "the dialog was left open: " << w->windowTitle().toStdString();
            if (auto* d = qobject_cast<QDialog*>(w.data()))
                d->done(IDCANCEL);
            else
                w->close();
        }
        t->deleteLater();
    });
    timer->start();
    return timer;
}

// Runs open(), which shows a modal window and blocks in it, with the watch
// armed; fails the test if the window never came.
inline void RunWithWatch(const std::function<void()>& open, std::function<bool(QWidget*)> accept,
                         std::function<void(QWidget*)> fn) {
    auto ran = std::make_shared<bool>(false);
    QPointer<QTimer> timer = WatchForModal(std::move(accept), std::move(fn), ran, 0);
    open();
    if (timer)
        delete timer.data();
    if (!*ran)
        ADD_FAILURE() << "the expected dialog did not open";
}

} // namespace detail

// Runs fn on the next modal window once it is up (fn should end it); for
// a test that then makes the call which opens the window itself. None
// within five seconds fails the test.
inline void WhenModal(std::function<void(QWidget*)> fn) {
    detail::WatchForModal([](QWidget*) { return true; }, std::move(fn),
                          std::make_shared<bool>(false), 5000);
}

// Runs open(), which shows a modal dialog and blocks in it, and works that
// dialog with fn once it is on the screen. fn is expected to close it. The
// dialog is the next modal window, also one opened from inside another.
inline void WithModal(const std::function<void()>& open, std::function<void(QDialog*)> fn) {
    detail::RunWithWatch(
        open, [](QWidget*) { return true; },
        [fn = std::move(fn)](QWidget* w) { fn(qobject_cast<QDialog*>(w)); });
}

// As WithModal, for the first modal window that is a Dlg; others are left
// alone.
template <class Dlg>
void RunModal(const std::function<void()>& action, const std::function<void(Dlg&)>& fn) {
    detail::RunWithWatch(
        action, [](QWidget* w) { return dynamic_cast<Dlg*>(w) != nullptr; },
        [fn](QWidget* w) { fn(*dynamic_cast<Dlg*>(w)); });
}

} // namespace ui
