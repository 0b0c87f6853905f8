#include "compiler/codegen/MapTextWriter.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <utility>

namespace codegen {

std::size_t MapTextWriter::CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void MapTextWriter::SetBreakCharacters(std::string_view characters) {
    breakCharacters_.reset();
    for (const char character : characters) {
        breakCharacters_.set(static_cast<unsigned char>(character));
    }
}

void MapTextWriter::Write(std::string_view text) {
    // Names and numbers are mostly ASCII, the same bytes in the code page: only other texts need converting.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        WriteEncoded(text);
    } else {
        WriteEncoded(win::Utf8ToAnsi(text));
    }
}

void MapTextWriter::WriteEncoded(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            if (i > start) {
                Token(text.substr(start, i - start));
            }
            EndLine();
            start = i + 1;
        } else if (breakCharacters_.test(byte)) {
            Token(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) {
        Token(text.substr(start));
    }
}

void MapTextWriter::Token(std::string_view token) {
    if (pending_ && text_.size() - lineStart_ + token.size() > width_) {
        EndLine();
    }
    if (!pending_) {
        pending_ = true;
        lineStart_ = text_.size();
        for (const std::string& level : levels_) {
            text_ += level;
        }
    }
    text_ += token;
}

void MapTextWriter::EndLine() {
    pending_ = false;
    text_ += "\r\n";
}

std::string MapTextWriter::TakeText() {
    pending_ = false;
    return std::exchange(text_, std::string());
}

} // namespace codegen
