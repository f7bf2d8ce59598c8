#pragma once
#include <cstdint>
#include <span>

// An accelerator resource: keys that send a command to the main window
// whatever control has the focus. Keys are the platform's virtual-key codes
// (letters and digits are their upper-case characters).
class CAcceleratorTable {
  public:
    static constexpr std::uint8_t kShift = 0x04;
    static constexpr std::uint8_t kControl = 0x08;
    static constexpr std::uint8_t kAlt = 0x10;

    static constexpr int VK_BACK = 0x08;
    static constexpr int VK_INSERT = 0x2D;
    static constexpr int VK_DELETE = 0x2E;
    static constexpr int VK_F1 = 0x70;
    static constexpr int VK_F6 = 0x75;
    static constexpr int VK_F7 = 0x76;
    static constexpr int VK_F8 = 0x77;
    static constexpr int VK_F9 = 0x78;

    struct Entry {
        int nKey;
        std::uint8_t modifiers;
        int nCommand;
    };

    int nID;
    std::span<const Entry> entries;
};

// The main window's accelerators (resource 2).
const CAcceleratorTable& MainAccelerators();
