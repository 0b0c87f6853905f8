#pragma once
// The place a located line of the output window leads to: two position numbers that the project manager
// reads by the kind of the file (element kind and number, table and row, or two text positions).

#include <cstdint>

namespace studio {

class CErrorInfo {
public:
    CErrorInfo(std::int32_t first, std::int32_t second) : first(first), second(second) {}
    virtual ~CErrorInfo() = default;

    std::int32_t first;
    std::int32_t second;
};

} // namespace studio
