/*
 * Resolves a view number to a factory, asking the run-time map first and the built-in list second.
 * Both Create and IsRegistered go through the same lookup, so they agree on what exists.
 */
#include "framework/widgets/ViewRegistry.h"

#include <map>

// Every DRAVIK_REGISTER_VIEW of src/views, listed by the build (ViewList.cpp).
extern const CViewRegistry::Entry* const g_apViewEntries[];

namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation.
std::map<int, CViewRegistry::Factory>& RunTime() {
    static std::map<int, CViewRegistry::Factory> map;
    return map;
}

CViewRegistry::Factory Lookup(int nView) {
    auto it = RunTime().find(nView);
    if (it != RunTime().end())
        return it->second;
    // The list ends with a null pointer.
    for (const CViewRegistry::Entry* const* p = g_apViewEntries; *p; ++p)
        if ((*p)->nView == nView)
            return (*p)->pfnCreate;
    return nullptr;
}
} // namespace

CFormView* CViewRegistry::Create(int nView) {
    Factory f = Lookup(nView);
    return f ? f() : nullptr;
}

bool CViewRegistry::IsRegistered(int nView) {
    return Lookup(nView) != nullptr;
}

void CViewRegistry::Register(int nView, Factory pfnCreate) {
    if (pfnCreate)
        RunTime()[nView] = pfnCreate;
    else
        RunTime().erase(nView);
}
