#pragma once
// The grid's keys: moving the focus cell (Tab wrapping to the next row, hidden rows and columns skipped), extending
// the selection with Shift, emptying editable cells with Delete, and the keys that start editing or a clipboard
// command. It works on the model and its geometry; the window carries out what it answers.

#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/GridKeys.h"

#include <string_view>

namespace ui {

class GridGeometry;
class GridModel;

enum class GridCommand { None, Copy, Cut, Paste, SelectAll, Edit };

struct GridKeyResult {
    GridCommand command = GridCommand::None;
    // The key or character that opens the editor; VK_LBUTTON opens it with the cell's text.
    unsigned editCharacter = 0;
    // The key goes on to the window's default handling (a dialog may use Tab, for one).
    bool passOn = false;
    // The view scrolled by more than the keyboard's own step: the whole window is painted again.
    bool repaintAll = false;
};

class GridKeyboard {
public:
    GridKeyboard(GridModel& grid, GridGeometry& geometry) : grid_(grid), geometry_(geometry) {}

    GridKeyResult OnKeyDown(unsigned key, GridModifiers modifiers);
    // True when a typed character opens the focus cell's editor.
    bool OnChar(char32_t character, GridModifiers modifiers) const;
    // Takes an edited text back; an editor ended by Tab or a movement key goes on in the cell that key reaches,
    // opened with its text.
    GridKeyResult OnEndInPlaceEdit(int row, int col, std::string_view text, unsigned key, GridModifiers modifiers);

private:
    void DeleteSelectedTexts();
    CCellID Move(unsigned key, GridModifiers modifiers, CCellID from, GridKeyResult& result, bool& wrapped);
    void ScrollTowards(unsigned key, GridModifiers modifiers, bool wrapped);

    GridModel& grid_;
    GridGeometry& geometry_;
};

} // namespace ui
