#include "casefile/FileNameService.h"

namespace {

// Without a window system nobody can choose a file: every question is
// answered as cancelled.
class CNoFileNames : public CFileNameService {
  public:
    std::string Ask(Purpose, const std::string&) override { return {}; }
};

CNoFileNames g_none;
CFileNameService* g_pService = &g_none;

} // namespace

CFileNameService* CFileNameService::Install(CFileNameService* service) {
    CFileNameService* old = g_pService == &g_none ? nullptr : g_pService;
    g_pService = service ? service : &g_none;
    return old;
}

CFileNameService* CFileNameService::Current() {
    return g_pService;
}

std::string AfxAskFileName(CFileNameService::Purpose purpose, const std::string& suggested) {
    return g_pService->Ask(purpose, suggested);
}
