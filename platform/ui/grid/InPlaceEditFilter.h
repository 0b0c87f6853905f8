#pragma once
// What a cell's in-place editor lets in, by the cell's edit mode: the characters typed, the first character of an
// edit started by typing, and a paste. Texts are counted in characters; a selection with nothing selected has its
// start and end at the caret.

#include "platform/ui/grid/ReservedNames.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct EditorSelection {
    std::size_t start = 0;
    std::size_t end = 0;
};

// Whether a printable character typed over the selection goes into the text.
bool AcceptsTypedCharacter(int editMode, std::u32string_view text, EditorSelection selection, char32_t c);

// Whether the candidate (the editor's text followed by the clipboard text) may be pasted.
bool AcceptsPasteCandidate(int editMode, std::u32string_view candidate, const ReservedNames& reserved);

// The editor's text after a paste: a single-line editor keeps no tabs.
std::u32string WithTabsAsSpaces(std::u32string text);

// How the editing of a cell began.
enum class EditStart {
    // A click on the focus cell, a double click or F2.
    Mouse,
    ReturnKey,
    // A character typed on the cell.
    TypedCharacter,
};

// How the first key the grid opens an editor with starts the editing: the mouse button's code for a click, F2 or
// editing carried on from the cell before, Return's, or a typed character.
EditStart EditStartOfKey(unsigned firstKey);

struct InitialInput {
    std::u32string text;
    // The character the editor types into itself as the user's first input.
    std::optional<char32_t> typed;
};

// What an editor opening on a cell shows. Typing replaces the cell's text by the character, or by nothing when the
// mode refuses it as a first character; every other start shows the cell's text with nothing typed.
InitialInput ChooseInitialInput(int editMode, EditStart start, std::u32string_view cellText, char32_t typed);

} // namespace ui
