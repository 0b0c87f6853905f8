#include "compiler/codegen/MapTextWriter.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <cassert>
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
    for (;;) {
        const std::size_t end = text.find('\n');
        WritePiece(text.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        EndLine();
        text.remove_prefix(end + 1);
    }
}

void MapTextWriter::WriteLaidOut(std::string_view bytes) {
    assert(!pending_);
    text_ += bytes;
}

void MapTextWriter::WritePiece(std::string_view piece) {
    // A piece that fits on the line as it stands breaks nowhere, so it joins the line whole: the tokens it would be
    // cut into would join it one after another. Nearly every piece of a report is such, and a test of every byte
    // and an append per token would cost far more than the piece itself.
    if (piece.empty()) {
        return;
    }
    const std::size_t lineWidth = pending_ ? text_.size() - lineStart_ : LevelsWidth();
    if (lineWidth + piece.size() <= width_) {
        Token(piece);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (breakCharacters_.test(static_cast<unsigned char>(piece[i]))) {
            Token(piece.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < piece.size()) {
        Token(piece.substr(start));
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

std::size_t MapTextWriter::LevelsWidth() const {
    return levels_[0].size() + levels_[1].size() + levels_[2].size();
}

void MapTextWriter::EndLine() {
    pending_ = false;
    text_ += "\r\n";
}

void MapTextWriter::Clear() {
    pending_ = false;
    text_.clear();
}

std::string MapTextWriter::TakeText() {
    pending_ = false;
    return std::exchange(text_, std::string());
}

} // namespace codegen
