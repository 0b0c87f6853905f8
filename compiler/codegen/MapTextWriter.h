#pragma once
// Lays the map report out in lines: every line starts with the prefix of three indentation levels, and text is
// wrapped between tokens so that a line stays within the width. The text is collected in the bytes of the report
// file, Windows-1251 with CR LF line ends, so that the caller writes it as it is and constant texts can be given
// already converted.

#include <bitset>
#include <string>
#include <string_view>
#include <utility>

namespace codegen {

class MapTextWriter {
public:
    // Width 80, blank as the only break character, empty levels.
    MapTextWriter() = default;

    void SetWidth(std::size_t width) { width_ = width; }
    void SetBreakCharacters(std::string_view characters);
    // level is 1, 2 or 3; the text is in the file's code page.
    void SetLevel(int level, std::string text) { levels_[level - 1] = std::move(text); }
    const std::string& Level(int level) const { return levels_[level - 1]; }

    // Cuts the text into tokens that end just after a break character, each "\n" a token of its own; a "\n"
    // ends the pending line, another token starts a line with the prefix or joins the pending one, which is
    // ended first when the token would make it wider than the width.
    // The text is UTF-8 and is converted to the file's code page.
    void Write(std::string_view text);
    // The same for a text already in the file's code page, where every byte is a character.
    void WriteEncoded(std::string_view text);
    // Ends the pending line, or writes an empty one when none is pending: what a "\n" written does, without
    // searching a text for it.
    void EndLine();
    // Appends bytes that a writer with the same width, break characters and levels laid out from a start
    // without a pending line, as this one stands; they end their last line.
    void WriteLaidOut(std::string_view bytes);
    // The file's bytes so far, the pending line without a line end; the writer starts afresh.
    std::string TakeText();
    // The file's bytes so far, the pending line without a line end, until the next write or Clear.
    std::string_view Text() const { return text_; }
    // Starts afresh, keeping the memory for the next text.
    void Clear();
    std::size_t TextSize() const { return text_.size(); }

    // Characters of a UTF-8 text as the Windows-1251 file holds them: one byte each.
    static std::size_t CharacterCount(std::string_view utf8);

private:
    // Lays out text that holds no "\n".
    void WritePiece(std::string_view piece);
    void Token(std::string_view token);
    // The width of a new line's prefix.
    std::size_t LevelsWidth() const;

    std::size_t width_ = 80;
    // Indexed by byte: every character of the text is tested, so a search of a list of them would cost a call each.
    std::bitset<256> breakCharacters_ = std::bitset<256>().set(' ');
    std::string levels_[3];
    // Where the pending line starts in text_: in the code page its length in characters is its length in bytes.
    std::size_t lineStart_ = 0;
    // Whether text_ ends in a line not yet ended.
    bool pending_ = false;
    std::string text_;
};

} // namespace codegen
