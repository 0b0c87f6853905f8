#pragma once
// The pure name, file-name and address functions of the shell; they use no shared state and may be called
// from any thread. Texts are UTF-8.

#include "platform/win/AnsiCase.h"

#include <string>
#include <string_view>

namespace studio {

// Four decimal numbers 0 to 255 separated by dots, not all four 0; one dot after the fourth is tolerated.
bool IsValidIpAddress(std::string_view text);
// 0 to 15 for a hexadecimal digit, 0 for anything else.
int HexDigitValue(char character);

// The file name without folder and extension.
std::string GetFileBaseName(std::string_view path);
// The extension without its dot; empty when there is none.
std::string GetFileExtension(std::string_view path);
using win::CompareNoCase;

} // namespace studio
