#pragma once
// Splits a text source of the language into tokens for the parser. The scanner works on the Windows-1251
// bytes of the source (single-byte, so the letter and case rules stay simple) and hands names and string
// literals on in UTF-8. It counts lines for the positions of nodes and messages and, while the parser
// asks for it, returns line ends as tokens. Every input yields tokens: what the language does not know
// reaches the parser as a single-character token for it to reject.

#include <cstddef>
#include <string>
#include <string_view>

namespace frontend {

class Scanner {
public:
    Scanner() = default;
    explicit Scanner(std::string ansiText) { Reset(std::move(ansiText)); }

    // Starts over on a new text: line 1, line mode off. The text ends at its first NUL byte.
    void Reset(std::string ansiText);

    // The next token code (Token.h, or a single character's own code); its value is left in the scanner.
    int NextToken();

    void SetLineMode(bool on) { lineMode_ = on; }
    bool LineMode() const { return lineMode_; }

    // The line of the last character read: the line on which the last token ended.
    int CurrentLine() const { return line_; }

    int IntegerValue() const { return integerValue_; }
    double RealValue() const { return realValue_; }
    // Identifiers as written and string literals with their quotes, in UTF-8.
    const std::string& TextValue() const { return textValue_; }

private:
    unsigned char At(size_t pos) const { return pos < text_.size() ? static_cast<unsigned char>(text_[pos]) : 0; }
    void Count(unsigned char c);
    void Consume(size_t count);

    int ScanWord();
    int ScanNumber();
    int ScanString();
    void SkipBlockComment();
    bool SkipLineComment();
    size_t ExponentEnd(size_t pos) const;

    std::string text_;
    size_t pos_ = 0;
    int line_ = 1;
    unsigned char lastCharacter_ = 0;
    bool lineMode_ = false;
    // A '}' reaches the rules as a line end followed by the brace; this is the brace whose line end went.
    size_t braceLineEndAt_ = std::string::npos;

    int integerValue_ = 0;
    double realValue_ = 0;
    std::string textValue_;
};

} // namespace frontend
