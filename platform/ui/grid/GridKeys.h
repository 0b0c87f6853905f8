#pragma once
// Key codes as the grid and its in-place editors exchange them (the values of the Windows virtual keys).

namespace ui {

enum GridKey : unsigned {
    VK_LBUTTON = 0x01,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F2 = 0x71,
};

// Shift and Ctrl as they are held while a key arrives.
struct GridModifiers {
    bool shift = false;
    bool ctrl = false;
};

} // namespace ui
