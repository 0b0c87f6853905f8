#pragma once
// The ordering of names that Windows gives with lstrcmpiA in the Russian user locale (the word
// sort): case is ignored, Cyrillic letters included; punctuation sorts before digits, digits
// before letters, every Latin letter before every Cyrillic one, and Cyrillic letters follow the
// Russian alphabet with Ё right after Е. Hyphens and apostrophes count only between strings that
// are otherwise equal. Every name-keyed table and every sorted listing uses this one ordering.
// Inputs are UTF-8; nothing is allocated per comparison.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// For name tables whose order nothing reads: a lookup weighs a name once, instead of comparing it with every name on
// a path through a tree. Not noexcept, so that libstdc++ keeps each entry's hash and compares names only on equal
// hashes.
struct AnsiHashNoCase {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return HashNoCase(text); }
};

struct AnsiEqualNoCase {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return EqualNoCase(left, right); }
};

using NameHashSet = std::unordered_set<std::string, AnsiHashNoCase, AnsiEqualNoCase>;
template <class Value> using NameHashMap = std::unordered_map<std::string, Value, AnsiHashNoCase, AnsiEqualNoCase>;

// The entries of a hashed name table whose names keep passes, in the ordering's order, where a walk over them shows in
// an output.
template <class Value, class Keep>
std::vector<const typename NameHashMap<Value>::value_type*> InNameOrder(const NameHashMap<Value>& table, Keep keep) {
    std::vector<const typename NameHashMap<Value>::value_type*> entries;
    for (const auto& entry : table) {
        if (keep(entry.first)) {
            entries.push_back(&entry);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto* left, const auto* right) { return lstrcmpiA(left->first, right->first) < 0; });
    return entries;
}

template <class Value>
std::vector<const typename NameHashMap<Value>::value_type*> InNameOrder(const NameHashMap<Value>& table) {
    return InNameOrder(table, [](const std::string&) { return true; });
}

} // namespace win
