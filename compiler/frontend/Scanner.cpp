#include "compiler/frontend/Scanner.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/Token.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <span>
#include <unordered_map>
#include <utility>

namespace frontend {

namespace {

struct Spelling {
    std::string_view utf8;
    int code;
};

constexpr Spelling Keywords[] = {
    {"Если", Token::If},
    {"Иначе_Если", Token::ElseIf},
    {"Иначе", Token::Else},
    {"Для", Token::For},
    {"Прервать", Token::Break},
    {"Программа", Token::Program},
    {"Процедура", Token::Procedure},
    {"Функция", Token::Function},
    {"Алгоблок", Token::Algoblock},
    {"Входные_Переменные", Token::Inputs},
    {"Выходные_Переменные", Token::Outputs},
    {"Выход", Token::Return},
    {"Переменные", Token::Variables},
    {"Константы", Token::Constants},
    {"Начало", Token::Begin},
    {"Конец", Token::End},
    {"Вкл", Token::TimerOn},
    {"Выкл", Token::TimerOff},
    {"Цел", Token::TypeInteger},
    {"Вещ", Token::TypeReal},
    {"Лог", Token::TypeLogical},
    {"Стр", Token::TypeString},
    {"Цел8", Token::TypeInteger8},
    {"Цел16", Token::TypeInteger16},
    {"Цел32", Token::TypeInteger32},
    {"Вещ32", Token::TypeReal32},
    {"Вещ64", Token::TypeReal64},
};

constexpr Spelling Prefixes[] = {
    {"ВА", Token::PrefixVA}, {"АВ", Token::PrefixAV}, {"РВ", Token::PrefixRV},  {"ВД", Token::PrefixVD},
    {"ДВ", Token::PrefixDV}, {"ПВ", Token::PrefixPV}, {"ПЦ", Token::PrefixPTS}, {"ПЛ", Token::PrefixPL},
    {"ТС", Token::PrefixTS}, {"ТМ", Token::PrefixTM}, {"ТЧ", Token::PrefixTCH},
};

// Lower-cased Windows-1251 spellings of the keywords and prefixes, built once.
class SpellingTable {
public:
    explicit SpellingTable(std::span<const Spelling> spellings) : lower_(win::CharLowerAnsiBytes()) {
        for (const Spelling& spelling : spellings) {
            std::string ansi = win::Utf8ToAnsi(spelling.utf8);
            win::CharLowerAnsiInPlace(ansi);
            longest_ = std::max(longest_, ansi.size());
            firstBytes_.set(static_cast<unsigned char>(ansi.front()));
            codes_.emplace(std::move(ansi), spelling.code);
        }
    }

    // The code of a word, or 0; the word is compared ignoring the case of its letters.
    int Find(std::string_view ansiWord) const {
        // Most words are identifiers, and most of those begin with no letter a spelling begins with.
        if (ansiWord.empty() || ansiWord.size() > longest_ ||
            !firstBytes_.test(static_cast<unsigned char>(Lower(ansiWord[0])))) {
            return 0;
        }
        std::array<char, 32> lowered{};
        for (size_t i = 0; i < ansiWord.size(); ++i) {
            lowered[i] = Lower(ansiWord[i]);
        }
        const auto found = codes_.find(std::string(lowered.data(), ansiWord.size()));
        return found != codes_.end() ? found->second : 0;
    }

private:
    char Lower(char byte) const { return lower_[static_cast<unsigned char>(byte)]; }

    std::unordered_map<std::string, int> codes_;
    size_t longest_ = 0;
    // The lower-cased first bytes of the spellings.
    std::bitset<256> firstBytes_;
    // Every byte of the code page lower-cased, for the words looked up.
    const std::array<char, 256>& lower_;
};

const SpellingTable& KeywordTable() {
    static const SpellingTable table(Keywords);
    return table;
}

const SpellingTable& PrefixTable() {
    static const SpellingTable table(Prefixes);
    return table;
}

// Any run of this many decimal digits is an integer below 2^31.
constexpr size_t MaxExactDigits = 9;

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Latin letters and the Russian letters of Windows-1251 (А..я, Ё, ё); the code page's other Cyrillic
// letters are not letters of the language.
bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

bool IsWordCharacter(unsigned char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

// Numbers are read with a decimal point whatever locale the process runs in.
double ParseDouble(const std::string& text, bool& outOfRange) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    errno = 0;
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
    outOfRange = errno == ERANGE;
    return value;
}

} // namespace

void Scanner::Reset(std::string ansiText) {
    text_ = std::move(ansiText);
    text_.resize(std::strlen(text_.c_str()));
    pos_ = 0;
    line_ = 1;
    lastCharacter_ = 0;
    lineMode_ = false;
    braceLineEndAt_ = std::string::npos;
    integerValue_ = 0;
    realValue_ = 0;
    textValue_.clear();
}

// Lines are counted as characters are read: a character that follows a line feed starts a new line.
void Scanner::Count(unsigned char c) {
    if (lastCharacter_ == '\n') {
        ++line_;
    }
    lastCharacter_ = c;
}

// A brace whose line end was delivered has been read (and counted) already.
void Scanner::Consume(size_t count) {
    const size_t end = std::min(pos_ + count, text_.size());
    if (pos_ < end && (braceLineEndAt_ < pos_ || braceLineEndAt_ >= end)) {
        // Every character read after a line feed starts a line: the line feeds before the last character, and the
        // one read before these, if any.
        line_ += (lastCharacter_ == '\n' ? 1 : 0) +
                 static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(end - 1), '\n'));
        lastCharacter_ = static_cast<unsigned char>(text_[end - 1]);
        pos_ = end;
        return;
    }
    for (; pos_ < end; ++pos_) {
        if (pos_ != braceLineEndAt_) {
            Count(static_cast<unsigned char>(text_[pos_]));
        }
    }
}

int Scanner::NextToken() {
    for (;;) {
        if (pos_ >= text_.size()) {
            return Token::EndOfInput;
        }
        const unsigned char c = At(pos_);
        if (c == '}' && braceLineEndAt_ != pos_) {
            braceLineEndAt_ = pos_;
            Count(c);
            if (lineMode_) {
                return Token::LineEnd;
            }
            continue;
        }
        if (IsLetter(c) || (c == '_' && (IsLetter(At(pos_ + 1)) || IsDigit(At(pos_ + 1))))) {
            return ScanWord();
        }
        if (IsDigit(c)) {
            return ScanNumber();
        }
        switch (c) {
        case ' ':
        case '\t': {
            size_t end = pos_ + 1;
            while (IsBlank(At(end))) {
                ++end;
            }
            Consume(end - pos_);
            continue;
        }
        case '\n':
            Consume(1);
            if (lineMode_) {
                return Token::LineEnd;
            }
            continue;
        case '\r':
            if (At(pos_ + 1) != '\n') {
                Consume(1);
                return c;
            }
            Consume(2);
            if (lineMode_) {
                return Token::LineEnd;
            }
            continue;
        case ':':
            if (SkipLineComment() && lineMode_) {
                return Token::LineEnd;
            }
            continue;
        case '(':
            if (At(pos_ + 1) == '*') {
                SkipBlockComment();
                continue;
            }
            Consume(1);
            return c;
        case '"':
            return ScanString();
        case '.':
            if (At(pos_ + 1) == '.' && At(pos_ + 2) == '.') {
                Consume(3);
                return Token::Range;
            }
            // Latin A or a, Cyrillic А or а.
            if (const unsigned char letter = At(pos_ + 1);
                (letter == 'A' || letter == 'a' || letter == 0xC0 || letter == 0xE0) && IsDigit(At(pos_ + 2))) {
                Consume(2);
                return Token::Attribute;
            }
            Consume(1);
            return c;
        case '<':
        case '>':
            if (At(pos_ + 1) == '=') {
                Consume(2);
                return c == '<' ? Token::LessOrEqual : Token::GreaterOrEqual;
            }
            Consume(1);
            return c == '<' ? Token::Less : Token::Greater;
        case '!':
            Consume(1);
            return Token::Not;
        case '+':
            Consume(1);
            return Token::Plus;
        case '-':
            Consume(1);
            return Token::Minus;
        case '*':
            Consume(1);
            return Token::Multiply;
        case '/':
            Consume(1);
            return Token::Divide;
        case '=':
            Consume(1);
            return Token::Equal;
        case '#':
            Consume(1);
            return Token::NotEqual;
        case '&':
            Consume(1);
            return Token::And;
        case '|':
            Consume(1);
            return Token::Or;
        case '^':
            Consume(1);
            return Token::ExclusiveOr;
        default:
            Consume(1);
            return c;
        }
    }
}

// A word is a keyword (as a whole, any letter case), a system-variable prefix when digits alone complete
// the word or a '[' follows after blanks (only the two letters are taken), or else an identifier.
int Scanner::ScanWord() {
    size_t end = pos_ + 1;
    while (IsWordCharacter(At(end))) {
        ++end;
    }
    const std::string_view word(text_.data() + pos_, end - pos_);
    if (const int keyword = KeywordTable().Find(word)) {
        Consume(word.size());
        return keyword;
    }
    if (word.size() >= 2) {
        if (const int prefix = PrefixTable().Find(word.substr(0, 2))) {
            bool digitsOnly = word.size() > 2;
            for (size_t i = 2; i < word.size() && digitsOnly; ++i) {
                digitsOnly = IsDigit(static_cast<unsigned char>(word[i]));
            }
            size_t next = end;
            while (IsBlank(At(next))) {
                ++next;
            }
            if (digitsOnly || (word.size() == 2 && At(next) == '[')) {
                Consume(2);
                return prefix;
            }
        }
    }
    textValue_ = win::AnsiToUtf8(word);
    Consume(word.size());
    return Token::Identifier;
}

// The end of a lower-case 'e' exponent starting at pos, or pos when there is none.
size_t Scanner::ExponentEnd(size_t pos) const {
    if (At(pos) != 'e') {
        return pos;
    }
    size_t digits = pos + 1;
    if (At(digits) == '+' || At(digits) == '-') {
        ++digits;
    }
    if (!IsDigit(At(digits))) {
        return pos;
    }
    while (IsDigit(At(digits))) {
        ++digits;
    }
    return digits;
}

int Scanner::ScanNumber() {
    size_t end = pos_;
    while (IsDigit(At(end))) {
        ++end;
    }
    bool real = false;
    if (At(end) == '.' && IsDigit(At(end + 1))) {
        end += 2;
        while (IsDigit(At(end))) {
            ++end;
        }
        end = ExponentEnd(end);
        real = true;
    } else if (const size_t exponentEnd = ExponentEnd(end); exponentEnd != end) {
        end = exponentEnd;
        real = true;
    }
    // A short run of digits is an integer that needs no conversion from text.
    if (!real && end - pos_ <= MaxExactDigits) {
        int value = 0;
        for (size_t i = pos_; i < end; ++i) {
            value = value * 10 + (text_[i] - '0');
        }
        Consume(end - pos_);
        integerValue_ = value;
        return Token::Integer;
    }
    const std::string literal = text_.substr(pos_, end - pos_);
    Consume(literal.size());
    bool outOfRange = false;
    const double value = ParseDouble(literal, outOfRange);
    if (outOfRange) {
        ReportError(Error(MessageId::ConstantOutOfRange, line_, 0));
    }
    if (!real && value <= 2147483647.0) {
        integerValue_ = static_cast<int>(value);
        return Token::Integer;
    }
    realValue_ = value;
    return Token::Real;
}

// A string literal runs to the next double quote, line ends included, and keeps its quotes; there are no
// escapes. A lone double quote is a character of its own. A '}' inside the literal stays as written.
int Scanner::ScanString() {
    const size_t close = text_.find('"', pos_ + 1);
    if (close == std::string::npos) {
        Consume(1);
        return '"';
    }
    textValue_ = win::AnsiToUtf8(std::string_view(text_).substr(pos_, close + 1 - pos_));
    Consume(close + 1 - pos_);
    return Token::StringLiteral;
}

// Skips "(*" to the first "*)", or to the end of the input when there is none; comments do not nest.
void Scanner::SkipBlockComment() {
    const size_t close = text_.find("*)", pos_ + 2);
    Consume(close == std::string::npos ? text_.size() - pos_ : close + 2 - pos_);
}

// Skips from ':' to the line end, a '}' included; true when a line end closed the comment.
bool Scanner::SkipLineComment() {
    const size_t end = text_.find('\n', pos_);
    Consume(end == std::string::npos ? text_.size() - pos_ : end + 1 - pos_);
    return end != std::string::npos;
}

} // namespace frontend
