/*
 * Checks that win::SystemErrorText words four errno values in Russian and answers 123456, which
 * has no wording of its own, with a text holding the number.
 */
#include "platform/win/SystemErrorText.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(SystemErrorTextTest, NamesTheCommonFileFailuresInRussianAndTheRestByNumber) {
    EXPECT_EQ(win::SystemErrorText(ENOENT), "нет такого файла или папки");
    EXPECT_EQ(win::SystemErrorText(EACCES), "нет прав доступа");
    EXPECT_EQ(win::SystemErrorText(ENOSPC), "на диске нет места");
    EXPECT_EQ(win::SystemErrorText(EISDIR), "это папка, а не файл");
    EXPECT_EQ(win::SystemErrorText(123456), "системная ошибка 123456");
}

} // namespace
