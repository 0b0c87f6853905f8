/*
 * Checks that Qt's own texts come out in Russian in two places, a file type's name and a message
 * box button.
 */
#include "platform/ui/QtTranslations.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The test main installs the translations as every program does.
TEST(QtTranslationsTest, FileDialogsAndStockButtonsSpeakRussian) {
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Папка"));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    // A button text may carry "&" as its mnemonic mark, so it is removed before comparing.
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
}

} // namespace
