#pragma once
// The variable kinds the numbering dialog takes numbers from, in the order of its type list, and the intermediate
// numbers a filter pattern keeps.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

struct DataArrayKindEntry {
    const char* text;
    int kindCode;
};

// The eight fixed kinds; the array variables of the project follow them, each of kind 14.
std::span<const DataArrayKindEntry> DataArrayFixedKinds();
inline constexpr int DataArrayArrayKind = 14;

// The kind code of a type-list entry: 0..4 give 1..5, 5..7 give 11..13, any other the array kind.
int DataArrayKindOfEntry(int entry);
bool IsDataArrayDatabaseKind(int kindCode);
bool IsDataArrayIntermediateKind(int kindCode);

// The numbers first..last whose decimal text passes the pattern ('*' any one character, letters in either case,
// the pattern a prefix; an empty pattern keeps all).
std::vector<int> NumbersMatching(int first, int last, std::string_view pattern);

} // namespace studio
