#include "compiler/codegen/MapTextWriter.h"

#include "compiler/codegen/AnsiTextFile.h"

#include <algorithm>

namespace codegen {

std::size_t MapTextWriter::CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

MapTextWriter::MapTextWriter(std::string path) : path_(std::move(path)) {}

void MapTextWriter::Write(std::string_view text) {
    const std::string prefix = levels_[0] + levels_[1] + levels_[2];
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            if (i > start) {
                Token(text.substr(start, i - start), prefix);
            }
            Token(text.substr(i, 1), prefix);
            start = i + 1;
        } else if (breakCharacters_.find(text[i]) != std::string::npos) {
            Token(text.substr(start, i + 1 - start), prefix);
            start = i + 1;
        }
    }
    if (start < text.size()) {
        Token(text.substr(start), prefix);
    }
}

void MapTextWriter::Token(std::string_view token, const std::string& prefix) {
    if (token == "\n") {
        EndLine();
        return;
    }
    if (!pending_) {
        pending_ = prefix + std::string(token);
    } else if (CharacterCount(*pending_) + CharacterCount(token) > width_) {
        EndLine();
        pending_ = prefix + std::string(token);
    } else {
        *pending_ += token;
    }
}

void MapTextWriter::EndLine() {
    if (pending_) {
        text_ += *pending_;
        pending_.reset();
    }
    text_ += '\n';
}

bool MapTextWriter::Close() {
    if (pending_) {
        text_ += *pending_;
        pending_.reset();
    }
    return AnsiTextFile::Write(path_, text_);
}

} // namespace codegen
