#pragma once
// The ordering of names that Windows gives with lstrcmpiA in the Russian user locale (the word
// sort): case is ignored, Cyrillic letters included; punctuation sorts before digits, digits
// before letters, every Latin letter before every Cyrillic one, and Cyrillic letters follow the
// Russian alphabet with Ё right after Е. Hyphens and apostrophes count only between strings that
// are otherwise equal. Every name-keyed table and every sorted listing uses this one ordering.
// Inputs are UTF-8; nothing is allocated per comparison.

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// -1, 0 or 1; 0 only for strings that differ in letter case alone.
int lstrcmpiA(std::string_view left, std::string_view right);

// The same ordering, then small letters before capitals among strings equal but for case;
// 0 only for equal strings.
int lstrcmpA(std::string_view left, std::string_view right);

// lstrcmpiA as a comparator for ordered containers; lookups may pass any string type.
struct AnsiLessNoCase {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return lstrcmpiA(left, right) < 0; }
};

// A hash that agrees with lstrcmpiA: texts it calls equal hash alike (letters of either case, Cyrillic ones
// included, and hyphens and apostrophes at the same places).
std::size_t HashNoCase(std::string_view text);

// lstrcmpiA(left, right) == 0; texts of the same bytes are equal without weighing them.
bool EqualNoCase(std::string_view left, std::string_view right);

} // namespace win
