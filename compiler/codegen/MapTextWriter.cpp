#include "compiler/codegen/MapTextWriter.h"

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

void MapTextWriter::SetLevel(int level, std::string text) {
    std::string& stored = levels_[level - 1];
    levelCharacters_ = levelCharacters_ - CharacterCount(stored) + CharacterCount(text);
    stored = std::move(text);
}

void MapTextWriter::Write(std::string_view text) {
    // Characters are counted in the same pass that looks for the ends of tokens.
    std::size_t start = 0;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            if (i > start) {
                Token(text.substr(start, i - start), characters);
            }
            EndLine();
            start = i + 1;
            characters = 0;
            continue;
        }
        characters += (byte & 0xC0) != 0x80;
        if (breakCharacters_.test(byte)) {
            Token(text.substr(start, i + 1 - start), characters);
            start = i + 1;
            characters = 0;
        }
    }
    if (start < text.size()) {
        Token(text.substr(start), characters);
    }
}

void MapTextWriter::Token(std::string_view token, std::size_t characters) {
    if (pending_ && pendingCharacters_ + characters > width_) {
        EndLine();
    }
    if (!pending_) {
        pending_ = true;
        pendingCharacters_ = levelCharacters_;
        for (const std::string& level : levels_) {
            text_ += level;
        }
    }
    text_ += token;
    pendingCharacters_ += characters;
}

void MapTextWriter::EndLine() {
    pending_ = false;
    text_ += '\n';
}

std::string MapTextWriter::TakeText() {
    pending_ = false;
    return std::exchange(text_, std::string());
}

} // namespace codegen
