#pragma once
// What an in-place editor tells the grid as it ends: the text it holds and the key that ended it, with the codes
// the grid moves its focus by.

#include <string>

class QKeyEvent;

namespace ui {

// Focus loss ends the editing with no key.
enum EndEditKey : int {
    EndByFocusLoss = 0,
    EndByTab = 9,
    EndByReturn = 13,
    EndByEscape = 27,
    EndByPageUp = 33,
    EndByPageDown = 34,
    EndByLeft = 37,
    EndByUp = 38,
    EndByRight = 39,
    EndByDown = 40,
};

struct GridDispInfo {
    int row = -1;
    int col = -1;
    std::string text;
    int lastKey = EndByFocusLoss;
};

// The key that Ctrl with an arrow or page key ends the editing with, EndByFocusLoss for any other key.
int EndKeyOfCtrlNavigation(const QKeyEvent& event);

} // namespace ui
