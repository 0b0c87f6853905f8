#pragma once
// What an in-place editor tells the grid as it ends: the text it holds and the key that ended it, with the codes
// the grid moves its focus by.

#include "platform/ui/grid/GridKeys.h"

#include <string>

class QKeyEvent;

namespace ui {

// Focus loss ends the editing with no key; the others end it with their key codes.
inline constexpr unsigned NoEndKey = 0;

struct GridDispInfo {
    int row = -1;
    int col = -1;
    std::string text;
    unsigned lastKey = NoEndKey;
};

// The key that Ctrl with an arrow or page key ends the editing with, NoEndKey for any other key.
unsigned EndKeyOfCtrlNavigation(const QKeyEvent& event);

} // namespace ui
