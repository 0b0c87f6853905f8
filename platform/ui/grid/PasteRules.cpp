/*
 * Tests text against the rules for names, numbers, sizes and type names. IsPastableToken picks the
 * rule by dictionary kind and column for the grid, while an in-place editor's paste goes to the
 * single rules directly. An empty text passes each of these rules.
 */
#include "platform/ui/grid/PasteRules.h"

#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/NameCharacters.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <array>
#include <string>

namespace ui {

namespace {

// Grid columns of a dictionary; column 0 holds the row numbers.
constexpr int NameColumn = 1;
constexpr int TypeColumn = 2;
constexpr int ValueColumn = 3;
constexpr int SizeColumn = 4;

constexpr std::array<std::string_view, 8> VariableTypeNames = {"вещ",   "цел",  "лог",   "вещ32",
                                                               "вещ64", "цел8", "цел16", "цел32"};
// The variable types and "стр" besides.
constexpr std::array<std::string_view, 9> ConstantTypeNames = {"вещ",   "цел",  "лог",   "стр",  "вещ32",
                                                               "вещ64", "цел8", "цел16", "цел32"};

std::string ToUtf8(std::u32string_view text) {
    std::string utf8;
    for (const char32_t c : text) {
        win::AppendUtf8(utf8, c);
    }
    return utf8;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || IsLineEnd(c);
}

bool IsNameCharacter(char32_t c, bool blanksAllowed) {
    return IsNameLetter(c) || IsDecimalDigit(c) || c == U'_' || (blanksAllowed && IsBlank(c));
}

bool IsSystemVariableName(std::u32string_view text, const ReservedNames& reserved) {
    constexpr std::size_t PrefixLength = 2;
    if (text.size() < PrefixLength || !reserved.IsSystemPrefix(ToUtf8(text.substr(0, PrefixLength)))) {
        return false;
    }
    const auto rest = text.substr(PrefixLength);
    // all_of holds for an empty rest, so the bare prefix counts as a system name too. The prefix
    // followed by 12 is one, followed by 1a it is not.
    return std::all_of(rest.begin(), rest.end(), [](char32_t c) { return IsDecimalDigit(c) || IsLineEnd(c); });
}

template <std::size_t Count>
bool IsTypeNameOrBlank(std::u32string_view token, const std::array<std::string_view, Count>& names) {
    // An empty token passes here as well as one of spaces; otherwise the whole token must equal a
    // type name, in either case of letters.
    if (std::all_of(token.begin(), token.end(), [](char32_t c) { return c == U' '; })) {
        return true;
    }
    const std::string utf8 = ToUtf8(token);
    return std::any_of(names.begin(), names.end(),
                       [&utf8](std::string_view name) { return win::CompareNoCase(utf8, name) == 0; });
}

} // namespace

long long LeadingDecimalValue(std::u32string_view text) {
    long long value = 0;
    for (const char32_t c : text) {
        if (!IsDecimalDigit(c)) {
            break;
        }
        // Capping at every step keeps a long run of digits from overflowing: 99999 goes 9, 99,
        // 999, 9999 and then 32768, and further digits leave it there.
        value = std::min(value * 10 + (c - U'0'), MaxSizeValue + 1);
    }
    return value;
}

bool IsPastableName(std::u32string_view text, const ReservedNames& reserved, bool blanksAllowed) {
    // Has to come before front() below, which needs a character.
    if (text.empty()) {
        return true;
    }
    if (reserved.IsKeyWord(ToUtf8(text)) || IsDecimalDigit(text.front())) {
        return false;
    }
    if (!std::all_of(text.begin(), text.end(),
                     [blanksAllowed](char32_t c) { return IsNameCharacter(c, blanksAllowed); })) {
        return false;
    }
    return !IsSystemVariableName(text, reserved);
}

bool IsPastableNumber(std::u32string_view text) {
    bool pointSeen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // A minus further on falls through to the digit test and is refused, as is a second point:
        // -1.5 passes, 1-5 and 1.2.3 do not.
        if (c == U'-' && i == 0) {
            continue;
        }
        if (c == U'.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (!IsDecimalDigit(c) && !IsLineEnd(c)) {
            return false;
        }
    }
    return true;
}

// Line ends are let through because an editor tests the clipboard text with them: 32767 followed
// by CR LF passes, 32768 does not.
bool IsPastableSize(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return IsDecimalDigit(c) || IsLineEnd(c); }) &&
           LeadingDecimalValue(text) <= MaxSizeValue;
}

bool HasNoQuote(std::u32string_view text) {
    return text.find(U'"') == std::u32string_view::npos;
}

bool IsPastableToken(int dictionaryKind, int column, std::u32string_view token, const ReservedNames& reserved) {
    const bool constants = dictionaryKind == DictionaryConstants;
    const bool variablesOrParameters = dictionaryKind == DictionaryVariables || dictionaryKind == DictionaryParameters;
    // Grids of other kinds take any token.
    if (!constants && !variablesOrParameters) {
        return true;
    }
    switch (column) {
    case NameColumn:
        // Blanks are refused here, unlike in an editor's paste.
        return IsPastableName(token, reserved, false);
    case TypeColumn:
        return constants ? IsTypeNameOrBlank(token, ConstantTypeNames) : IsTypeNameOrBlank(token, VariableTypeNames);
    case ValueColumn:
        // A constant's value may be any text without a double quote; the other two kinds need a
        // number.
        return constants ? HasNoQuote(token) : IsPastableNumber(token);
    case SizeColumn:
        // The size is checked for variables alone; constants and parameters take any text in this
        // column.
        return dictionaryKind != DictionaryVariables || IsPastableSize(token);
    default:
        return true;
    }
}

} // namespace ui
