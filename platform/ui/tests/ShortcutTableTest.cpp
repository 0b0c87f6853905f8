/*
 * Checks that a shortcut table survives saving and loading through the profile, and that a store
 * which is missing or cannot be read makes Load fail without changing the table.
 */
#include "platform/ui/ShortcutTable.h"

#include "platform/ui/tests/ProfileHomeTest.h"

namespace {

using ShortcutTableTest = ProfileHomeTest;

TEST_F(ShortcutTableTest, EditedTableComesBackFromTheProfile) {
    ui::ShortcutTable table;
    table.SetShortcut(57600, "Ctrl+N");
    table.SetShortcut(33044, "F7");
    table.SetShortcut(34002, "Ctrl+Shift+F5");
    // Setting a command again replaces its shortcut and an empty text removes it, so two of the
    // three commands are left to save.
    table.SetShortcut(33044, "Ctrl+F7");
    table.SetShortcut(57600, "");
    table.Save(profile_);

    ui::ShortcutTable loaded;
    // This entry must be gone after Load, which replaces the table and does not merge into it.
    loaded.SetShortcut(1, "F1");
    ASSERT_TRUE(loaded.Load(profile_));
    EXPECT_EQ(loaded.GetShortcuts(),
              (std::map<std::uint32_t, std::string>{{33044, "Ctrl+F7"}, {34002, "Ctrl+Shift+F5"}}));
    EXPECT_EQ(loaded.GetShortcut(57600), "");

    // A table emptied by the user is a table too.
    ui::ShortcutTable().Save(profile_);
    ASSERT_TRUE(loaded.Load(profile_));
    EXPECT_TRUE(loaded.GetShortcuts().empty());
}

TEST_F(ShortcutTableTest, MissingOrDamagedStoreLeavesTheTable) {
    // The last text has a good first line, yet the bad id "12a" after it makes the whole load
    // fail.
    const char* damaged[] = {"57600", "57600\t", "x\tCtrl+N\n", "0\tCtrl+N\n", "57600\tCtrl+N\n12a\tF2\n"};
    ui::ShortcutTable table;
    table.SetShortcut(57600, "Ctrl+N");
    EXPECT_FALSE(table.Load(profile_));
    for (const char* text : damaged) {
        profile_.WriteProfileString(ui::ShortcutTable::Section, ui::ShortcutTable::Entry, text);
        EXPECT_FALSE(table.Load(profile_)) << text;
        EXPECT_EQ(table.GetShortcut(57600), "Ctrl+N") << text;
    }
}

} // namespace
