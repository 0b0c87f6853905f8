#include "compiler/codegen/AnsiTextFile.h"

#include "compiler/codegen/OutputFile.h"
#include "platform/win/CodePage.h"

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
    return WriteOutputFile(path, bytes);
}

} // namespace codegen
