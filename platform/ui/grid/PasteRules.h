#pragma once
// The rules a text pasted into the grid or into a cell's in-place editor must keep. The grid cuts its clipboard
// text into tokens at tabs and line ends, so a token holds neither, while an editor tests its current text followed
// by the clipboard text, line ends and all; the same rules serve both.

#include "platform/ui/grid/ReservedNames.h"

#include <string_view>

namespace ui {

// The largest array size and the largest number a digits-only cell holds.
inline constexpr long long MaxSizeValue = 32767;

// The value of the digits the text begins with, 0 when it begins with none; a value beyond MaxSizeValue is
// reported as MaxSizeValue + 1.
long long LeadingDecimalValue(std::u32string_view text);

// A name: empty, or not a keyword, no digit first, only letters, digits and "_" (blanks, tabs and line ends too when
// blanksAllowed), and a system prefix not followed by digits and line ends alone (nor by nothing).
bool IsPastableName(std::u32string_view text, const ReservedNames& reserved, bool blanksAllowed);
// A number: a minus only as the first character, at most one point, all else digits or line ends.
bool IsPastableNumber(std::u32string_view text);
// An array size: digits and line ends only, its leading digits at most MaxSizeValue.
bool IsPastableSize(std::u32string_view text);
bool HasNoQuote(std::u32string_view text);

// Whether a token may be pasted into a cell of the column in a grid showing the dictionary kind (GridDictionaryKind).
bool IsPastableToken(int dictionaryKind, int column, std::u32string_view token, const ReservedNames& reserved);

} // namespace ui
