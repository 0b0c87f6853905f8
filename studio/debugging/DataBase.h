#pragma once
// A source of the variables of one database group that a picker browses: a count, and per variable a number
// and four texts. A text the source cannot deliver is none, a number 0.

#include "studio/dictionaries/VariableList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace debugging {

// One variable as a source holds it; texts in UTF-8.
struct DbVarRecord {
    std::int32_t number = 0;
    std::string name;
    std::string purpose;
    std::string position;
    std::string longName;
};

class DataBase : public studio::VariableList {
public:
    // Appends 0 .. count - 1 to out; the count.
    unsigned GetIndexList(std::vector<int>& out) const;
};

// The server's field ids of a group's number, name, purpose, position and long name.
using FieldIdSet = std::array<std::uint32_t, 5>;
// None for a code other than the five group codes.
std::optional<FieldIdSet> ServerFieldIds(std::uint32_t groupCode);

} // namespace debugging
