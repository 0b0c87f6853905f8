#include "platform/ui/CommandRegistry.h"

#include "platform/ui/StandardCommandIds.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using ui::Command;
using ui::CommandRegistry;
namespace Id = ui::StandardCommandId;

constexpr std::uint32_t Own = 40000;
constexpr std::uint32_t HelpLike = 40001;

// A program's lines: a standard command with a text and a prompt of its own, one that refuses the standard
// theme, a command of its own and one that takes the standard help's keys and picture.
constexpr Command Lines[] = {
    {.id = Id::FileNew, .text = "&Новый...", .menu = "Файл", .prompt = "Создать программу"},
    {.id = Id::FileSaveAs, .theme = ""},
    {.id = Id::EditCopy, .windowKeys = true},
    {.id = Own, .text = "&Свой", .buttonText = "Кнопка", .contextText = "В меню", .tip = "Подсказка"},
    {.id = HelpLike, .text = "Помощь по среде", .like = Id::Help},
};

TEST(CommandRegistryTest, AProgramsLineTakesWhatItLeavesOpenFromTheStandardLine) {
    const CommandRegistry registry(Lines);
    const Command* created = registry.Find(Id::FileNew);
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->text, "&Новый...");
    EXPECT_STREQ(created->keys, "Ctrl+N");
    EXPECT_STREQ(created->picture, "file-new");
    EXPECT_STREQ(created->theme, "document-new");
    EXPECT_STREQ(created->menu, "Файл");
    // An empty fact refuses the standard one.
    EXPECT_EQ(registry.Find(Id::FileSaveAs)->theme, nullptr);
    EXPECT_STREQ(registry.Find(Id::FileSaveAs)->picture, "file-save-as");
    // `like` names the line to take from.
    EXPECT_STREQ(registry.Find(HelpLike)->keys, "F1");
    EXPECT_STREQ(registry.Find(HelpLike)->picture, "help-ide");
    EXPECT_STREQ(registry.Find(HelpLike)->text, "Помощь по среде");
    // Only the program's own lines are its commands.
    EXPECT_EQ(registry.Find(Id::FileOpen), nullptr);
    EXPECT_EQ(registry.All().size(), std::size(Lines));
}

TEST(CommandRegistryTest, TextsFallBackFromTheirOwnToTheMenusAndTheButtons) {
    const CommandRegistry registry(Lines);
    struct Case {
        std::uint32_t id;
        const char* menu;
        const char* button;
        const char* context;
        const char* tip;
    };
    const Case cases[] = {
        {Id::FileNew, "Новый...", "Новый...", "&Новый...", "Новый..."},
        {Own, "Свой", "Кнопка", "В меню", "Подсказка"},
        {Id::EditCopy, "Копировать", "Копировать", "Копировать", "Копировать"},
        {1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(registry.MenuText(c.id), c.menu);
        EXPECT_EQ(registry.ButtonText(c.id), c.button);
        EXPECT_EQ(registry.ContextText(c.id), c.context);
        EXPECT_EQ(registry.Tip(c.id), c.tip);
    }
    EXPECT_EQ(registry.Prompt(Id::FileNew), "Создать программу");
    EXPECT_EQ(registry.Prompt(Own), "");
}

TEST(CommandRegistryTest, KeysAreSplitIntoTheirAlternatives) {
    const CommandRegistry registry(Lines);
    EXPECT_EQ(registry.Keys(Id::EditCopy), (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins"}));
    EXPECT_EQ(registry.Keys(Id::FileNew), (std::vector<std::string>{"Ctrl+N"}));
    EXPECT_TRUE(registry.Keys(Own).empty());
    EXPECT_TRUE(registry.Keys(1).empty());
    // The windows' own keys are shown in the menu after a tab; the frame's are left to the action.
    EXPECT_EQ(registry.MenuLabel(Id::EditCopy), "Копировать\tCtrl+C");
    EXPECT_EQ(registry.MenuLabel(Id::FileNew), "&Новый...");
}

TEST(CommandRegistryTest, TheStandardLinesNameEachCommandOnceWithATextEach) {
    std::set<std::uint32_t> ids;
    for (const Command& command : ui::StandardCommands()) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_NE(command.text, nullptr) << command.id;
        EXPECT_EQ(command.like, 0u) << command.id;
    }
    EXPECT_EQ(ui::StandardCommandRegistry().All().size(), ui::StandardCommands().size());
}

} // namespace
