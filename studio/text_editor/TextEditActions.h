#pragma once

namespace studio {

// What an edit of the text was made by; kept with each undo record.

enum TextEditAction : int {
    ActionPaste = 1,
    ActionDeleteSelection = 2,
    ActionCut = 3,
    ActionTyping = 4,
    ActionBackspace = 5,
    ActionIndent = 6,
    ActionDragDrop = 7,
    ActionReplace = 8,
    ActionDelete = 9,
    ActionAutoIndent = 10,
};

} // namespace studio
