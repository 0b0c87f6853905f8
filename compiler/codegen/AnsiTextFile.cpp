#include "compiler/codegen/AnsiTextFile.h"

#include "compiler/codegen/OutputFile.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace codegen {

std::string AnsiTextFile::Encode(std::string_view utf8Text) {
    // The converted text is widened in place by its carriage returns, each line moved once from the end, rather
    // than copied line by line into a second string.
    std::string bytes = win::Utf8ToAnsi(utf8Text);
    std::size_t end = bytes.size();
    std::size_t lineFeeds = 0;
    for (const char* at = bytes.data(); (at = static_cast<const char*>(std::memchr(at, '\n', bytes.data() + end - at)));
         ++at) {
        ++lineFeeds;
    }
    bytes.resize(end + lineFeeds);
    for (std::size_t to = bytes.size(); to != end;) {
        // Here every line feed before end is still to be moved, and to is end plus as many places as there are.
        const void* lineFeed = memrchr(bytes.data(), '\n', end);
        const std::size_t start = static_cast<const char*>(lineFeed) - bytes.data() + 1;
        to -= end - start;
        std::memmove(bytes.data() + to, bytes.data() + start, end - start);
        bytes[--to] = '\n';
        bytes[--to] = '\r';
        end = start - 1;
    }
    return bytes;
}

bool AnsiTextFile::Write(const std::string& path, std::string_view utf8Text) {
    try {
        WriteOutputFile(path, Encode(utf8Text));
        return true;
    } catch (const OutputFileError&) {
        return false;
    }
}

} // namespace codegen
