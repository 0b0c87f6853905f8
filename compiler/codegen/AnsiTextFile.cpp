#include "compiler/codegen/AnsiTextFile.h"

#include "platform/win/CodePage.h"

#include <fstream>

namespace codegen {

bool AnsiTextFile::Write(const std::string& path, std::string_view utf8Text) {
    const std::string ansi = win::Utf8ToAnsi(utf8Text);
    std::string bytes;
    bytes.reserve(ansi.size() + ansi.size() / 16);
    for (const char c : ansi) {
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

} // namespace codegen
