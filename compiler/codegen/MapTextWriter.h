#pragma once
// Lays the map report out in lines: every line starts with the prefix of three indentation levels, text is
// wrapped between tokens so that a line stays within the width, and the file is written at Close.

#include <optional>
#include <string>
#include <string_view>

namespace codegen {

class MapTextWriter {
public:
    // Width 80, blank as the only break character, empty levels.
    explicit MapTextWriter(std::string path);

    void SetWidth(std::size_t width) { width_ = width; }
    void SetBreakCharacters(std::string characters) { breakCharacters_ = std::move(characters); }
    // level is 1, 2 or 3.
    void SetLevel(int level, std::string text) { levels_[level - 1] = std::move(text); }
    const std::string& Level(int level) const { return levels_[level - 1]; }

    // Cuts the text into tokens that end just after a break character, each "\n" a token of its own; a "\n"
    // ends the pending line, another token starts a line with the prefix or joins the pending one, which is
    // ended first when the token would make it wider than the width.
    void Write(std::string_view text);
    // Writes the pending line without a line end and the file; false when the file could not be written.
    bool Close();

    // Characters of a UTF-8 text as the Windows-1251 file holds them: one byte each.
    static std::size_t CharacterCount(std::string_view utf8);

private:
    void Token(std::string_view token, const std::string& prefix);
    void EndLine();

    std::string path_;
    std::size_t width_ = 80;
    std::string breakCharacters_ = " ";
    std::string levels_[3];
    std::optional<std::string> pending_;
    std::string text_;
};

} // namespace codegen
