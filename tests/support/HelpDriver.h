#pragma once
// Drives the help window as the window system does: key presses and mouse
// clicks go to its native window, where a modal dialog's block would stop
// them (events sent to a widget directly would slip past that block).
#include "framework/widgets/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

namespace help {

inline QTextBrowser* Browser(CHelpWindow& h) {
    return h.findChild<QTextBrowser*>();
}

// A key pressed in the help window.
inline void Key(CHelpWindow& h, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(h.windowHandle(), nullptr);
    QTest::keyClick(h.windowHandle(), key, mods);
}

// A left click at a point of a widget of the help window.
inline void Click(CHelpWindow& h, QWidget* w, QPoint at) {
    ASSERT_NE(h.windowHandle(), nullptr);
    QTest::mouseClick(h.windowHandle(), Qt::LeftButton, {}, w->mapTo(&h, at));
}

// A click on the button labelled text ("&Contents", "&Back").
inline void ClickButton(CHelpWindow& h, const char* text) {
    for (QPushButton* b : h.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(text)) {
            Click(h, b, b->rect().center());
            return;
        }
    ADD_FAILURE() << "no button " << text;
}

// The target of a link of the page shown whose text is in sight, and the
// point of that text in the browser's viewport; empty when none is.
inline std::string LinkInSight(CHelpWindow& h, QPoint* at) {
    QTextBrowser* b = Browser(h);
    for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor())
                continue;
            QTextCursor c(b->document());
            c.setPosition(f.position() + 1);
            const QRect r = b->cursorRect(c);
            if (b->viewport()->rect().contains(r)) {
                *at = r.center() + QPoint(2, 0);
                return f.charFormat().anchorHref().toStdString();
            }
        }
    return std::string();
}

// With help just opened on topic from the open dialog dlg: scroll it,
// follow its last link, come back, go to the contents and close it with
// closeKey; all the while dlg stays the modal window.
inline void UseWhileModal(CHelpWindow& h, QDialog& dlg, unsigned long topic, Qt::Key closeKey,
                          Qt::KeyboardModifiers closeMods) {
    ASSERT_TRUE(h.isVisible());
    ASSERT_EQ(h.CurrentContext(), topic);
    h.resize(420, 200); // less than a page, so that there is something to scroll
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
    QScrollBar* bar = Browser(h)->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);

    Key(h, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0) << "Page Down scrolls the topic";
    Key(h, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum()) << "End reaches its end";

    // Back up a page at a time to a link in sight.
    QPoint at;
    std::string href = LinkInSight(h, &at);
    for (int page = 0; href.empty() && page < 20; ++page) {
        Key(h, Qt::Key_PageUp);
        href = LinkInSight(h, &at);
    }
    ASSERT_EQ(href.rfind("topic:", 0), 0u) << href;
    const unsigned long target = std::stoul(href.substr(6));
    ASSERT_NE(target, topic);
    Click(h, Browser(h)->viewport(), at);
    EXPECT_EQ(h.CurrentContext(), target) << "the link is followed";
    ClickButton(h, "&Back");
    EXPECT_EQ(h.CurrentContext(), topic);
    ClickButton(h, "&Contents");
    EXPECT_EQ(h.CurrentContext(), CHelpFile::kContents);

    EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
    Key(h, closeKey, closeMods);
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
}

} // namespace help
