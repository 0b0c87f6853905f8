#pragma once
// Tests of single characters of the Windows Cyrillic code page (1251) and of names built from them, shared by
// the editors, the dictionary checks and the name parsers. Texts are UTF-8 and are tested in code page 1251.

#include <string_view>

namespace studio {

// "0" to "9".
int IsDigit(unsigned char byte);
// Latin letters and the Cyrillic letters А to я; Ё and ё are not name letters.
int IsNameLetter(unsigned char byte);
int IsLetterOrDigit(unsigned char byte);
// A Latin letter or digit, "_", or any byte from 0x80 up.
int IsIdentChar(unsigned char byte);

// А to я, Ё and ё.
bool IsCyrillicLetter(unsigned char byte);
// Latin letters and А to я.
bool IsLetter(unsigned char byte);
// A Latin or Cyrillic letter first, then Latin or Cyrillic letters, digits and "_"; false when empty.
bool IsValidIdentifier(std::string_view text);
// The same, but the first character may be "_" too.
bool IsValidIdentifierUnderscore(std::string_view text);

} // namespace studio
