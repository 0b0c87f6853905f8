#pragma once
// What a new function element calls and with which contacts, as the function catalogue fills it from a library
// function, a project function or a project algoblock; the diagram editor builds the element from it.

#include <cstdint>
#include <map>
#include <string>

namespace studio {

// The data type of a contact; a line may only join an output to an input whose type can take its value.
enum FbdContactType : std::int32_t {
    FbdReal32 = 1,
    FbdInteger16 = 2,
    FbdLogical = 3,
    FbdString = 4,
    // Contacts of functions that accept every type.
    FbdAnyType = 5,
    FbdReal64 = 6,
    FbdInteger8 = 7,
    FbdInteger32 = 8,
};

struct ContactTemplate {
    std::int32_t Number = 0;
    // An FbdContactType code.
    std::int32_t Type = 0;
    std::string Name;

    bool operator==(const ContactTemplate&) const = default;
};

struct FunctionCallTemplate {
    // The library's name, or the project item's name for a project function or algoblock.
    std::string LibraryName;
    // The name the element calls the function by: a group's name or a typed member's full name.
    std::string FunctionName;
    // By index from 0.
    std::map<std::uint32_t, ContactTemplate> Inputs;
    std::map<std::uint32_t, ContactTemplate> Outputs;
    // The element takes an algoblock number.
    std::int32_t IsNumbering = 0;
    std::int32_t HasNumber = 0;
    std::string NumberText;
    // The element may have inputs beyond the declared ones.
    std::int32_t IsArgsCountIndefinite = 0;
    std::int32_t ExtraInputCount = 0;

    bool operator==(const FunctionCallTemplate&) const = default;
};

} // namespace studio
