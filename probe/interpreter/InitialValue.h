#pragma once
// A typed constant as the loader reads it from a code file: the initial value of a scalar global.

#include <cstdint>
#include <string>

namespace interpreter {

struct InitialValue {
    std::uint32_t type = 0; // VARTYPE; 0 = no value
    union {
        std::int16_t i16;
        std::int32_t i32;
        float r32;
        double r64;
        std::uint8_t byte;
    } value{};
    std::string text; // the bytes as the program holds its texts, in the code page of its code file
};

} // namespace interpreter
