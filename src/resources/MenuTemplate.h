#pragma once
#include <cstdint>
#include <span>

// A menu resource: rows in order. A Popup row opens a drop-down whose rows
// follow until its End row; any other row on the bar itself is a command of
// the menu bar. Texts are UTF-8 with '&' before the mnemonic and "\t" before
// the key text.
class CMenuTemplate {
  public:
    enum Kind : std::uint8_t { Command, Popup, Separator, End };
    static constexpr std::uint32_t kGrayed = 0x1; // created disabled

    struct Row {
        Kind kind;
        const char* text;
        int nCommand;
        std::uint32_t flags = 0;
    };

    int nID;
    std::span<const Row> rows;
};

// The main window's menu (resource 2).
const CMenuTemplate& MainMenuTemplate();
