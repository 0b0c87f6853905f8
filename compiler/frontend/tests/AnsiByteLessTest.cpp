#include "compiler/frontend/AnsiByteLess.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>
#include <string_view>

namespace frontend {
namespace {

TEST(AnsiByteLessTest, OrdersAsTheCodePageBytesOfTheWholeNames) {
    // ASCII beginnings of every length, Cyrillic letters whose code-page order differs from Unicode's (Ё, ё),
    // a character the code page lacks (written as '?') and a byte that is no UTF-8 at all.
    const std::string_view names[] = {"",    "a",     "ab",   "abc",   "aB",    "a1", "a~",    "z",
                                      "Z",   "Ёж",    "ёж",   "Еж",    "еж",    "я",  "aЁ",    "aЯ",
                                      "aя",  "abЁ",   "ab€",  "a中",   "a?",    "a@", "a\xff", "яблоко",
                                      "ябл", "f1000", "f100", "f1001", "Ф1000", "_x", "x_",    "x\x7f"};
    for (const std::string_view left : names) {
        for (const std::string_view right : names) {
            EXPECT_EQ(AnsiByteLess()(left, right), win::Utf8ToAnsi(left) < win::Utf8ToAnsi(right))
                << left << " < " << right;
        }
    }
}

} // namespace
} // namespace frontend
