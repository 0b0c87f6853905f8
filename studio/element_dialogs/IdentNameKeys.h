#pragma once
// The keys a field for an identifier takes: letters of the Latin and Russian alphabets (without Ё and ё, which
// the Windows Cyrillic code page keeps apart from the other letters), digits but not in first place, and '_'.

namespace studio {

// True when the field takes the character typed at a selection that starts at the position. Backspace passes;
// every other control character (the copy, cut and paste shortcuts among them) is dropped.
bool AcceptIdentNameKey(char16_t key, int selectionStart);

} // namespace studio
