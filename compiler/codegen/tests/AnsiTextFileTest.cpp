#include "compiler/codegen/AnsiTextFile.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace codegen {
namespace {

TEST(AnsiTextFileTest, EncodesInTheCodePageWithEveryLineFeedAfterACarriageReturn) {
    const struct {
        std::string_view utf8;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"\n", "\r\n"},
        {"a\nb\n\n", "a\r\nb\r\n\r\n"},
        {"\n\nКонец", "\r\n\r\n\xCA\xEE\xED\xE5\xF6"},
        {"Ёж\nёж", "\xA8\xE6\r\n\xB8\xE6"},
        // A carriage return already there is kept: only line feeds are widened.
        {"x\r\ny", "x\r\r\ny"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiTextFile::Encode(c.utf8), c.bytes) << c.utf8;
    }
}

} // namespace
} // namespace codegen
