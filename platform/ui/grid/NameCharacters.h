#pragma once
// The characters names are built of: Latin letters, the Cyrillic letters А to я (Ё and ё are not name letters, as
// in every name of the language), the digits 0 to 9.

namespace ui {

inline bool IsDecimalDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

inline bool IsNameLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'А' && c <= U'я');
}

inline bool IsLineEnd(char32_t c) {
    return c == U'\r' || c == U'\n';
}

} // namespace ui
