/*
 * Checks the scanner by turning whole token streams into text and comparing them with the expected
 * text. Scan converts UTF-8 input to Windows-1251, pulls tokens until EndOfInput and lets Describe
 * write each one. Values and line numbers are read from the scanner straight after the token,
 * because they belong to the token returned last. The tables run through Scan, while the checks of
 * mode switching, Reset and the NUL byte drive a Scanner directly. Messages about constants out of
 * range are not part of the text, so a recording sink behind a TranslationContext collects them.
 */
#include "compiler/frontend/Scanner.h"

#include "compiler/frontend/Token.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TokenName.h"
#include "platform/win/CodePage.h"

#include <charconv>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {
namespace {

// One token written as text: its name (or a spelled kind for tokens with a value), a character in quotes, or any
// other code as a number; and "@line" when asked.
std::string Describe(const Scanner& scanner, int token) {
    switch (token) {
    case Token::Integer:
        return "int:" + std::to_string(scanner.IntegerValue());
    case Token::Real: {
        // to_chars gives the shortest text that reads back as the same double, so 1.5e-3 becomes
        // 0.0015 and 1e5 becomes 1e+05. It writes no terminating zero, hence the end taken from
        // result.ptr.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, scanner.RealValue());
        return "real:" + std::string(buffer, result.ptr);
    }
    case Token::StringLiteral:
        return "str:" + scanner.TextValue();
    case Token::Identifier:
        return "id:" + scanner.TextValue();
    case Token::LineEnd:
        return "EOL";
    default:
        // An empty name means that the token has none; only then is it shown as a character or a
        // number.
        if (const std::string_view name = testing::TokenName(token); !name.empty()) {
            return std::string(name);
        }
        // Only printable ASCII goes in quotes: a carriage return is written as 13, and the
        // Windows-1251 byte of є as 186.
        if (token > 32 && token < 127) {
            return std::string("'") + static_cast<char>(token) + "'";
        }
        return std::to_string(token);
    }
}

// The tokens of a UTF-8 text given to the scanner in Windows-1251, up to the end of the input.
std::string Scan(std::string_view utf8, bool lineMode = false, bool withLines = false) {
    Scanner scanner(win::Utf8ToAnsi(utf8));
    scanner.SetLineMode(lineMode);
    std::string out;
    // The bound keeps a scanner that never reports EndOfInput from hanging the test; the
    // comparison then fails on the text gathered so far.
    for (int i = 0; i < 10000; ++i) {
        const int token = scanner.NextToken();
        if (token == Token::EndOfInput) {
            break;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out += Describe(scanner, token);
        if (withLines) {
            out += "@" + std::to_string(scanner.CurrentLine());
        }
    }
    return out;
}

struct Case {
    std::string_view input;
    std::string expected;
};

// A keyword must match the whole word: Если1, _Если and ЕслиИначе stay identifiers. Letter case is
// ignored for the match only, and an identifier keeps its spelling, as Ёлка and ЁЛКА show.
TEST(ScannerTest, KeywordsInAnyLetterCase) {
    const Case cases[] = {
        {"Если Иначе_Если Иначе Для Прервать", "If ElseIf Else For Break"},
        {"Программа Процедура Функция Алгоблок", "Program Procedure Function Algoblock"},
        {"Входные_Переменные Выходные_Переменные Выход Переменные Константы",
         "Inputs Outputs Return Variables Constants"},
        {"Начало Конец Вкл Выкл", "Begin End TimerOn TimerOff"},
        {"Цел Вещ Лог Стр Цел8 Цел16 Цел32 Вещ32 Вещ64",
         "TypeInteger TypeReal TypeLogical TypeString TypeInteger8 TypeInteger16 TypeInteger32 TypeReal32 TypeReal64"},
        {"ЕСЛИ если еСлИ ИНАЧЕ_ЕСЛИ вЕЩ64 ЦЕЛ16", "If If If ElseIf TypeReal64 TypeInteger16"},
        {"Ёлка ЁЛКА", "id:Ёлка id:ЁЛКА"},
        {"Если1 Конец_Цикла _Если ЕслиИначе Цел64", "id:Если1 id:Конец_Цикла id:_Если id:ЕслиИначе id:Цел64"},
        {"Alpha beta_2 _x _1 Щука", "id:Alpha id:beta_2 id:_x id:_1 id:Щука"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.input), c.expected) << c.input;
    }
}

// The longest operator wins, so <= is one token, but <> is Less followed by Greater because
// not-equal is spelled #. Three dots make Range, while two give two separate dots. A quote that is
// never closed comes out as a plain character, and scanning goes on right behind it.
TEST(ScannerTest, OperatorsAndSingleCharacters) {
    const Case cases[] = {
        {"! + - * / < > = # <= >= & | ^",
         "Not Plus Minus Multiply Divide Less Greater Equal NotEqual LessOrEqual GreaterOrEqual And Or ExclusiveOr"},
        {"a<=b>=c<>d", "id:a LessOrEqual id:b GreaterOrEqual id:c Less Greater id:d"},
        {"[ ] ( ) , { }", "'[' ']' '(' ')' ',' '{' '}'"},
        {"; ' $ % ? ~ @", "';' ''' '$' '%' '?' '~' '@'"},
        {"_ . .. ...", "'_' '.' '.' '.' Range"},
        {"a\rb", "id:a 13 id:b"},
        {"є", "186"},
        {"\"открыт", "'\"' id:открыт"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.input), c.expected) << c.input;
    }
}

// A prefix counts only when digits follow at once and end the word, or when a bracket follows,
// with blanks allowed before it. ВА12 is thus a prefix and 12, but ВА12Б is one identifier. A dot,
// the letter A and a digit give Attribute, with A Latin or Cyrillic in either case; without the
// digit the dot stands alone.
TEST(ScannerTest, SystemVariablePrefixes) {
    const Case cases[] = {
        {"ВА1 АВ1 РВ1 ВД1 ДВ1 ПВ1 ПЦ1 ПЛ1 ТС1 ТМ1 ТЧ1",
         "PrefixVA int:1 PrefixAV int:1 PrefixRV int:1 PrefixVD int:1 PrefixDV int:1 PrefixPV int:1 PrefixPTS int:1 "
         "PrefixPL int:1 PrefixTS int:1 PrefixTM int:1 PrefixTCH int:1"},
        {"ва12", "PrefixVA int:12"},
        {"ВА 12", "id:ВА int:12"},
        {"ВА12Б ва12_ ВА1е5", "id:ВА12Б id:ва12_ id:ВА1е5"},
        {"ВА [3]", "PrefixVA '[' int:3 ']'"},
        {"пц\t [i]", "PrefixPTS '[' id:i ']'"},
        {"ТС[5]", "PrefixTS '[' int:5 ']'"},
        {"ВА", "id:ВА"},
        {"ВА(1)", "id:ВА '(' int:1 ')'"},
        {"ТС5.A3", "PrefixTS int:5 Attribute int:3"},
        {"ТС5.а3 ТС5.А3 ТС5.a3",
         "PrefixTS int:5 Attribute int:3 PrefixTS int:5 Attribute int:3 PrefixTS int:5 Attribute int:3"},
        {"x.A y.Ab", "id:x '.' id:A id:y '.' id:Ab"},
        {"ВА12.5", "PrefixVA real:12.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.input), c.expected) << c.input;
    }
}

// An integer past 2147483647 turns into a real instead of wrapping, and leading zeros do not count
// towards its size. A fraction needs a digit after the dot and an exponent needs a small e with
// digits; otherwise the number ends early, so 1.e5 gives 1, a dot and the identifier e5.
TEST(ScannerTest, Numbers) {
    const Case cases[] = {
        {"0 007 2147483647", "int:0 int:7 int:2147483647"},
        {"999999999 1000000000 0000000009 00000000012", "int:999999999 int:1000000000 int:9 int:12"},
        {"2147483648", "real:2147483648"},
        {"1e5 1.5e-3 2.25 3e+2", "real:1e+05 real:0.0015 real:2.25 real:300"},
        {"1E5", "int:1 id:E5"},
        {"1. ", "int:1 '.'"},
        {"1.e5", "int:1 '.' id:e5"},
        {"1e", "int:1 id:e"},
        {"1.5e", "real:1.5 id:e"},
        {"1...3", "int:1 Range int:3"},
        {"-5", "Minus int:5"},
        {"12abc", "int:12 id:abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.input), c.expected) << c.input;
    }
}

// String values keep their quotes, and comment signs inside them are plain text. Block comments do
// not nest: the first *) closes, leaving the second as Multiply and a bracket. In (*) the star
// belongs to the opening sign, so the comment runs to the end of input.
TEST(ScannerTest, StringsAndComments) {
    const Case cases[] = {
        {"\"текст\" \"\"", "str:\"текст\" str:\"\""},
        {"\"a (* b *) : c\"", "str:\"a (* b *) : c\""},
        {"\"a}b\"", "str:\"a}b\""},
        {"a (* комментарий *) b", "id:a id:b"},
        {"a (* x (* y *) b *)", "id:a id:b Multiply ')'"},
        {"a (* не закрыт", "id:a"},
        {"a : b = 1 } c\nd", "id:a id:d"},
        {"a (*) b", "id:a"},
        {"a : комментарий", "id:a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.input), c.expected) << c.input;
    }
}

// In line mode a closing brace gets a LineEnd before it, even without a line break, so }} gives
// two. Breaks inside a block comment or a string give none, and CR LF gives one.
TEST(ScannerTest, LineMode) {
    const Case lineModeCases[] = {
        {"x = 1 }", "id:x Equal int:1 EOL '}'"},
        {"a\nb\r\nc", "id:a EOL id:b EOL id:c"},
        {"a : b = 1 }\nc", "id:a EOL id:c"},
        {"a (* \n *) b", "id:a id:b"},
        {"}}", "EOL '}' EOL '}'"},
        {"\"a\nb\"", "str:\"a\nb\""},
    };
    for (const Case& c : lineModeCases) {
        EXPECT_EQ(Scan(c.input, true), c.expected) << c.input;
    }
    EXPECT_EQ(Scan("x = 1 }\n\ny", false), "id:x Equal int:1 '}' id:y");

    // The parser switches the mode between tokens.
    Scanner scanner(win::Utf8ToAnsi("a\nb\nc"));
    EXPECT_EQ(scanner.NextToken(), Token::Identifier);
    // The mode applies from the next token on: the break after a is reported, and the one after b
    // is skipped once the mode is off again.
    scanner.SetLineMode(true);
    EXPECT_EQ(scanner.NextToken(), Token::LineEnd);
    scanner.SetLineMode(false);
    EXPECT_EQ(scanner.NextToken(), Token::Identifier);
    EXPECT_EQ(scanner.NextToken(), Token::Identifier);
    EXPECT_EQ(scanner.TextValue(), "c");
}

TEST(ScannerTest, LineCounting) {
    const Case cases[] = {
        {"a\nb\n\nc", "id:a@1 id:b@2 id:c@4"}, {"\"раз\nдва\" x", "str:\"раз\nдва\"@2 id:x@2"},
        {"(* 1\n2\n3 *) x", "id:x@3"},         {"a }\nb", "id:a@1 '}'@1 id:b@2"},
        {"a\r\nb", "id:a@1 id:b@2"},           {"a : c }\nb", "id:a@1 id:b@2"},
        {"a \t \n\t  b  \n", "id:a@1 id:b@2"}, {"a } \t}\n  b", "id:a@1 '}'@1 '}'@1 id:b@2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scan(c.input, false, true), c.expected) << c.input;
    }
    EXPECT_EQ(Scan("a\n}\nb", true, true), "id:a@1 EOL@1 EOL@2 '}'@2 EOL@2 id:b@3");
}

TEST(ScannerTest, InputEndsAtTheFirstNulByte) {
    // The length is given because a string built from the literal alone would stop at the NUL and
    // never hold the b.
    Scanner scanner(std::string("a\0b", 3));
    EXPECT_EQ(scanner.NextToken(), Token::Identifier);
    EXPECT_EQ(scanner.NextToken(), Token::EndOfInput);
    EXPECT_EQ(scanner.NextToken(), Token::EndOfInput);

    scanner.Reset("\n\nx");
    scanner.SetLineMode(true);
    scanner.Reset("y\nz");
    EXPECT_FALSE(scanner.LineMode());
    EXPECT_EQ(scanner.CurrentLine(), 1);
    EXPECT_EQ(scanner.NextToken(), Token::Identifier);
    EXPECT_EQ(scanner.TextValue(), "y");
}

// Keeps the code and both position numbers of each positioned error. An error without a position
// is stored as code 0, so it cannot pass for message 81.
class ScannerRecordingSink : public TranslatorEventSink {
public:
    std::vector<std::pair<uint32_t, uint32_t>> positions;
    std::vector<uint32_t> ids;

    void TranslatorError(const std::string&, uint32_t id1, uint32_t id2, uint32_t code, const std::string&) override {
        positions.emplace_back(id1, id2);
        ids.push_back(code);
    }
    void TranslatorErrorMessage(const std::string&) override { ids.push_back(0); }
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}
};

TEST(ScannerTest, OutOfRangeConstantsRaiseMessage81) {
    const std::string huge(400, '9');
    struct RangeCase {
        std::string input;
        std::string expected;
        bool message;
    } cases[] = {
        {"\n\n" + huge, "real:inf", true},
        {"\n\n1e999", "real:inf", true},
        {"\n\n1.5e-400", "real:0", true},
        {"\n\n1e-310", "real:1e-310", true},
        {"\n\n2147483648", "real:2147483648", false},
        {"\n\n0.0e-999", "real:0", false},
        {"\n\n1.7976931348623157e308", "real:1.7976931348623157e+308", false},
    };
    for (const RangeCase& c : cases) {
        ScannerRecordingSink sink;
        TranslationContext context(&sink);
        // Scan takes no context, so the scanner finds this one only through the scope, which has
        // to be open before the scan starts.
        TranslationContext::Scope scope(context);
        EXPECT_EQ(Scan(c.input), c.expected) << c.input;
        if (c.message) {
            EXPECT_EQ(context.ErrorCount(), 1u) << c.input;
            ASSERT_EQ(sink.ids.size(), 1u) << c.input;
            EXPECT_EQ(sink.ids[0], 81u);
            EXPECT_EQ(sink.positions[0], std::make_pair(3u, 0u));
        } else {
            EXPECT_EQ(context.ErrorCount(), 0u) << c.input;
        }
    }
}

} // namespace
} // namespace frontend
