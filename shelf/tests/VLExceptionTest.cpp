/*
 * Checks that an exception built from a string table, an id and arguments carries the finished
 * text, and that unknown ids and overlong arguments still give a usable result.
 */
#include "common/VLException.h"

#include <gtest/gtest.h>
#include <string>

namespace shelf {

namespace {

const common::StringTableEntry strings[] = {
    {133, "Не создан объект \"%s\"."},
    {135, "Неизвестная ошибка %d в методе \"%s\"."},
};

TEST(VLExceptionTest, FormatsTheTableTextWithItsArguments) {
    EXPECT_EQ(common::VLException(strings, 133, "CoVLLibrary").what(),
              std::string("Не создан объект \"CoVLLibrary\"."));
    const common::VLException error(strings, 135, 7, "VLLibrary::Save");
    EXPECT_STREQ(error.what(), "Неизвестная ошибка 7 в методе \"VLLibrary::Save\".");
    EXPECT_EQ(error.GetId(), 135u);
}

TEST(VLExceptionTest, AnIdWithoutTextGivesAnEmptyText) {
    EXPECT_STREQ(common::VLException(strings, 999, "x").what(), "");
}

// The limit counts characters, so a long Cyrillic argument is cut between characters, never inside one.
TEST(VLExceptionTest, KeepsAtMost511Characters) {
    std::string argument;
    for (int i = 0; i < 600; ++i) {
        argument += "ж";
    }
    const std::string text = common::VLException(strings, 133, argument.c_str()).what();
    const std::string prefix = "Не создан объект \"";
    ASSERT_TRUE(text.starts_with(prefix));
    const std::size_t prefixCharacters = 18;
    // Each ж takes two bytes in UTF-8, so under a limit of 511 the 18 prefix characters leave room
    // for 493 letters, or 986 bytes. The closing quote and full stop of the table text are cut off
    // too.
    const std::size_t cyrillicLetters = (text.size() - prefix.size()) / 2;
    EXPECT_EQ(prefixCharacters + cyrillicLetters, common::VLException::MaxLength);
    EXPECT_EQ((text.size() - prefix.size()) % 2, 0u);
}

} // namespace

} // namespace shelf
