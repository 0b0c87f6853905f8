#pragma once
// Windows library descriptions ("<name>_wn.kls") written byte by byte, as the library core writes them, for the
// kernel's tests.

#include "shelf/tests/ShelfTestFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kerneltest {

struct Function {
    std::int32_t number;
    std::string name1, name2, entry;
    std::uint16_t flags = 0;
    std::vector<std::int16_t> arguments = {};
    std::vector<std::int16_t> results = {};
};

constexpr std::uint16_t Numbered = 0x04;

// A description as the library core writes it for Windows.
inline std::string Description(const std::string& library, const std::string& module,
                               const std::vector<Function>& functions, std::uint16_t version = 3) {
    shelf::testing::Bytes bytes;
    bytes.U16(version).U16(0).Str(library).U16(1).Str(module).U32(static_cast<std::uint32_t>(functions.size()));
    for (const Function& function : functions) {
        bytes.U32(static_cast<std::uint32_t>(function.number))
            .Str(function.name1)
            .Str(function.name2)
            .Str(function.entry)
            .U16(function.flags);
        for (const auto* types : {&function.arguments, &function.results}) {
            bytes.U16(static_cast<std::uint16_t>(types->size()));
            for (const std::int16_t type : *types) {
                bytes.U16(static_cast<std::uint16_t>(type));
            }
        }
    }
    return std::string(bytes.Data().begin(), bytes.Data().end());
}

} // namespace kerneltest
