/*
 * Rewrites one program file in code page 1251 from start to end in memory, then swaps it in
 * through a temporary file. ConvertFile cuts the text into lines and passes each to ConvertLine
 * with the same comment flag, so the lines must go through in file order. ConvertLine walks a line
 * byte by byte and looks up a run of name bytes in the replacement map that the constructor fills.
 */
#include "studio/text_editor/CSTFileConverter.h"

#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"
#include "studio/source_text/SourceBytes.h"

#include <algorithm>

namespace studio {

namespace {

// Lower case of code page 1251: Latin and Cyrillic letters.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        if ((value >= 'A' && value <= 'Z') || (value >= 0xC0 && value <= 0xDF)) {
            // Capital and small letters of these two ranges lie 0x20 apart: 0x41 becomes 0x61,
            // 0xC0 becomes 0xE0.
            return static_cast<char>(value + 0x20);
        }
        // This letter pair stands outside the Cyrillic run and is only 0x10 apart, so it needs its
        // own case.
        return value == 0xA8 ? static_cast<char>(0xB8) : byte;
    });
    return text;
}

} // namespace

CSTFileConverter::CSTFileConverter(std::string path) : path_(std::move(path)) {
    // Keys must be in lower case, because ConvertLine lowers a word before it searches the map.
    replacements_[win::Utf8ToAnsi("вещ")] = win::Utf8ToAnsi("Вещ32");
    replacements_[win::Utf8ToAnsi("цел")] = win::Utf8ToAnsi("Цел16");
}

std::string CSTFileConverter::ConvertLine(const std::string& line, bool& inBlockComment) const {
    std::string result;
    std::size_t index = 0;
    while (index < line.size()) {
        const char byte = line[index];
        // The zero stands in after the last byte, so the two-byte comment marks cannot match past
        // the line's end.
        const char next = index + 1 < line.size() ? line[index + 1] : '\0';
        if (inBlockComment) {
            result += byte;
            if (byte == '*' && next == ')') {
                result += next;
                ++index;
                inBlockComment = false;
            }
            ++index;
        } else if (byte == '(' && next == '*') {
            result += "(*";
            // Stepping over both bytes keeps the star of "(*)" from closing the comment it has
            // just opened.
            index += 2;
            inBlockComment = true;
        } else if (byte == ':') {
            result += line.substr(index);
            break;
        } else if (byte == '"') {
            const std::size_t close = line.find('"', index + 1);
            // A string without a closing quote runs to the end of its line and does not carry over
            // to the next.
            const std::size_t end = close == std::string::npos ? line.size() : close + 1;
            result += line.substr(index, end - index);
            index = end;
        } else if (IsNameByte(static_cast<unsigned char>(byte))) {
            std::size_t end = index;
            while (end < line.size() && IsNameByte(static_cast<unsigned char>(line[end]))) {
                ++end;
            }
            const std::string word = line.substr(index, end - index);
            const auto replacement = replacements_.find(LowerCase(word));
            // Lower case serves the lookup only; a word that is not in the map keeps its own
            // spelling.
            result += replacement == replacements_.end() ? word : replacement->second;
            index = end;
        } else {
            result += byte;
            ++index;
        }
    }
    return result;
}

bool CSTFileConverter::ReplaceTarget(const std::string& temporary, const std::string& target) {
    return win::RenameOver(temporary, target);
}

bool CSTFileConverter::ConvertFile() {
    const std::optional<std::string> read = win::ReadRegularFile(path_);
    if (!read) {
        return false;
    }
    const std::string& text = *read;
    std::string converted;
    bool inBlockComment = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        end = end == std::string::npos ? text.size() : end;
        // For "a\r\n" end is 2 and the length 1. The test end > start keeps an empty line from
        // looking at a byte of the line before.
        const std::size_t length = end > start && text[end - 1] == '\r' ? end - 1 - start : end - start;
        converted += ConvertLine(text.substr(start, length), inBlockComment);
        // A last line without a break gains one here, while an empty file stays empty because the
        // loop never runs.
        converted += "\r\n";
        start = next;
    }
    return win::WriteFileSafely(path_, converted, [this](const std::string& temporary, const std::string& target) {
        return ReplaceTarget(temporary, target);
    });
}

} // namespace studio
