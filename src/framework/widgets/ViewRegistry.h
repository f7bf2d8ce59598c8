#pragma once

class CFormView;

// Which view class the main window creates for a view number (the view's
// dialog template number). A view registers itself in its own .cpp file in
// src/views/, at namespace scope, on a line of its own:
//
//     DRAVIK_REGISTER_VIEW(102, CPipeView)
//
// The build finds these lines in src/views/*.cpp (re-run cmake after adding
// the file) and lists them, so the registration is always linked in.
// Register() adds or replaces a factory at run time (tests use it for a
// stand-in view); it takes precedence over the built-in list.
class CViewRegistry {
  public:
    using Factory = CFormView* (*)();
    struct Entry {
        int nView;
        Factory pfnCreate;
        const char* pszClass;
    };

    // A new view object for nView, or nullptr when no class is registered.
    static CFormView* Create(int nView);
    static bool IsRegistered(int nView);
    // Run-time registration; nullptr removes it again.
    static void Register(int nView, Factory pfnCreate);
};

#define DRAVIK_REGISTER_VIEW(nView, ViewClass)                                                     \
    extern const CViewRegistry::Entry g_viewEntry_##ViewClass;                                     \
    const CViewRegistry::Entry g_viewEntry_##ViewClass = {                                         \
        nView, []() -> CFormView* { return new ViewClass; }, #ViewClass};
