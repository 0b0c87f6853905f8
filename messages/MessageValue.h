#pragma once
// One value that a program hands to a message function, read out of the program's data area, and the texts of
// the program, which are Windows-1251 on a workstation and OEM 866 on a controller.

#include "probe/interpreter/VelmorModuleAbi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace messages {

enum class ProgramCodePage { Ansi, Oem };

struct MessageValue {
    enum class Kind { Integer, Real, Text };

    static MessageValue Integer(std::int32_t value) { return {Kind::Integer, value, 0, {}}; }
    static MessageValue Real(double value) { return {Kind::Real, 0, value, {}}; }
    static MessageValue Text(std::string utf8) { return {Kind::Text, 0, 0, std::move(utf8)}; }

    Kind kind = Kind::Integer;
    std::int32_t integer = 0;
    double real = 0;
    std::string text; // UTF-8
};

std::string ProgramTextToUtf8(std::string_view text, ProgramCodePage page);
// The text of a program's string storage (u32 capacity, u32 length, the text), in UTF-8; empty for none.
std::string ReadProgramText(const void* storage, ProgramCodePage page);
// The values of a variable input list in list order, each read by its VARTYPE with byte copies, since the data
// area aligns values to 2 bytes only. An element of a type no value has is skipped.
std::vector<MessageValue> ReadArgumentValues(const VLArgumentList* list, ProgramCodePage page);

} // namespace messages
