#include "framework/MessageBoxService.h"

namespace {

// Without a window system nobody can answer: OK boxes are acknowledged,
// questions answered No and a question that can be cancelled is cancelled,
// the cautious choices.
class CSilentMessageBox : public CMessageBoxService {
  public:
    int Show(const std::string&, unsigned style) override {
        switch (style & 0x0F) {
        case MB_YESNO:
            return IDNO;
        case MB_YESNOCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }
};

CSilentMessageBox g_silent;
CMessageBoxService* g_pService = &g_silent;

} // namespace

CMessageBoxService* CMessageBoxService::Install(CMessageBoxService* service) {
    CMessageBoxService* old = g_pService == &g_silent ? nullptr : g_pService;
    g_pService = service ? service : &g_silent;
    return old;
}

CMessageBoxService* CMessageBoxService::Current() {
    return g_pService;
}

int AfxMessageBox(const std::string& text, unsigned style) {
    if ((style & 0xF0) == 0)
        style |= (style & 0x0F) == MB_YESNO || (style & 0x0F) == MB_YESNOCANCEL
                     ? MB_ICONQUESTION
                     : MB_ICONEXCLAMATION;
    return g_pService->Show(text, style);
}
