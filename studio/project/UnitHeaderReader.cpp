#include "studio/project/UnitHeaderReader.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "studio/shell/CharacterClasses.h"

#include <fstream>
#include <iterator>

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
            at = ansi.find('\n', at);
            at = at == std::string::npos ? ansi.size() : at;
        } else if (ansi.compare(at, 2, "(*") == 0) {
            const std::size_t end = ansi.find("*)", at + 2);
            const std::size_t stop = end == std::string::npos ? ansi.size() : end + 2;
            for (std::size_t i = at; i < stop; ++i) {
                if (ansi[i] == '\n') {
                    ++line;
                    lineStart = true;
                }
            }
            at = stop;
        } else {
            std::size_t end = at;
            while (end < ansi.size() && !IsBlank(ansi[end]) && ansi[end] != ':' &&
                   ansi.compare(end, 2, "(*") != 0) {
                ++end;
            }
            words.push_back({ansi.substr(at, end - at), line, lineStart});
            lineStart = false;
            at = end;
        }
    }
    return words;
}

} // namespace

UnitHeaders TextUnitHeaderReader::ParseFile(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    return ParseText(win::AnsiToUtf8(std::string(std::istreambuf_iterator<char>(file), {})));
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
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (!words[i].lineStart) {
            continue;
        }
        const std::string keyword = win::AnsiToUtf8(words[i].text);
        for (const auto& [word, list] : keywords) {
            const std::string name = win::AnsiToUtf8(words[i + 1].text);
            if (win::lstrcmpiA(keyword, word) == 0 && IsValidIdentifierUnderscore(name)) {
                (headers.*list).push_back({name, words[i].line});
            }
        }
    }
    return headers;
}
