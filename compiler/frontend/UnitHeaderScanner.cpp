#include "compiler/frontend/UnitHeaderScanner.h"

#include "compiler/frontend/Scanner.h"
#include "compiler/frontend/Token.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"

namespace frontend {

namespace {

constexpr std::string_view ProgramKeyword = "Программа";
constexpr std::string_view ProcedureKeyword = "Процедура";
constexpr std::string_view FunctionKeyword = "Функция";
constexpr std::string_view AlgoblockKeyword = "Алгоблок";
constexpr std::string_view InputsKeyword = "Входные_Переменные";
constexpr std::string_view OutputsKeyword = "Выходные_Переменные";
constexpr std::string_view BeginKeyword = "Начало";
constexpr std::string_view EndKeyword = "Конец";

bool IsKeyword(std::string_view word, std::string_view keyword) {
    return win::lstrcmpiA(word, keyword) == 0;
}

// Any type word of the language, as the scanner reads it, so that the two never disagree on a type name.
bool IsParameterKind(std::string_view word) {
    Scanner scanner(win::Utf8ToAnsi(std::string(word)));
    const int token = scanner.NextToken();
    return token >= Token::TypeInteger && token <= Token::TypeReal64 && scanner.NextToken() == Token::EndOfInput;
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// How a section of parameter declarations ended.
enum class SectionEnd { Closed, Abandoned, EndOfInput };

} // namespace

// The text as a stream of words separated by white space, with the line skipping of a text stream.
class UnitHeaderScanner::WordReader {
public:
    explicit WordReader(std::string_view text) : text_(text) {}

    // False, with the word untouched, when no word is left.
    bool Read(std::string& word) {
        while (position_ < text_.size() && IsBlank(text_[position_]))
            ++position_;
        if (position_ == text_.size())
            return false;
        const std::size_t start = position_;
        while (position_ < text_.size() && !IsBlank(text_[position_]))
            ++position_;
        word.assign(text_.substr(start, position_ - start));
        return true;
    }

    // Up to and including the next line feed, or to the end.
    void SkipLine() {
        const std::size_t lineFeed = text_.find('\n', position_);
        position_ = lineFeed == std::string_view::npos ? text_.size() : lineFeed + 1;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

namespace {

// Drops a comment or a string literal that opens at `open` in the word and may run over several words. True
// when a word is left to treat: what follows the closing mark in its word, or else the next word.
bool SkipEnclosed(UnitHeaderScanner::WordReader& reader, std::string& word, std::size_t open, std::string_view openMark,
                  std::string_view closeMark) {
    std::string rest = word.substr(open + openMark.size());
    while (rest.find(closeMark) == std::string::npos) {
        if (!reader.Read(rest))
            return false;
    }
    rest.erase(0, rest.find(closeMark) + closeMark.size());
    if (!rest.empty()) {
        word = std::move(rest);
        return true;
    }
    return reader.Read(word);
}

// Parameter declarations after "Начало", each a kind word and a name (cut before "=") on a line of its own.
// Abandoned leaves the offending word in `word`.
SectionEnd ReadDeclarations(UnitHeaderScanner::WordReader& reader, std::string& word) {
    for (;;) {
        if (!reader.Read(word))
            return SectionEnd::EndOfInput;
        if (IsKeyword(word, EndKeyword))
            return SectionEnd::Closed;
        if (!IsParameterKind(word))
            return SectionEnd::Abandoned;
        if (!reader.Read(word))
            return SectionEnd::EndOfInput;
        word.erase(std::min(word.find('='), word.size()));
        reader.SkipLine();
        if (!UnitHeaderScanner::IsIdentifier(word))
            return SectionEnd::Abandoned;
    }
}

} // namespace

void UnitHeaderScanner::ScanFile(const std::string& path) {
    const std::optional<std::string> read = win::ReadRegularFile(path);
    if (!read)
        return;
    const std::string& bytes = *read;
    // A text stream reads CR LF as one line break; a lone CR stays a character.
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    }
    ScanText(win::AnsiToUtf8(text));
}

void UnitHeaderScanner::ScanText(std::string_view text) {
    WordReader reader(text);
    std::string word;
    bool haveWord = reader.Read(word);
    while (haveWord) {
        if (word.find(':') != std::string::npos) {
            reader.SkipLine();
            haveWord = reader.Read(word);
        } else if (const std::size_t comment = word.find("(*"); comment != std::string::npos) {
            haveWord = SkipEnclosed(reader, word, comment, "(*", "*)");
        } else if (const std::size_t quote = word.find('"'); quote != std::string::npos) {
            haveWord = SkipEnclosed(reader, word, quote, "\"", "\"");
        } else if (IsKeyword(word, ProgramKeyword) || IsKeyword(word, ProcedureKeyword)) {
            NameTable& table = IsKeyword(word, ProgramKeyword) ? programs_ : procedures_;
            if (!reader.Read(word))
                break;
            if (IsIdentifier(word))
                table.insert(word);
            haveWord = reader.Read(word);
        } else if (IsKeyword(word, FunctionKeyword) || IsKeyword(word, AlgoblockKeyword)) {
            haveWord = ScanFunctionHeader(reader, word, IsKeyword(word, FunctionKeyword) ? functions_ : algoblocks_);
        } else {
            haveWord = reader.Read(word);
        }
    }
}

bool UnitHeaderScanner::ScanFunctionHeader(WordReader& reader, std::string& word, NameTable& table) {
    if (!reader.Read(word))
        return false;
    if (!IsIdentifier(word))
        return true;
    const std::string name = word;
    if (!reader.Read(word))
        return false;
    if (IsKeyword(word, InputsKeyword)) {
        if (!reader.Read(word))
            return false;
        if (IsKeyword(word, BeginKeyword)) {
            const SectionEnd end = ReadDeclarations(reader, word);
            if (end != SectionEnd::Closed)
                return end == SectionEnd::Abandoned;
            if (!reader.Read(word))
                return false;
        }
    }
    if (IsKeyword(word, OutputsKeyword)) {
        if (!reader.Read(word))
            return false;
        if (IsKeyword(word, BeginKeyword) && ReadDeclarations(reader, word) == SectionEnd::Abandoned)
            return true;
    }
    // The output section is complete at the end of the input too.
    table.insert(name);
    return reader.Read(word);
}

bool UnitHeaderScanner::IsIdentifier(std::string_view word) {
    if (word.empty())
        return false;
    for (std::size_t position = 0; position < word.size();) {
        const win::Utf8Char character = win::DecodeUtf8(word.substr(position));
        if (!character.valid)
            return false;
        const bool isDigit = win::IsCharAlphaNumeric(character.codePoint) && !win::IsCharAlpha(character.codePoint);
        if (position == 0 && isDigit)
            return false;
        if (!win::IsCharAlphaNumeric(character.codePoint) && character.codePoint != U'_')
            return false;
        position += character.length;
    }
    return true;
}

} // namespace frontend
