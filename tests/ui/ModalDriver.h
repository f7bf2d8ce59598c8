#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs fn on the next modal window once it is up (fn should end it). A
// modal still open after fn, or none within a few seconds, fails the test
// and is cancelled, so that a test never hangs on a dialog.
inline void WhenModal(std::function<void(QWidget*)> fn) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn, ticks] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            timer->stop();
            fn(modal);
            if (QApplication::activeModalWidget() == modal) {
                ADD_FAILURE() << "the dialog was left open";
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
            }
            timer->deleteLater();
        } else if (--*ticks == 0) {
            ADD_FAILURE() << "no dialog came";
            timer->deleteLater();
        }
    });
    timer->start(10);
}
