/*
 * Classifies single bytes of code page 1251 and checks whole names with those tests. A name is
 * converted from UTF-8 first, so that each Cyrillic letter is one byte: "я" goes from D1 8F to FF.
 * The two public name checks share one routine and differ only in the first character allowed.
 */
#include "studio/shell/CharacterClasses.h"

#include "platform/win/CodePage.h"

namespace studio {

namespace {

constexpr unsigned char CyrillicCapitalYo = 0xA8;
constexpr unsigned char CyrillicSmallYo = 0xB8;
constexpr unsigned char CyrillicFirst = 0xC0;

bool IsLatinLetter(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool IsIdentifier(std::string_view text, bool underscoreFirst) {
    const std::string ansi = win::Utf8ToAnsi(text);
    if (ansi.empty()) {
        return false;
    }
    const auto first = static_cast<unsigned char>(ansi.front());
    // A digit is refused here but accepted below, so "a1" passes and "1a" does not.
    if (!IsLatinLetter(first) && !IsCyrillicLetter(first) && !(underscoreFirst && first == '_')) {
        return false;
    }
    for (const char character : ansi.substr(1)) {
        const auto byte = static_cast<unsigned char>(character);
        if (!IsLatinLetter(byte) && !IsDigit(byte) && byte != '_' && !IsCyrillicLetter(byte)) {
            return false;
        }
    }
    return true;
}

} // namespace

int IsDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9' ? 1 : 0;
}

int IsNameLetter(unsigned char byte) {
    // Ё (A8) and ё (B8) lie below C0, so the range leaves them out.
    return IsLatinLetter(byte) || byte >= CyrillicFirst ? 1 : 0;
}

int IsLetterOrDigit(unsigned char byte) {
    return IsNameLetter(byte) || IsDigit(byte) ? 1 : 0;
}

int IsIdentChar(unsigned char byte) {
    // This is wider than the name checks: byte 0x80 passes here but fails in them.
    return IsLatinLetter(byte) || IsDigit(byte) || byte == '_' || byte >= 0x80 ? 1 : 0;
}

bool IsCyrillicLetter(unsigned char byte) {
    return byte >= CyrillicFirst || byte == CyrillicCapitalYo || byte == CyrillicSmallYo;
}

bool IsLetter(unsigned char byte) {
    return IsLatinLetter(byte) || byte >= CyrillicFirst;
}

bool IsValidIdentifier(std::string_view text) {
    return IsIdentifier(text, false);
}

bool IsValidIdentifierUnderscore(std::string_view text) {
    return IsIdentifier(text, true);
}

} // namespace studio
