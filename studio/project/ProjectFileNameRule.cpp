/*
 * Walks a UTF-8 file name byte by byte and stops at the first one the rule forbids; the opening
 * byte has its own, different test.
 */
#include "studio/project/ProjectFileNameRule.h"

namespace studio {

namespace {

// "№", which the Windows Cyrillic code page holds as one byte.
constexpr std::string_view NumeroSign = "\xE2\x84\x96";
constexpr std::string_view Punctuation = "+`'<>\t~!@#$%^&*()-=[]{};:\"|\\/?,";

bool RefusedFirst(char character) {
    return Punctuation.find(character) != std::string_view::npos || character == '.' ||
           (character >= '0' && character <= '9');
}

bool RefusedLater(char character) {
    return Punctuation.find(character) != std::string_view::npos || character == ' ';
}

} // namespace

bool IsValidProjectFileName(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The sign spans three bytes in UTF-8, so the single-byte tests below cannot recognise it.
        // Other bytes outside ASCII pass, Cyrillic letters among them.
        if (name.substr(i, NumeroSign.size()) == NumeroSign) {
            return false;
        }
        // "pump2.txt" passes, while "2pump.txt" is refused at i = 0.
        if (i == 0 ? RefusedFirst(name[i]) : RefusedLater(name[i])) {
            return false;
        }
    }
    return true;
}

} // namespace studio
