/*
 * Tests keyboard shortcuts at three levels: the table that maps key combinations to commands, the
 * dialog that edits such a table, and the frame's default table with its saving and loading. The
 * dialog tests pick list rows, press keys and click buttons, while a scripted message service
 * answers the questions. Reading the lists again afterwards shows whether an answer changed the
 * table.
 */
#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/CMyHotKeyCtrl.h"
#include "platform/ui/widgets/HotKeyState.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameShortcuts.h"
#include "studio/shell/dialogs/CShortcutDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace studio {

namespace {

using Names = std::vector<std::string>;

// Names have the form "category:command", and blanks before the category are ignored. Entries 4
// and 5 have no category and add none to the list. Entry 7 adds none either, since "вид" differs
// from "Вид" only in case.
const std::vector<CommandListEntry> Commands = {
    {1, "Файлы:Открыть", "Открывает файл"},
    {2, "  Файлы:Закрыть", "Закрывает файл"},
    {3, "Файл:Печать", "Печатает"}, // "Файлы" is listed already
    {4, "Без категории", ""},
    {5, "   ", ""},
    {6, "Вид:Сетка", "Показывает сетку"},
    {7, "вид:Разметка", "Размечает страницы"},
};

std::vector<QString> Lines(const QListWidget* list) {
    std::vector<QString> lines;
    for (int i = 0; i < list->count(); ++i) {
        lines.push_back(list->item(i)->text());
    }
    return lines;
}

// Expected key texts come from the dialog's own formatter, so the tests don't depend on how a
// combination is spelled.
QString Text(int modifiers, int key) {
    return CShortcutDlg::KeyText(modifiers, key);
}

class ShortcutDialog : public testing::Test {
protected:
    void SetUp() override { ui::SetMessageService(&messages_); }
    void TearDown() override { ui::SetMessageService(nullptr); }

    ui::ScriptedMessageService messages_;
};

TEST(ShortcutTableTest, CategoriesAndCommandsAsTheListsShowThem) {
    EXPECT_EQ(CommandCategories(Commands), (Names{"Файлы", "Вид"}));
    // The result is ordered by the shown name and not by position: "Закрыть" comes first although
    // its entry is second. The category and the leading blanks are cut off.
    const auto files = CommandsInCategory(Commands, "Файлы");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "Закрыть");
    EXPECT_EQ(files[1].first, "Открыть");
    // The category of a command must match exactly.
    EXPECT_EQ(CommandsInCategory(Commands, "Вид").size(), 1u);

    ShortcutTable table({{ui::HotKeyState::Ctrl, Qt::Key_O, 1}, {ui::HotKeyState::Ctrl, Qt::Key_W, 2}});
    // A combination belongs to one command at a time, so assigning it changes the owner of the
    // existing entry and adds no second one. Command 1 then holds positions 0 and 1.
    table.Assign(ui::HotKeyState::Ctrl, Qt::Key_W, 1); // the combination leaves command 2
    EXPECT_EQ(table.IndexesOf(1), (std::vector<int>{0, 1}));
    EXPECT_TRUE(table.IndexesOf(2).empty());
    // Takes a position as returned by IndexesOf, not a command: 0 is Ctrl+O, and Ctrl+W is what
    // remains.
    table.Remove(0);
    EXPECT_EQ(table.Entries().size(), 1u);
    EXPECT_FALSE(table.Find(ui::HotKeyState::Ctrl, Qt::Key_O).has_value());
}

TEST_F(ShortcutDialog, AssigningATakenCombinationAsksFirst) {
    const ShortcutTable table({{ui::HotKeyState::Ctrl, Qt::Key_O, 1}, {ui::HotKeyState::Ctrl, Qt::Key_W, 2}});
    CShortcutDlg dialog(Commands, table, table);
    dialog.show();
    // The dialog opens with the first category and its first command selected, so the description
    // and keys of "Закрыть" are there without a click.
    EXPECT_EQ(Lines(dialog.GetCategoryList()), (std::vector<QString>{"Файлы", "Вид"}));
    EXPECT_EQ(Lines(dialog.GetCommandList()), (std::vector<QString>{"Закрыть", "Открыть"}));
    EXPECT_EQ(dialog.GetDescription()->text(), "Закрывает файл");
    EXPECT_EQ(Lines(dialog.GetKeyList()), (std::vector<QString>{Text(ui::HotKeyState::Ctrl, Qt::Key_W)}));

    // "Открыть" gets Ctrl+W, which "Закрыть" holds: No keeps it, Yes moves it.
    dialog.GetCommandList()->setCurrentRow(1);
    QTest::keyClick(dialog.GetHotKeyField(), Qt::Key_W, Qt::ControlModifier);
    // One answer for each of the two clicks below. The key field keeps its combination after No,
    // so the second click asks again without retyping.
    messages_.answers = {ui::MessageAnswer::No, ui::MessageAnswer::Yes};
    QTest::mouseClick(dialog.GetAssignButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.IsModified());
    QTest::mouseClick(dialog.GetAssignButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.IsModified());
    ASSERT_EQ(messages_.shown.size(), 2u);
    // The question quotes the command's full name as stored, leading blanks included, unlike the
    // trimmed name in the list.
    EXPECT_EQ(messages_.shown[0].text,
              "Данное сочетание клавиш уже установлено для команды (  Файлы:Закрыть)\nПереназначить клавиши?");
    EXPECT_EQ(messages_.shown[0].caption, "Назначить");
    // Its own Ctrl+O and the Ctrl+W just taken over.
    EXPECT_EQ(Lines(dialog.GetKeyList()).size(), 2u);
    dialog.GetCommandList()->setCurrentRow(0);
    EXPECT_TRUE(Lines(dialog.GetKeyList()).empty());
}

TEST_F(ShortcutDialog, EmptyHotKeyRemoveAndReset) {
    // The defaults hold one entry fewer than the current table, which makes the effect of the
    // reset visible.
    const ShortcutTable defaults({{ui::HotKeyState::Ctrl, Qt::Key_W, 2}});
    const ShortcutTable table({{ui::HotKeyState::Ctrl, Qt::Key_W, 2}, {ui::HotKeyState::Alt, Qt::Key_F3, 2}});
    CShortcutDlg dialog(Commands, table, defaults);
    dialog.show();
    // No combination has been pressed yet, so this only brings up the prompt and changes nothing.
    QTest::mouseClick(dialog.GetAssignButton(), Qt::LeftButton);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Введите 'горячую' клавишу");
    EXPECT_FALSE(dialog.IsModified());

    messages_.answers = {ui::MessageAnswer::No, ui::MessageAnswer::Yes};
    dialog.GetKeyList()->setCurrentRow(0);
    // Read before the removal, because afterwards the row is gone; comparing texts avoids relying
    // on the order of the key list.
    const QString removed = dialog.GetKeyList()->currentItem()->text();
    QTest::mouseClick(dialog.GetRemoveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetKeyList()->count(), 2);
    QTest::mouseClick(dialog.GetRemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(dialog.GetKeyList()).size(), 1u);
    EXPECT_NE(Lines(dialog.GetKeyList())[0], removed);
    // Index 1, since the prompt about the empty hot key is still the first message in the list.
    EXPECT_EQ(messages_.shown[1].text, CShortcutDlg::RemoveQuestion);
    EXPECT_TRUE(dialog.IsModified());

    // The reset is confirmed with Ok, where the removal above takes Yes.
    messages_.answers = {ui::MessageAnswer::Ok};
    QTest::mouseClick(dialog.GetResetButton(), Qt::LeftButton);
    EXPECT_EQ(messages_.shown.back().text, CShortcutDlg::ResetQuestion);
    EXPECT_EQ(dialog.GetTable().Entries().size(), 1u);
    EXPECT_EQ(Lines(dialog.GetKeyList()), (std::vector<QString>{Text(ui::HotKeyState::Ctrl, Qt::Key_W)}));
}

TEST(FrameShortcutsTest, MenuShortcutsAreTheDefaultsAndTheUsersTableComesBack) {
    const ShortcutTable defaults = DefaultFrameShortcuts();
    // Find returns a position in Entries(), not a command id, so the command is looked up through
    // it.
    const std::optional<int> open = defaults.Find(ui::HotKeyState::Ctrl, Qt::Key_O);
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(defaults.Entries()[*open].command, 57601u);
    const std::optional<int> stop = defaults.Find(ui::HotKeyState::Ctrl | ui::HotKeyState::Shift, Qt::Key_F5);
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(defaults.Entries()[*stop].command, 34002u);
    const auto entries = FrameCommandEntries();
    EXPECT_EQ(entries.front().name, "Файл:Новый...");
    // Every command a key can run is listed, those only a toolbar offers under the toolbar's title; no box is.
    const auto nameOf = [&entries](std::uint32_t id) {
        const auto found = std::ranges::find(entries, id, &CommandListEntry::id);
        return found == entries.end() ? std::string() : found->name;
    };
    EXPECT_EQ(nameOf(CommandId::AutoExecutionOrder), "Панель элементов:Автоматический порядок выполнения");
    EXPECT_EQ(nameOf(CommandId::EditRedo), "Главная:Вернуть");
    EXPECT_EQ(nameOf(CommandId::CopyAsPicture), "Правка:Копировать как метафайл");
    EXPECT_EQ(nameOf(CommandId::SelectAllText), "Правка:Выделить все");
    EXPECT_EQ(nameOf(CommandId::SchemeStyle), "Вид:Стиль схемы...");
    EXPECT_EQ(nameOf(CommandId::ZoomBox), "");

    QTemporaryDir home;
    // Set before the profile is created, so it starts from an empty home and LoadShortcuts reports
    // that nothing was saved.
    qputenv("VELMOR_HOME", home.path().toUtf8());
    ui::ApplicationProfile profile("Tamo\\Velmor\\FBD\\v2.0");
    EXPECT_FALSE(LoadShortcuts(profile).has_value());
    ShortcutTable changed = defaults;
    changed.Assign(ui::HotKeyState::Alt | ui::HotKeyState::Shift, Qt::Key_G, CommandId::GridSettings);
    SaveShortcuts(profile, changed);
    const std::optional<ShortcutTable> loaded = LoadShortcuts(profile);
    ASSERT_TRUE(loaded.has_value());
    // Equal sizes show that the defaults were saved along with the added entry, not the change
    // alone.
    ASSERT_EQ(loaded->Entries().size(), changed.Entries().size());
    const std::optional<int> grid = loaded->Find(ui::HotKeyState::Alt | ui::HotKeyState::Shift, Qt::Key_G);
    ASSERT_TRUE(grid.has_value());
    // Compares with the plain number and not the constant used to assign it, so a changed id would
    // be noticed here.
    EXPECT_EQ(loaded->Entries()[*grid].command, 35073u);
}

} // namespace

} // namespace studio
