#pragma once
// Conversions between the program's UTF-8 text and the code pages of the files and wires it
// meets: Windows-1251 ("ANSI") and OEM 866. A character that the target code page lacks
// becomes '?'; bytes that are not valid UTF-8 are replaced the same way.

#include <string>
#include <string_view>

namespace win {

std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
std::string OemToUtf8(std::string_view oem);
std::string Utf8ToOem(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view utf16);

// Byte for byte between the two single-byte code pages, as CharToOemA and OemToCharA do.
std::string CharToOem(std::string_view ansi);
std::string OemToChar(std::string_view oem);

} // namespace win
