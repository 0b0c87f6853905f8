/*
 * Checks that printf-style formatting returns texts whole, from an empty one to one of more than
 * three thousand bytes.
 */
#include "common/PrintfText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintfTextTest, TextsOfAnyLengthComeBackWhole) {
    const std::string name(3000, 'x');
    EXPECT_EQ(common::PrintfText("Не найден файл \"%s\".", name.c_str()), "Не найден файл \"" + name + "\".");
    EXPECT_EQ(common::PrintfText("%d.%d.%d.%d", 4, 0, 400, 1), "4.0.400.1");
    EXPECT_EQ(common::PrintfText(""), "");
}

} // namespace
