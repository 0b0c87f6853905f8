#pragma once
// The character classes a cell's in-place editor admits, typed and pasted; a cell keeps its class as an int.

namespace ui {

enum EditMode : int {
    EditAny = 0,
    EditIdentifier = 1,
    EditNoQuote = 2,
    EditDigits = 3,
    EditNumber = 4,
};

} // namespace ui
