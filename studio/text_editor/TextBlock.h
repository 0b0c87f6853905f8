#pragma once

namespace studio {

// A run of colour in a line: it starts at a byte and reaches to the start of the next block (the last one to
// the line end). The colour is an index into the text view's colour table.

enum TextColorIndex : int {
    ColorWhiteSpace = 0,
    ColorBackground = 1,
    ColorNormalText = 2,
    ColorSelectionMargin = 3,
    ColorSelectionBackground = 4,
    ColorSelectedText = 5,
    ColorKeyword = 6,
    ColorComment = 7,
    ColorNumber = 8,
    ColorOperator = 9,
    ColorString = 10,
    ColorPreprocessor = 11,
};

struct TextBlock {
    int charPos = 0;
    int colorIndex = 0;

    bool operator==(const TextBlock&) const = default;
};

} // namespace studio
