#include "framework/MessageBoxService.h"

namespace {

// Without a window system nobody can answer: OK boxes are acknowledged and
// questions answered No, the cautious choice.
class CSilentMessageBox : public CMessageBoxService {
  public:
    int Show(const std::string&, unsigned style) override {
        return (style & 0x0F) == MB_YESNO ? IDNO : IDOK;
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
        style |= (style & 0x0F) == MB_YESNO ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    return g_pService->Show(text, style);
}
