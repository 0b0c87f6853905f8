/*
 * Maps positions in the type list to kind codes and filters number ranges by a text pattern. The
 * order of the fixed table is itself the mapping, so moving a row changes the code its position
 * gives.
 */
#include "studio/element_dialogs/DataArrayKinds.h"

#include "studio/dictionaries/VarListIndex.h"

#include <array>

namespace studio {

namespace {

constexpr std::array<DataArrayKindEntry, 8> FixedKinds = {{
    {"Входная аналоговая", 1},
    {"Аналоговая выходная", 2},
    {"Входная дискретная", 3},
    {"Дискретная выходная", 4},
    {"Ручной ввод", 5},
    {"Промежуточная вещественная", 11},
    {"Промежуточная целая", 12},
    {"Промежуточная логическая", 13},
}};

} // namespace

std::span<const DataArrayKindEntry> DataArrayFixedKinds() {
    return FixedKinds;
}

int DataArrayKindOfEntry(int entry) {
    if (entry >= 0 && entry < static_cast<int>(FixedKinds.size()))
        return FixedKinds[static_cast<std::size_t>(entry)].kindCode;
    return DataArrayArrayKind;
}

bool IsDataArrayDatabaseKind(int kindCode) {
    return kindCode >= 1 && kindCode <= 5;
}
bool IsDataArrayIntermediateKind(int kindCode) {
    return kindCode >= 11 && kindCode <= 13;
}

// The pattern is tried on the decimal text, not the value: over 1..20, "1" keeps 1 and 10 to 19. A
// range with first above last gives an empty list.
std::vector<int> NumbersMatching(int first, int last, std::string_view pattern) {
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number) {
        if (VarListIndex::MatchMask(std::to_string(number), pattern))
            numbers.push_back(number);
    }
    return numbers;
}

} // namespace studio
