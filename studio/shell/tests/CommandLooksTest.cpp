#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/MainFrameToolbars.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace studio {

namespace {

// A command only context menus offer shows just its text there.
bool OnlyInContextMenus(const FrameCommand& command) {
    return command.menu == nullptr && command.picture == nullptr && command.contextText != nullptr;
}

bool IsBox(std::uint32_t id) {
    return id == CommandId::ZoomBox || id == CommandId::CycleCounterBox || id == CommandId::StepTimeBox ||
           id == CommandId::CycleTimeBox || id == CommandId::PlatformBox;
}

// Every command of the menus and toolbars has a picture of its own (a box excepted), a tip and a prompt; every
// button of the toolbars is a command of the table.
TEST(CommandLooks, EveryCommandLooksItsOwn) {
    std::set<std::string> pictograms;
    for (const FrameCommand& command : AllCommands()) {
        SCOPED_TRACE(command.id);
        if (OnlyInContextMenus(command)) {
            EXPECT_EQ(command.prompt, nullptr);
            continue;
        }
        EXPECT_FALSE(CommandTip(command.id).empty());
        EXPECT_FALSE(CommandPrompt(command.id).empty());
        EXPECT_NE(CommandPrompt(command.id), CommandTip(command.id));
        if (IsBox(command.id)) {
            EXPECT_EQ(command.picture, nullptr);
        } else {
            ASSERT_NE(command.picture, nullptr);
            EXPECT_TRUE(pictograms.insert(command.picture).second) << command.picture;
        }
    }
    for (const ToolbarDefinition& toolbar : DefaultToolbars()) {
        for (const std::uint32_t button : toolbar.buttons) {
            EXPECT_TRUE(button == 0 || FindCommand(button) != nullptr) << button;
        }
    }
}

// The tip is the view's own text where it gives one, else the button's text.
TEST(CommandLooks, TipAndPrompt) {
    struct Case {
        std::uint32_t id;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {CommandId::FunctionList, "Вставить элемент \"Функция\"", "Список функций..."},
        {CommandId::EditMode, "Переход в режим редактирования элементов схемы", "Режим правки"},
        {CommandId::FilePrint, "Распечатать программу на принтере", "Печать программы"},
        {CommandId::AddLine, "Создать новый элемент словаря", "Добавить строку в словарь"},
        {CommandId::TranslateProject, "Транслировать все программы проекта", "Транслировать проект"},
        {CommandId::ProjectProperties, "Изменить свойства проекта", "Свойства проекта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CommandPrompt(c.id), c.prompt);
        EXPECT_EQ(CommandTip(c.id), c.tip);
    }
    EXPECT_EQ(CommandTip(1), "");
    EXPECT_EQ(CommandPrompt(1), "");
}

// The standard actions take the desktop theme's picture by its freedesktop name; no other command does.
TEST(CommandLooks, StandardActionsTakeTheThemesPicture) {
    struct Case {
        std::uint32_t id;
        const char* themeName;
    };
    const Case cases[] = {
        {CommandId::FileNew, "document-new"},     {CommandId::FileOpen, "document-open"},
        {CommandId::FileSave, "document-save"},   {CommandId::EditCut, "edit-cut"},
        {CommandId::EditCopy, "edit-copy"},       {CommandId::EditPaste, "edit-paste"},
        {CommandId::EditUndo, "edit-undo"},       {CommandId::EditRedo, "edit-redo"},
        {CommandId::FilePrint, "document-print"}, {CommandId::EditFind, "edit-find"},
    };
    std::set<std::uint32_t> standard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(FindCommand(c.id), nullptr);
        ASSERT_NE(FindCommand(c.id)->theme, nullptr);
        EXPECT_STREQ(FindCommand(c.id)->theme, c.themeName);
        standard.insert(c.id);
    }
    for (const FrameCommand& command : AllCommands()) {
        EXPECT_TRUE(command.theme == nullptr || standard.count(command.id) == 1) << command.id;
    }
}

} // namespace

} // namespace studio
