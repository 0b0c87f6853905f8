#pragma once
// The colouring of the text language, one line at a time. The state at the end of a line (the cookie) is
// fed to the next line; only an open block comment carries over.

#include "studio/text_editor/TextBlock.h"

#include <string_view>
#include <vector>

namespace studio {

enum ColouringCookie : int {
    CookieLineComment = 1,
    CookiePreprocessor = 2,
    CookieBlockComment = 4,
    CookieString = 8,
};

// Appends the blocks of the line when blocks is not null; returns the cookie for the next line.
int ColorizeLine(int cookie, std::string_view line, std::vector<TextBlock>* blocks);

// A word of the language's keyword list, ignoring case (Cyrillic included); the word is in code page 1251.
bool IsLanguageKeyword(std::string_view word);
// A decimal number with sign, point and exponent characters, or 0x followed by hexadecimal digits.
bool IsLanguageNumber(std::string_view word);

} // namespace studio
