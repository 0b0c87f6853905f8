/*
 * Finds unit headers in two passes: SplitWords cuts the text into words with line numbers,
 * dropping blanks and comments, and ParseText walks the words looking for a keyword that opens a
 * line. For functions and algoblocks it hands its word index to ReadBlocks, which collects the
 * variables and returns the index where the walk resumes. The splitting works on code page 1251,
 * where each letter is one byte; words go back to UTF-8 when they are compared or stored.
 */
#include "studio/project/UnitHeaderReader.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "platform/win/RegularFile.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CharacterClasses.h"

#include <optional>

namespace studio {

namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// Splits the text (code page 1251) into words, each with its line and whether it opens its line.
struct Word {
    std::string text;
    std::int32_t line;
    bool lineStart;
};

std::vector<Word> SplitWords(const std::string& ansi) {
    std::vector<Word> words;
    std::int32_t line = 1;
    bool lineStart = true;
    std::size_t at = 0;
    while (at < ansi.size()) {
        const char character = ansi[at];
        if (character == '\n') {
            ++line;
            lineStart = true;
            ++at;
        } else if (IsBlank(character)) {
            ++at;
        } else if (character == ':') {
            // Stops on the newline itself, not past it, so that the first branch still counts the
            // line.
            at = ansi.find('\n', at);
            at = at == std::string::npos ? ansi.size() : at;
        } else if (ansi.compare(at, 2, "(*") == 0) {
            // The search starts after the opening mark, so "(*)" does not close itself. A comment
            // without an end swallows the rest of the text.
            const std::size_t end = ansi.find("*)", at + 2);
            const std::size_t stop = end == std::string::npos ? ansi.size() : end + 2;
            for (std::size_t i = at; i < stop; ++i) {
                if (ansi[i] == '\n') {
                    ++line;
                    // The first word after a comment that spans lines counts as opening its line;
                    // a comment within one line leaves the flag as it was.
                    lineStart = true;
                }
            }
            at = stop;
        } else {
            std::size_t end = at;
            // A word also ends where a comment begins without a blank before it: "X:note" gives
            // the word "X".
            while (end < ansi.size() && !IsBlank(ansi[end]) && ansi[end] != ':' && ansi.compare(end, 2, "(*") != 0) {
                ++end;
            }
            words.push_back({ansi.substr(at, end - at), line, lineStart});
            lineStart = false;
            at = end;
        }
    }
    return words;
}

bool IsWord(const Word& word, const char* keyword) {
    return win::lstrcmpiA(win::AnsiToUtf8(word.text), keyword) == 0;
}

bool IsNameByte(unsigned char byte) {
    // In code page 1251 the bytes 0xC0 to 0xFF are the letters "А" to "я".
    return IsLetter(byte) || byte >= 0xC0 || byte == '_';
}

// The variable name a declaration word starts with: letters, digits and "_", then nothing or an initial value.
std::optional<std::string> DeclaredName(const std::string& word) {
    if (word.empty() || !IsNameByte(static_cast<unsigned char>(word[0]))) {
        return std::nullopt;
    }
    std::size_t end = 1;
    while (end < word.size() &&
           (IsNameByte(static_cast<unsigned char>(word[end])) || IsDigit(static_cast<unsigned char>(word[end])))) {
        ++end;
    }
    // "X1=5" gives the name "X1", while "X1+5" gives none.
    if (end < word.size() && word[end] != '=') {
        return std::nullopt;
    }
    return win::AnsiToUtf8(word.substr(0, end));
}

// Reads the declaration blocks after a function's or algoblock's name (at the word `at`); the index of the
// first word that is not part of them.
std::size_t ReadBlocks(const std::vector<Word>& words, std::size_t at, UnitHeader& header,
                       const CKeyWordsStore* keywords) {
    bool inputsAllowed = true;
    while (at < words.size()) {
        const bool inputs = inputsAllowed && IsWord(words[at], "Входные_Переменные");
        if (!inputs && !IsWord(words[at], "Выходные_Переменные")) {
            return at;
        }
        // Inputs may only come first and once: after this, another "Входные_Переменные" fails both
        // tests above and ends the reading.
        inputsAllowed = false;
        if (++at == words.size() || !IsWord(words[at], "Начало")) {
            return at;
        }
        std::vector<UnitVariable>& variables = inputs ? header.inputs : header.outputs;
        for (++at;;) {
            if (at == words.size()) {
                return at;
            }
            if (IsWord(words[at], "Конец")) {
                ++at;
                break;
            }
            const std::int32_t type = keywords ? keywords->GetTypeCode(win::AnsiToUtf8(words[at].text)) : 0;
            const bool named = at + 1 < words.size() && words[at + 1].line == words[at].line;
            const std::optional<std::string> name = named ? DeclaredName(words[at + 1].text) : std::nullopt;
            if (type == 0 || !name) {
                // The offending word is not consumed, so if it is a keyword that opens its line,
                // ParseText still sees it as the next header.
                return at;
            }
            variables.push_back({*name, type});
            const std::int32_t line = words[at].line;
            // Skips the rest of the line, so one declaration yields one variable whatever follows
            // its name.
            while (at < words.size() && words[at].line == line) {
                ++at;
            }
        }
    }
    return at;
}

} // namespace

UnitHeaders TextUnitHeaderReader::ParseFile(const std::string& path) const {
    const std::optional<std::string> text = win::ReadRegularFile(path);
    if (!text) {
        return {};
    }
    return ParseText(win::AnsiToUtf8(*text));
}

UnitHeaders TextUnitHeaderReader::ParseText(const std::string& text) const {
    UnitHeaders headers;
    const std::vector<Word> words = SplitWords(win::Utf8ToAnsi(text));
    const std::pair<const char*, std::vector<UnitHeader> UnitHeaders::*> keywords[] = {
        {"Программа", &UnitHeaders::programs},
        {"Процедура", &UnitHeaders::procedures},
        {"Функция", &UnitHeaders::functions},
        {"Алгоблок", &UnitHeaders::algoblocks},
    };
    std::size_t i = 0;
    // A header needs a word after its keyword, so the last word is not tried as one.
    while (i + 1 < words.size()) {
        const std::size_t keywordAt = i++;
        if (!words[keywordAt].lineStart) {
            continue;
        }
        const std::string keyword = win::AnsiToUtf8(words[keywordAt].text);
        const std::string name = win::AnsiToUtf8(words[keywordAt + 1].text);
        for (const auto& [word, list] : keywords) {
            if (win::lstrcmpiA(keyword, word) != 0 || !IsValidIdentifierUnderscore(name)) {
                continue;
            }
            UnitHeader header{name, words[keywordAt].line, {}, {}};
            // Steps over the name too, so a name standing at the start of a line is not tried as a
            // keyword.
            i = keywordAt + 2;
            if (list == &UnitHeaders::functions || list == &UnitHeaders::algoblocks) {
                i = ReadBlocks(words, i, header, keywords_);
            }
            (headers.*list).push_back(std::move(header));
        }
    }
    return headers;
}

} // namespace studio
