/*
 * Splits one line of the language into colour blocks in a single pass over its bytes, with the
 * bits of the cookie as the state. A block holds only a start position and a colour, so it lasts
 * until the next one. Comments, strings and directives set the base colour, and keywords and
 * numbers are laid over it word by word. Lines must be fed in order, each with the cookie returned
 * for the one before.
 */
#include "studio/text_editor/LanguageColouring.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "studio/shell/LanguageWords.h"
#include "studio/source_text/SourceBytes.h"

#include <algorithm>

namespace studio {

namespace {

// Takes an unsigned byte because a signed char would make the Cyrillic letters negative and fail
// the 0xC0 test.
bool IsWordChar(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte >= 0xC0 || byte == '_' || byte == '.';
}

bool IsHexDigit(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

bool IsDecimalDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

int WordColor(std::string_view word) {
    if (IsLanguageKeyword(word)) {
        return ColorKeyword;
    }
    return IsLanguageNumber(word) ? ColorNumber : -1;
}

} // namespace

bool IsLanguageKeyword(std::string_view word) {
    const std::string text = win::AnsiToUtf8(word);
    const auto isText = [&text](std::string_view keyword) { return win::lstrcmpiA(text, keyword) == 0; };
    return std::any_of(LanguageStatementWords.begin(), LanguageStatementWords.end(), isText) ||
           std::any_of(LanguageTypeWords.begin(), LanguageTypeWords.end(), isText);
}

bool IsLanguageNumber(std::string_view word) {
    if (word.size() > 2 && word[0] == '0' && word[1] == 'x') {
        return std::all_of(word.begin() + 2, word.end(), IsHexDigit);
    }
    if (word.empty() || !IsDecimalDigit(word[0])) {
        return false;
    }
    return std::all_of(word.begin() + 1, word.end(), [](char byte) {
        return IsDecimalDigit(byte) || byte == '+' || byte == '-' || byte == '.' || byte == 'e' || byte == 'E';
    });
}

int ColorizeLine(int cookie, std::string_view line, std::vector<TextBlock>* blocks) {
    if (line.empty()) {
        return cookie & CookieBlockComment;
    }
    // Positions never go backwards: a block before the last one is dropped. One at the same
    // position is still added after it, as when a comment opens at the start of the line.
    const auto emit = [blocks](int position, int color) {
        if (blocks != nullptr && (blocks->empty() || blocks->back().charPos <= position)) {
            blocks->push_back({position, color});
        }
    };
    const auto emitWord = [&](int start, int end) {
        const int color = WordColor(line.substr(start, end - start));
        if (color >= 0) {
            emit(start, color);
        }
    };
    bool firstChar = (cookie & ~CookieBlockComment) == 0;
    bool redefine = true;
    bool stepBack = false;
    int wordStart = -1;
    const int length = static_cast<int>(line.size());
    for (int index = 0;; ++index) {
        if (redefine) {
            int color = ColorNormalText;
            // Several bits can be set at once, and the order of the tests decides. A string in a
            // directive has cookie 2 + 8 = 10 and is coloured as a string; once it closes, 2 is
            // left and the directive's colour returns.
            if (cookie & (CookieLineComment | CookieBlockComment)) {
                color = ColorComment;
            } else if (cookie & CookieString) {
                color = ColorString;
            } else if (cookie & CookiePreprocessor) {
                color = ColorPreprocessor;
            }
            // A word's end is noticed at its delimiter but handled one round later. In "if x" the
            // space at 2 ends the keyword, and the round for index 3 puts the normal colour back
            // from 2.
            emit(stepBack ? index - 1 : index, color);
            redefine = false;
            stepBack = false;
        }
        // Tested after the block above, so a change of state on the last byte still gets its
        // block, at the line's length.
        if (index == length) {
            break;
        }
        // The open states are tested before the openers, so a colon or quote inside a comment or
        // string starts nothing.
        if (cookie & CookieLineComment) {
            emit(index, ColorComment);
            break;
        }
        const char byte = line[index];
        if (cookie & CookieString) {
            if (byte == '"' && (index == 0 || line[index - 1] != '\\')) {
                cookie &= ~CookieString;
                redefine = true;
            }
            continue;
        }
        if (cookie & CookieBlockComment) {
            if (byte == ')' && index > 0 && line[index - 1] == '*') {
                cookie &= ~CookieBlockComment;
                redefine = true;
            }
            continue;
        }
        if (byte == ':') {
            emit(index, ColorComment);
            cookie |= CookieLineComment;
            break;
        }
        if (byte == '"') {
            emit(index, ColorString);
            cookie |= CookieString;
            continue;
        }
        if (index > 0 && byte == '*' && line[index - 1] == '(') {
            emit(index - 1, ColorComment);
            cookie |= CookieBlockComment;
            continue;
        }
        if (firstChar) {
            if (byte == '#') {
                emit(index, ColorPreprocessor);
                cookie |= CookiePreprocessor;
                continue;
            }
            if (!IsBlank(byte)) {
                firstChar = false;
            }
        }
        // Without a block list only the cookie matters, and words never change it.
        if (blocks == nullptr) {
            continue;
        }
        if (IsWordChar(static_cast<unsigned char>(byte))) {
            if (wordStart < 0) {
                wordStart = index;
            }
        } else if (wordStart >= 0) {
            emitWord(wordStart, index);
            redefine = true;
            stepBack = true;
            wordStart = -1;
        }
    }
    // A word that reaches the end of the line meets no delimiter in the loop: in "x if" the
    // keyword from 2 to 4 is coloured here.
    if (wordStart >= 0) {
        emitWord(wordStart, length);
    }
    return cookie & CookieBlockComment;
}

} // namespace studio
