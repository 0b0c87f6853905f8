#pragma once
// What the tests and the benchmark of the dictionary checks share: the keyword store of a platform that knows
// every type (Цел8, Цел32 and Вещ64 among them), the width of each kind's grid, and long texts.

#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/shell/CKeyWordsStore.h"

#include <string>
#include <string_view>

namespace studio {

inline const CKeyWordsStore& ExtendedWords() {
    static const CKeyWordsStore store = [] {
        CKeyWordsStore words;
        words.Rebuild(14);
        return words;
    }();
    return store;
}

// The data columns of a kind's grid: variables have the array size before the comment.
inline int GridColumns(DictionaryTable table) {
    return table == DictionaryTable::Variables ? 5 : 4;
}

inline std::string Zeros(int count) {
    return std::string(static_cast<std::size_t>(count), '0');
}

inline std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

} // namespace studio
