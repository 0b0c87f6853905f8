#include "compiler/codegen/AnsiTextFile.h"

#include "compiler/codegen/OutputFile.h"
#include "platform/win/CodePage.h"

#include <algorithm>

namespace codegen {

std::string AnsiTextFile::Encode(std::string_view utf8Text) {
    // The converted text is widened in place by its carriage returns, moving each byte once from the end, rather
    // than copied line by line into a second string.
    std::string bytes = win::Utf8ToAnsi(utf8Text);
    std::size_t from = bytes.size();
    bytes.resize(from + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    for (std::size_t to = bytes.size(); to != from;) {
        const char byte = bytes[--from];
        bytes[--to] = byte;
        if (byte == '\n') {
            bytes[--to] = '\r';
        }
    }
    return bytes;
}

bool AnsiTextFile::Write(const std::string& path, std::string_view utf8Text) {
    return WriteOutputFile(path, Encode(utf8Text));
}

} // namespace codegen
