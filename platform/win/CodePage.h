#pragma once
// Conversions between the program's UTF-8 text and the code pages of the files and wires it
// meets: Windows-1251 ("ANSI") and OEM 866. A character that the target code page lacks
// becomes '?'; bytes that are not valid UTF-8 are replaced the same way.

#include <cstddef>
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

// One character of UTF-8 text. An ill-formed sequence decodes to U+FFFD and covers its longest
// well-formed start (at least one byte), so a caller that steps by length never skips a valid
// character and never reads past the text.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// The character at the start of a text that is not empty.
Utf8Char DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// Writes the UTF-8 form (at most four bytes) and returns its length. Surrogates and values above
// U+10FFFF are written as U+FFFD.
std::size_t EncodeUtf8(char32_t codePoint, char* out);

} // namespace win
