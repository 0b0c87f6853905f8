#include "compiler/codegen/AnsiTextFile.h"

#include "compiler/codegen/OutputFile.h"
#include "platform/win/CodePage.h"

#include <algorithm>

namespace codegen {

std::string AnsiTextFile::Encode(std::string_view utf8Text) {
    const std::string ansi = win::Utf8ToAnsi(utf8Text);
    std::string bytes;
    bytes.reserve(ansi.size() + static_cast<std::size_t>(std::count(ansi.begin(), ansi.end(), '\n')));
    std::size_t start = 0;
    for (std::size_t end; (end = ansi.find('\n', start)) != std::string::npos; start = end + 1) {
        bytes.append(ansi, start, end - start);
        bytes += "\r\n";
    }
    bytes.append(ansi, start);
    return bytes;
}

bool AnsiTextFile::Write(const std::string& path, std::string_view utf8Text) {
    return WriteOutputFile(path, Encode(utf8Text));
}

} // namespace codegen
