#pragma once
// What the map report lists of one unit: its declarations by data type, the system variables it uses, the
// sequences of its sequence statements and the units it calls.

#include "compiler/frontend/AnsiByteLess.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace codegen {

// A loop variable of a sequence statement with its value ranges as declared; a single value is a range whose
// two bounds are equal.
struct SequenceInfo {
    std::string name;
    std::vector<std::pair<int16_t, int16_t>> ranges;
};

struct UnitInfo {
    using NameSet = std::set<std::string, frontend::AnsiByteLess>;

    // Data type code to the names in declaration order.
    std::map<int, std::vector<std::string>> variables;
    // Data type code to "name[size]" texts.
    std::map<int, std::vector<std::string>> arrays;
    // Data type code to "name = value" texts.
    std::map<int, std::vector<std::string>> constants;
    // Prefix code of a system-variable kind to the numbers used.
    std::map<int, std::set<int16_t>> systemVariables;
    // A list, so that the sequence statement being visited keeps hold of its sequences while more are added; unlike
    // a deque it takes no memory while empty, as it is in most units.
    std::list<SequenceInfo> sequences;
    NameSet functionCalls;
    NameSet procedureCalls;
};

} // namespace codegen
