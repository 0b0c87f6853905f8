#pragma once
// The words of the language: its statements and sections, and its type names. No name may take one, and the text
// editor colours them.

#include <array>
#include <string_view>

namespace studio {

inline constexpr std::array<std::string_view, 18> LanguageStatementWords = {
    "программа",           "процедура",  "функция",   "алгоблок", "выход", "входные_переменные",
    "выходные_переменные", "переменные", "константы", "начало",   "конец", "если",
    "иначе_если",          "иначе",      "для",       "прервать", "вкл",   "выкл"};

// The type names of the extended vocabulary; the base vocabulary knows the first five.
inline constexpr std::array<std::string_view, 8> LanguageTypeWords = {"цел",   "вещ",  "лог",   "цел16",
                                                                      "вещ32", "цел8", "цел32", "вещ64"};
inline constexpr std::size_t BaseTypeWordCount = 5;

} // namespace studio
