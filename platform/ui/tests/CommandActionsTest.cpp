/*
 * Checks what Qt objects made from a command registry show and do: actions, context menus and
 * buttons, and the search for the command behind a pressed key. Most tests share one small
 * registry, whose lines leave facts open for the standard lines to fill. The button test uses the
 * standard registry itself.
 */
#include "platform/ui/CommandActions.h"

#include "platform/ui/StandardCommandIds.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace Id = ui::StandardCommandId;

constexpr std::uint32_t Own = 40000;

// The first three lines give no text, so the texts expected of them below come from the standard
// lines. The last has a number of its own and spells out its texts.
constexpr ui::Command Lines[] = {
    {.id = Id::FileSave, .tip = "Сохранить всё"},
    {.id = Id::EditCopy, .windowKeys = true},
    {.id = Id::EditPaste},
    {.id = Own, .text = "Своя", .contextText = "Своя команда", .prompt = "Делает своё"},
};

// Built once, on first use, and shared by the tests, which only read it.
const ui::CommandRegistry& Registry() {
    static const ui::CommandRegistry registry(Lines);
    return registry;
}

TEST(CommandActionsTest, AnActionCarriesTheLinesFactsAndTheFramesKeysOnly) {
    QObject owner;
    const QAction* save = ui::MakeCommandAction(Registry(), Id::FileSave, &owner);
    EXPECT_EQ(save->text(), "Сохранить");
    EXPECT_EQ(save->toolTip(), "Сохранить всё");
    // The line has a tip but no prompt, and the tip is expected in the status bar too.
    EXPECT_EQ(save->statusTip(), "Сохранить всё");
    EXPECT_EQ(save->data().toUInt(), Id::FileSave);
    EXPECT_EQ(save->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_S)});
    EXPECT_FALSE(save->icon().isNull());
    // The windows' own keys are shown in the text and bound by nobody.
    const QAction* copy = ui::MakeCommandAction(Registry(), Id::EditCopy, &owner);
    EXPECT_EQ(copy->text(), "Копировать\tCtrl+C");
    EXPECT_TRUE(copy->shortcuts().isEmpty());
    const QAction* paste = ui::MakeCommandAction(Registry(), Id::EditPaste, &owner);
    // The list comparison minds the order: Ctrl+V has to come first, its alternative second.
    EXPECT_EQ(paste->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}));
    const QAction* own = ui::MakeCommandAction(Registry(), Own, &owner);
    // Here the line has a prompt, and that is what the status bar gets.
    EXPECT_EQ(own->statusTip(), "Делает своё");
    EXPECT_TRUE(own->icon().isNull());
}

// Copy is found by its keys although its action binds none, so a window that handles its own keys
// can look the command up this way. The result is 0 when no given command has the key.
TEST(CommandActionsTest, APressedKeyFindsItsCommandAmongTheGivenOnes) {
    const std::uint32_t ids[] = {Id::EditCopy, Id::EditPaste};
    struct Case {
        QKeyCombination key;
        std::uint32_t command;
    };
    const Case cases[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_C), Id::EditCopy},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), Id::EditCopy},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert), Id::EditPaste},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_S), 0}, // a command that was not given
        {QKeyCombination(Qt::NoModifier, Qt::Key_C), 0},
    };
    // The key's name is added to a failure, since the loop would otherwise not tell which case
    // failed.
    for (const Case& c : cases) {
        EXPECT_EQ(ui::KeyCommand(Registry(), ids, c.key), c.command) << QKeySequence(c.key).toString().toStdString();
    }
}

TEST(CommandActionsTest, AContextMenuShowsTheContextTextsAndRunsTheChosenCommand) {
    QMenu menu;
    std::vector<std::uint32_t> run;
    // The 0 between the commands asks for a separator, which takes a place of its own among the
    // menu's actions.
    const std::uint32_t ids[] = {Own, 0, Id::EditPaste};
    // The first function answers whether a command is enabled, here just for Own, which leaves
    // paste grey. The second receives the number of the chosen command.
    ui::FillContextMenu(
        menu, Registry(), ids, [](std::uint32_t id) { return id == Own; },
        [&run](std::uint32_t id) { run.push_back(id); });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Своя команда");
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "Вставить");
    EXPECT_FALSE(items[2]->isEnabled());
    // Triggering stands in for the user's click; it works because this item is enabled, as a
    // disabled action ignores it.
    items[0]->trigger();
    EXPECT_EQ(run, std::vector<std::uint32_t>{Own});
}

TEST(CommandActionsTest, AButtonSaysTheButtonText) {
    QWidget parent;
    const QPushButton* about = ui::MakeCommandButton(ui::StandardCommandRegistry(), Id::AppAbout, &parent);
    EXPECT_EQ(about->text(), "О программе");
    EXPECT_EQ(about->toolTip(), "Версия программы");
    EXPECT_FALSE(about->icon().isNull());
}

} // namespace
