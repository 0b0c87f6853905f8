#pragma once
// The jump to the matching bracket. The text is the whole program with its lines joined by one LF; places
// are offsets into it. Strings (between double quotes on one line) and line comments (from ':') are passed
// over; the parentheses of block comments count as brackets.

#include <string_view>

namespace studio {

// Where the caret goes from offset; -1 when nothing is to be done.
int FindMatchingBracket(std::string_view text, int offset);

} // namespace studio
