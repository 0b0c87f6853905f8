#pragma once
// The text files the translator writes for people: Windows-1251 with CR LF line ends, as the original tools
// read them.

#include <string>
#include <string_view>

namespace codegen {

class AnsiTextFile {
public:
    // Replaces the file with the UTF-8 text converted, every "\n" written as CR LF; false when the file could not
    // be created or written whole.
    static bool Write(const std::string& path, std::string_view utf8Text);
    // The bytes Write writes for the text.
    static std::string Encode(std::string_view utf8Text);
};

} // namespace codegen
