/*
 * Translates a Windows-style message box request into a modal QMessageBox and its answer back into
 * an ID code. The style splits into two independent fields, one for the icon and one for the
 * buttons, and the call blocks in exec until the user answers.
 */
#include "framework/widgets/QtMessageBox.h"

#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/WinApp.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONASTERISK = 0x40;

// A modal dialog comes before the active window, so that a box raised from a dialog is stacked
// above it; the main window serves when no window of the program is active.
QWidget* Owner() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    CWinApp* app = CWinApp::Get();
    return app ? app->GetMainWnd() : nullptr;
}

} // namespace

int CQtMessageBox::Show(const std::string& text, unsigned style) {
    QMessageBox box(Owner());
    box.setWindowTitle(QString::fromStdString(LoadResString(AFX_IDS_APP_TITLE)));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    // The high nibble picks the icon and the low one the buttons: 0x11 gives the critical icon
    // with OK and Cancel. Bits above 0xFF are ignored, and an unlisted icon value falls back to
    // the warning.
    switch (style & 0xF0) {
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    case MB_ICONEXCLAMATION:
    default:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    switch (style & 0x0F) {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Esc and the close box leave things as they were.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Esc or the close box also arrives here as a button: No for a Yes/No box, OK for a box with
    // OK alone.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}
