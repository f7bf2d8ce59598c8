#pragma once
#include <cstdint>
#include <span>

// A dialog template: the numbered layout from which a form view or a modal
// dialog is built. Positions are dialog units (x, y, width, height); the
// window layer converts them with the dialog font (a quarter of its average
// character width across, an eighth of its height down).
//
// Adding a template: create src/resources/DialogNNN.cpp (NNN = the number)
// that defines
//
//     extern const CDialogTemplate g_dialogNNN;
//     const CDialogTemplate g_dialogNNN = {NNN, "Caption", cx, cy, "MS Sans Serif", 8,
//                                          kItemsNNN, CDialogTemplate::kChild};
//
// with kItemsNNN a static array of CDialogTemplate::Item rows. The build
// collects every DialogNNN.cpp by its name (re-run cmake after adding the
// file); no shared list is edited. FindDialogTemplate(NNN) then finds it.
class CDialogTemplate {
  public:
    enum Kind : std::uint8_t {
        LText,         // static text, left aligned (wraps like the platform's)
        RText,         // static text, right aligned
        CText,         // static text, centred
        Edit,          // one-line edit (kMultiline: several lines)
        ListBox,       // list box
        DropList,      // drop-down list, no typing
        DropDown,      // drop-down combo with an edit part
        PushButton,    // push button
        DefPushButton, // the default push button (Enter presses it)
        AutoRadio,     // radio button; consecutive radios form one group
        AutoCheck,     // check box
        GroupBox,      // frame with a title, decoration only
        Icon           // icon; text holds the icon's resource number ("106")
    };

    // Style bits of an item, in the platform's values where it had them.
    static constexpr std::uint32_t kMultiline = 0x0004;    // edit: several lines
    static constexpr std::uint32_t kAutoHScroll = 0x0080;  // edit: scrolls sideways
    static constexpr std::uint32_t kReadOnly = 0x0800;     // edit: no typing
    static constexpr std::uint32_t kSort = 0x0002;         // list: sorted
    static constexpr std::uint32_t kGroup = 0x00020000;    // starts a new radio group
    static constexpr std::uint32_t kDisabled = 0x08000000; // created disabled
    static constexpr std::uint32_t kHidden = 0x40000000;   // created hidden

    // Template flags.
    static constexpr std::uint32_t kChild = 0x1; // a form inside a frame (no caption)

    struct Item {
        int nID; // control number (-1: a static that is never addressed)
        Kind kind;
        const char* text; // UTF-8; "" for none
        short x, y, cx, cy;
        std::uint32_t style = 0;
    };

    int nID;
    const char* caption; // UTF-8
    short cx, cy;        // size of the client area, dialog units
    const char* font;    // the template's font name; the window layer may substitute
    short pointSize;
    std::span<const Item> items;
    std::uint32_t flags = 0;

    // The item with control number id, or nullptr.
    const Item* FindItem(int id) const;
};

// The template with that number, or nullptr.
const CDialogTemplate* FindDialogTemplate(int id);
// Adds a template made at run time (tests); it hides a built-in one of the
// same number. The template must outlive its use; nullptr-free.
void RegisterDialogTemplate(const CDialogTemplate& dialog);
void UnregisterDialogTemplate(int id);
