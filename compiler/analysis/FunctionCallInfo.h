#pragma once
// What one call looks like to the call-analyser plug-ins: the called name and, per argument, its plug-in data-type
// code and its value when it is a constant.

#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

struct CallArgumentInfo {
    // 0 none, 1 logical, 2 integer, 3 real, 4 string.
    int32_t type = 0;
    // VT_EMPTY unless the argument is a constant.
    com::Variant value;
};

struct FunctionCallInfo {
    // Empty when the call's name is not an identifier.
    std::string name;
    std::vector<CallArgumentInfo> inputs;
    // Results are never described to a plug-in.
    std::vector<CallArgumentInfo> outputs;
};

} // namespace analysis
