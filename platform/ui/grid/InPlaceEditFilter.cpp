/*
 * Decides what may enter a cell's editor. Typing is judged against the present text and selection,
 * while a paste is judged as a whole by the rules of PasteRules. A mode with no rule of its own
 * lets everything through, except as the first character of an edit, where an unknown mode refuses
 * it.
 */
#include "platform/ui/grid/InPlaceEditFilter.h"

#include "platform/ui/grid/GridKeys.h"
#include "platform/ui/grid/GridTypes.h"
#include "platform/ui/grid/NameCharacters.h"
#include "platform/ui/grid/PasteRules.h"

#include <algorithm>

namespace ui {

namespace {

bool IsKnownMode(int editMode) {
    return editMode >= EditAny && editMode <= EditNumber;
}

bool AcceptsDigitsOnlyCharacter(std::u32string_view text, EditorSelection selection, char32_t c) {
    if (!IsDecimalDigit(c)) {
        return false;
    }
    // Builds the text as it would stand after typing, so 3276 takes a 7 at its end but not an 8.
    // The selection's start must lie within the text, or substr throws; an end beyond it is cut
    // back.
    std::u32string result(text.substr(0, selection.start));
    result += c;
    result += text.substr(std::min(selection.end, text.size()));
    return LeadingDecimalValue(result) <= MaxSizeValue;
}

bool AcceptsNumberCharacter(std::u32string_view text, EditorSelection selection, char32_t c) {
    const bool atStart = selection.start == 0 && selection.end == 0;
    const bool beginsWithMinus = !text.empty() && text.front() == U'-';
    if (c == U'-') {
        // Where a minus already stands in front, the selection must cover it, so that the new one
        // replaces it.
        return selection.start == 0 && (!beginsWithMinus || selection.end >= 1);
    }
    if (c == U'.') {
        // A selected point is still there when the test is made, so a second one is refused even then.
        return text.find(U'.') == std::u32string_view::npos;
    }
    // With the caret before a leading minus a digit is refused, as it would push the minus inside
    // the number.
    return IsDecimalDigit(c) && !(atStart && beginsWithMinus);
}

} // namespace

bool AcceptsTypedCharacter(int editMode, std::u32string_view text, EditorSelection selection, char32_t c) {
    switch (editMode) {
    case EditIdentifier:
        if (IsDecimalDigit(c)) {
            return !(selection.start == 0 && selection.end == 0);
        }
        return c == U'_' || IsNameLetter(c);
    case EditNoQuote:
        return c != U'"';
    case EditDigits:
        return AcceptsDigitsOnlyCharacter(text, selection, c);
    case EditNumber:
        return AcceptsNumberCharacter(text, selection, c);
    default:
        return true;
    }
}

bool AcceptsPasteCandidate(int editMode, std::u32string_view candidate, const ReservedNames& reserved) {
    switch (editMode) {
    case EditIdentifier:
        return IsPastableName(candidate, reserved, true);
    case EditNoQuote:
        return HasNoQuote(candidate);
    case EditDigits:
        return IsPastableSize(candidate);
    case EditNumber:
        return IsPastableNumber(candidate);
    default:
        return true;
    }
}

std::u32string WithTabsAsSpaces(std::u32string text) {
    std::replace(text.begin(), text.end(), U'\t', U' ');
    return text;
}

EditStart EditStartOfKey(unsigned firstKey) {
    switch (firstKey) {
    case VK_LBUTTON:
        return EditStart::Mouse;
    case VK_RETURN:
        return EditStart::ReturnKey;
    default:
        return EditStart::TypedCharacter;
    }
}

InitialInput ChooseInitialInput(int editMode, EditStart start, std::u32string_view cellText, char32_t typed) {
    if (start != EditStart::TypedCharacter) {
        return {std::u32string(cellText), std::nullopt};
    }
    // The character is tested as if typed into an empty editor, so a digit cannot open an
    // identifier. The mode is checked first because AcceptsTypedCharacter lets everything through
    // for a mode it does not know.
    if (IsKnownMode(editMode) && AcceptsTypedCharacter(editMode, {}, {}, typed)) {
        return {{}, typed};
    }
    return {};
}

} // namespace ui
