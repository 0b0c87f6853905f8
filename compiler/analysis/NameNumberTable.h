#pragma once
// Numbers names from 1 in the order they are first asked for; names compare ignoring letter case.

#include "platform/win/NameHashTable.h"

#include <cstdint>
#include <string>

namespace analysis {

class NameNumberTable {
public:
    // True with the name's number; false, with nothing entered, when a new name's number would not fit 16 bits.
    bool GetOrAssign(const std::string& name, uint16_t& number);

private:
    win::NameHashMap<uint16_t> numbers_;
};

} // namespace analysis
