#include "platform/win/AnsiCompare.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "platform/win/NameHashTable.h"
#include "platform/win/tests/RandomNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace win;
using win::tests::AddRandomNames;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

struct Pair {
    std::string_view left;
    std::string_view right;
    int noCase;   // expected sign of lstrcmpiA
    int withCase; // expected sign of lstrcmpA
};

TEST(AnsiCompareTest, PairsOrderLikeTheRussianLocale) {
    const Pair pairs[] = {
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"abc", "abcd", -1, -1}, // a prefix first
        {"программа", "программы", -1, -1},
        {"ПРОГРАММА", "программа", 0, 1}, // case ignored, small before capital
        {"вещ32", "Вещ32", 0, -1},
        {"Ab", "aB", 0, 1},
        {"abc", "ABD", -1, -1}, // letters before case
        {"z", "а", -1, -1},     // every Latin letter before every Cyrillic one
        {"Zeta", "альфа", -1, -1},
        {"я", "Z", 1, 1},
        {"9", "a", -1, -1}, // digits before letters
        {"9", "а", -1, -1},
        {"10", "9", -1, -1}, // digit by digit, not by value
        {"_", "0", -1, -1},  // underscore before digits
        {"_x", "a", -1, -1},
        {"a_b", "a0", -1, -1},
        {"a_b", "ab", -1, -1},
        {" ", "_", -1, -1},
        {"+", "_", 1, 1},
        {"е", "ё", -1, -1}, // Ё right after Е
        {"ё", "ж", -1, -1},
        {"еж", "ёа", -1, -1}, // Ё is a letter of its own
        {"Ёлка", "ёлка", 0, 1},
        {"ЁЛКА", "ежик", 1, 1},
        {"Ёж", "Жук", -1, -1},
        {"а", "б", -1, -1},
        {"ю", "я", -1, -1},
        {"ь", "ы", 1, 1},
        {"Ш", "щ", -1, -1},
        {"г", "ґ", -1, -1},
        {"ґ", "д", -1, -1},
        {"е", "є", -1, -1},
        {"и", "і", -1, -1},
        {"coop", "co-op", -1, -1}, // hyphen and apostrophe only break ties
        {"co-op", "coop", 1, 1},
        {"co-op", "Coop", 1, -1},
        {"co-op", "cop", -1, -1},
        {"a-b", "a-b", 0, 0},
        {"a'b", "a-b", -1, -1},
        {"a-b", "ab-", -1, -1},
        {"A-B", "a-b", 0, 1},
        {"a\xff", "a\xfe", 1, 1}, // malformed bytes still order consistently
        {"a\xff", "a\xff", 0, 0},
        {"中", "я", 1, 1},
        {"я", "ё", 1, 1}, // the UTF-8 bytes differ only after the first one
        {"xя", "xё", 1, 1},
        {"а", "Я", -1, -1}, // characters outside the code page after its letters
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(Sign(lstrcmpiA(pair.left, pair.right)), pair.noCase) << pair.left << " | " << pair.right;
        EXPECT_EQ(Sign(lstrcmpiA(pair.right, pair.left)), -pair.noCase) << pair.right << " | " << pair.left;
        EXPECT_EQ(Sign(lstrcmpA(pair.left, pair.right)), pair.withCase) << pair.left << " | " << pair.right;
        EXPECT_EQ(Sign(lstrcmpA(pair.right, pair.left)), -pair.withCase) << pair.right << " | " << pair.left;
    }
}

TEST(AnsiCompareTest, SortsNamesInTheExpectedOrder) {
    std::vector<std::string> names = {"Ярлык", "zeta", "_temp", "Вещ32", "ёж",  "Алгоритм", "Еда", "Жук",
                                      "2nd",   "Beta", "alpha", "вещ1",  "Ель", "ЕЛЬ",      "x_1", "x1"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpA(a, b) < 0; });
    const std::vector<std::string> expected = {"_temp", "2nd",   "alpha", "Beta", "x_1", "x1", "zeta", "Алгоритм",
                                               "вещ1",  "Вещ32", "Еда",   "Ель",  "ЕЛЬ", "ёж", "Жук",  "Ярлык"};
    EXPECT_EQ(names, expected);
}

TEST(AnsiCompareTest, EveryCharacterOfTheCodePageHasItsOwnPlace) {
    std::vector<std::string> characters;
    for (unsigned value = 0; value < 256; ++value) {
        characters.push_back(AnsiToUtf8(std::string(1, static_cast<char>(value))));
    }
    for (const std::string& left : characters) {
        for (const std::string& right : characters) {
            EXPECT_EQ(lstrcmpA(left, right) == 0, left == right) << left << " | " << right;
            EXPECT_EQ(lstrcmpiA(left, right) == 0, CharLowerA(left) == CharLowerA(right)) << left << " | " << right;
        }
    }
}

TEST(AnsiCompareTest, IsAStrictWeakOrderingOnRandomNames) {
    const std::vector<std::string> alphabet = {"a", "B", "z", "Z", "А", "б", "Ё", "ё", "е",   "Е",
                                               "ж", "я", "0", "9", "_", "-", "'", " ", "\xff"};
    std::vector<std::string> names;
    AddRandomNames(names, alphabet, 150, 5, 12345);
    for (auto compare : {lstrcmpiA, lstrcmpA}) {
        for (const std::string& a : names) {
            for (const std::string& b : names) {
                const int ab = Sign(compare(a, b));
                ASSERT_EQ(ab, -Sign(compare(b, a))) << a << " | " << b;
                for (const std::string& c : names) {
                    const int bc = Sign(compare(b, c));
                    if (ab == bc) {
                        ASSERT_EQ(Sign(compare(a, c)), ab) << a << " | " << b << " | " << c;
                    }
                }
            }
        }
    }
}

// lstrcmpiA weighs plain ASCII names byte by byte; lstrcmpA always takes the general walk, and on names in small
// letters it orders as lstrcmpiA does, so it checks the short way on every kind of ASCII byte.
TEST(AnsiCompareTest, AsciiNamesOrderAsTheGeneralWalk) {
    std::vector<std::string> names;
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        names.push_back(std::string(1, static_cast<char>(byte)));
    }
    const std::vector<std::string> alphabet = {"a", "A", "b", "z", "Z", "0", "9", "_", " ", "-", "'", "+", "\x01"};
    AddRandomNames(names, alphabet, 300, 6, 54321);
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            EXPECT_EQ(Sign(lstrcmpiA(a, b)), Sign(lstrcmpA(CharLowerA(a), CharLowerA(b)))) << a << " | " << b;
        }
    }
}

TEST(AnsiCompareTest, ACommonStartChangesNothing) {
    const std::vector<std::string> names = {"", "a", "A-b", "ab", "ё", "Ё'", "е", "я", "Я1", "_", "\xd1", "\xd1\x8f"};
    // Long starts too, of letters of one and two bytes, hyphens and apostrophes.
    for (const std::string prefix : {"x", "Ж", "-", "a'", "\xd1", "abcdefgh", "abcdefgЖ", "Жabcdefghijklmn",
                                     "абвгдежзи", "a-b'cdefghijk"}) {
        for (const std::string& a : names) {
            for (const std::string& b : names) {
                EXPECT_EQ(lstrcmpiA(prefix + a, prefix + b), lstrcmpiA(a, b)) << prefix << a << " | " << prefix << b;
                EXPECT_EQ(lstrcmpA(prefix + a, prefix + b), lstrcmpA(a, b)) << prefix << a << " | " << prefix << b;
            }
        }
    }
}

// A name table, ordered or hashed, finds and refuses names in any letter case.
template <class Table> void ExpectFindsNamesIgnoringCase() {
    Table table;
    table.emplace("Вещ32", 1);
    table.emplace("ПРОГРАММА", 2);
    EXPECT_FALSE(table.emplace("программа", 3).second);
    EXPECT_EQ(table.find(std::string_view("ВЕЩ32"))->second, 1);
    EXPECT_EQ(table.find("Программа")->second, 2);
    EXPECT_EQ(table.find("вещ3"), table.end());
    EXPECT_FALSE(table.contains("Вещ32-"));
}

TEST(AnsiCompareTest, MapFindsNamesIgnoringCase) {
    ExpectFindsNamesIgnoringCase<std::map<std::string, int, AnsiLessNoCase>>();
}

struct Equality {
    std::string_view left;
    std::string_view right;
    bool equal;
};

TEST(AnsiCompareTest, HashedNamesAreEqualExactlyWhenTheOrderingSaysSo) {
    const Equality cases[] = {
        {"", "", true},
        {"counter", "COUNTER", true},
        {"Counter1", "cOUNTER1", true},
        {"counter1", "counter2", false}, // one letter or digit apart
        {"counter", "counte", false},
        {"программа", "ПРОГРАММА", true},
        {"Вещ32", "вЕЩ32", true},
        {"вещ32", "веш32", false},
        {"ёлка", "ЁЛКА", true}, // Ё is a letter of its own, with its own capital
        {"ёлка", "елка", false},
        {"Ёлка", "Елка", false},
        {"ґанок", "ҐАНОК", true},
        {"іней", "ІНЕЙ", true},
        {"іней", "иней", false},
        {"Alpha_Альфа", "ALPHA_альфа", true},
        {"x_а", "X_А", true},
        {"a", "а", false}, // Latin beside Cyrillic of the same look
        {"P", "Р", false},
        {"co-op", "CO-OP", true}, // hyphens and apostrophes count when otherwise equal
        {"co-op", "coop", false},
        {"co-op", "coo-p", false},
        {"a'b", "a-b", false},
        {"a_b", "a b", false},
        {"a\xff", "A\xff", true}, // malformed bytes weigh alike in either case of the letters around them
        {"a\xff", "a\xfe", false},
        {"中", "中", true},
        {"é", "É", false}, // letters outside the alphabets are kept apart, as the ordering keeps them
    };
    for (const Equality& pair : cases) {
        EXPECT_EQ(lstrcmpiA(pair.left, pair.right) == 0, pair.equal) << pair.left << " | " << pair.right;
        EXPECT_EQ(EqualNoCase(pair.left, pair.right), pair.equal) << pair.left << " | " << pair.right;
        EXPECT_EQ(EqualNoCase(pair.right, pair.left), pair.equal) << pair.right << " | " << pair.left;
        if (pair.equal) {
            EXPECT_EQ(HashNoCase(pair.left), HashNoCase(pair.right)) << pair.left << " | " << pair.right;
        }
    }
}

TEST(AnsiCompareTest, HashAgreesWithTheOrderingOnEveryCharacterAndOnRandomNames) {
    std::vector<std::string> names;
    for (unsigned value = 0; value < 256; ++value) {
        names.push_back(AnsiToUtf8(std::string(1, static_cast<char>(value))));
    }
    const std::vector<std::string> alphabet = {"a", "A", "z", "Z", "А", "а", "Ё", "ё",    "е",   "Е",
                                               "Я", "я", "0", "_", "-", "'", " ", "\xff", "\xd1"};
    AddRandomNames(names, alphabet, 400, 4, 2468);
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            const bool equal = lstrcmpiA(a, b) == 0;
            ASSERT_EQ(EqualNoCase(a, b), equal) << a << " | " << b;
            if (equal) {
                ASSERT_EQ(HashNoCase(a), HashNoCase(b)) << a << " | " << b;
            }
        }
    }
    // A hashed set keeps as many names as an ordered one, and the first spelling of each.
    const std::set<std::string, AnsiLessNoCase> ordered(names.begin(), names.end());
    const NameHashSet hashed(names.begin(), names.end());
    EXPECT_EQ(hashed.size(), ordered.size());
    for (const std::string& name : ordered) {
        const auto found = hashed.find(std::string_view(name));
        ASSERT_NE(found, hashed.end()) << name;
        EXPECT_EQ(*found, name);
    }
}

TEST(AnsiCompareTest, HashMapFindsNamesIgnoringCase) {
    ExpectFindsNamesIgnoringCase<NameHashMap<int>>();
}

} // namespace
