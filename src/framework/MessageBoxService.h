#pragma once
#include <string>

// Box styles and answers, with the numeric values the program has always used.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The one place where the program shows a message and waits for the answer.
// The user interface installs an implementation with real dialogs; tests
// install a scripted one. Texts are UTF-8.
class CMessageBoxService {
  public:
    virtual ~CMessageBoxService() = default;
    virtual int Show(const std::string& text, unsigned style) = 0;

    // Installs a service (nullptr: the silent default) and returns the previous one.
    static CMessageBoxService* Install(CMessageBoxService* service);
    static CMessageBoxService* Current();
};

// Shows text with the program's caption. Style MB_OK gets the exclamation
// icon, MB_YESNO and MB_YESNOCANCEL the question icon, unless an icon is
// given. A box with Cancel answers IDCANCEL to Esc and to its close box.
int AfxMessageBox(const std::string& text, unsigned style = MB_OK);
