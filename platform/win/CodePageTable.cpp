#include "platform/win/CodePageTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace win {

namespace {

// iconv's answer for one byte; no value when the code page leaves the byte undefined.
std::optional<char32_t> ConvertByte(iconv_t converter, unsigned char byte) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char input = static_cast<char>(byte);
    char* inputPointer = &input;
    std::size_t inputLeft = 1;
    char output[4];
    char* outputPointer = output;
    std::size_t outputLeft = sizeof output;
    if (iconv(converter, &inputPointer, &inputLeft, &outputPointer, &outputLeft) == static_cast<std::size_t>(-1) ||
        outputLeft != 0) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(output);
    return static_cast<char32_t>(bytes[0]) << 24 | static_cast<char32_t>(bytes[1]) << 16 |
           static_cast<char32_t>(bytes[2]) << 8 | bytes[3];
}

} // namespace

CodePageTable::CodePageTable(const char* iconvName) {
    iconv_t converter = iconv_open("UTF-32BE", iconvName);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw Error(std::string("no converter for the code page ") + iconvName + ": " + std::strerror(errno));
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Windows gives a byte its page leaves undefined the C1 control of the same number, so such
        // bytes still survive a trip through Unicode and back.
        toUnicode_[byte] = ConvertByte(converter, static_cast<unsigned char>(byte)).value_or(byte);
    }
    iconv_close(converter);

    fromUnicode_.assign(*std::max_element(toUnicode_.begin(), toUnicode_.end()) + 1, -1);
    for (unsigned byte = 0; byte < 256; ++byte) {
        short& slot = fromUnicode_[toUnicode_[byte]];
        if (slot < 0) {
            slot = static_cast<short>(byte);
        }
    }
    keepsAscii_ = true;
    for (char32_t character = 0; character < 0x80; ++character) {
        keepsAscii_ = keepsAscii_ && FromUnicode(character) == character;
    }
}

const CodePageTable& CodePageTable::Ansi() {
    static const CodePageTable table("CP1251");
    return table;
}

const CodePageTable& CodePageTable::Oem() {
    static const CodePageTable table("CP866");
    return table;
}

} // namespace win
