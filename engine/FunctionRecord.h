#pragma once
// One function of a library description as the kernel keeps it: how programs find it (by number or by name) and
// where it is entered once its library's module is loaded.

#include <cstdint>
#include <string>
#include <vector>

namespace kernel {

class VLLibraryMgr;

struct FunctionRecord {
    static constexpr std::uint16_t NumberedFlag = 0x04;

    std::int32_t number = 0;
    std::string name1, name2, entryName;
    std::uint16_t flags = 0;
    std::vector<std::int16_t> argumentTypes, resultTypes;
    const VLLibraryMgr* library = nullptr;
    void* entry = nullptr;

    bool IsNumbered() const { return (flags & NumberedFlag) != 0; }
};

} // namespace kernel
