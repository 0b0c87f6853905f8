/*
 * Checks the editing of toolbar button lists: which commands are offered, inserting and removing
 * by position, resetting, and the trip to text and back. A toolbar is an ordered list of command
 * numbers in which 0 is a separator. Tests compare whole lists, or ask ChangedToolbars for the
 * toolbars that differ from another arrangement, with a newly built object standing for the
 * defaults. Edits and loads that are refused must leave the arrangement as it was.
 */
#include "studio/shell/ToolbarCustomization.h"

#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/MainFrameToolbars.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace studio {

namespace {

constexpr std::uint32_t Main = FrameToolbars::Main;
constexpr std::uint32_t Debug = FrameToolbars::Debug;
constexpr std::uint32_t Translation = FrameToolbars::Translation;
constexpr std::uint32_t ZoomBox = CommandId::ZoomBox;

TEST(ToolbarCustomizationTest, GroupsOfferTheToolbarsCommandsAndTheMenus) {
    const auto& groups = ToolbarCustomization::ButtonGroups();
    std::vector<std::string> titles;
    for (const auto& group : groups) {
        titles.push_back(group.title);
        // 0 is a separator in a button list, not a command, so no group may offer it.
        EXPECT_EQ(std::count(group.commands.begin(), group.commands.end(), 0u), 0) << group.title;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Главная", "Отладка", "Элементы ФБД", "Трансляция", "Меню"}));
    EXPECT_EQ(groups[3].commands, (std::vector<std::uint32_t>{CommandId::TranslateProject, CommandId::TranslateFile,
                                                              CommandId::PlatformBox}));
    EXPECT_NE(std::find(groups[0].commands.begin(), groups[0].commands.end(), ZoomBox), groups[0].commands.end());
    // The last group, the menus, has as many entries as the frame's command list.
    EXPECT_EQ(groups[4].commands.size(), FrameCommandList().size());
    // A group holds a toolbar's commands without its separators.
    const ToolbarCustomization defaults;
    // The 7 is the number of separators in the default main toolbar; it changes with that default.
    EXPECT_EQ(groups[0].commands.size() + 7, defaults.GetButtons(Main).size());
    EXPECT_EQ(defaults.GetButtons(Debug).size(), 27u);
}

TEST(ToolbarCustomizationTest, ButtonsAreInsertedRemovedAndReset) {
    ToolbarCustomization toolbars;
    using Change = std::function<bool()>;
    // The steps share one object and run in order, and each list is the state after its step. A
    // refused step therefore repeats the list before it, and moving a step changes what the later
    // ones must expect.
    const struct {
        const char* step;
        Change change;
        bool done;
        std::vector<std::uint32_t> translation;
    } steps[] = {
        {"zoom box added at the end",
         [&] { return toolbars.InsertButton(Translation, 3, ZoomBox); },
         true,
         {CommandId::TranslateProject, CommandId::TranslateFile, CommandId::PlatformBox, ZoomBox}},
        {"a separator and a menu command first",
         [&] {
             // Both go in at place 0, so the command inserted second pushes the separator to place
             // 1. A place equal to the list's size appends, as 3 does in the step before; with the
             // six buttons now present, 7 is one too far.
             return toolbars.InsertButton(Translation, 0, 0) &&
                    toolbars.InsertButton(Translation, 0, CommandId::CheckDictionaries);
         },
         true,
         {CommandId::CheckDictionaries, 0, CommandId::TranslateProject, CommandId::TranslateFile,
          CommandId::PlatformBox, ZoomBox}},
        {"a place past the end",
         [&] { return toolbars.InsertButton(Translation, 7, CommandId::TranslateProject); },
         false,
         {CommandId::CheckDictionaries, 0, CommandId::TranslateProject, CommandId::TranslateFile,
          CommandId::PlatformBox, ZoomBox}},
        {"a command nobody offers",
         [&] { return toolbars.InsertButton(Translation, 0, 12345); },
         false,
         {CommandId::CheckDictionaries, 0, CommandId::TranslateProject, CommandId::TranslateFile,
          CommandId::PlatformBox, ZoomBox}},
        {"an unknown toolbar",
         [&] { return toolbars.InsertButton(1, 0, CommandId::TranslateProject); },
         false,
         {CommandId::CheckDictionaries, 0, CommandId::TranslateProject, CommandId::TranslateFile,
          CommandId::PlatformBox, ZoomBox}},
        {"the platform box removed",
         [&] { return toolbars.RemoveButton(Translation, 4); },
         true,
         {CommandId::CheckDictionaries, 0, CommandId::TranslateProject, CommandId::TranslateFile, ZoomBox}},
        {"removal past the end",
         [&] { return toolbars.RemoveButton(Translation, 5); },
         false,
         {CommandId::CheckDictionaries, 0, CommandId::TranslateProject, CommandId::TranslateFile, ZoomBox}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.change(), step.done) << step.step;
        EXPECT_EQ(toolbars.GetButtons(Translation), step.translation) << step.step;
    }
    // Only the edited toolbar is reported, so the refused insertion into toolbar 1 left no trace.
    EXPECT_EQ(toolbars.ChangedToolbars(ToolbarCustomization()), std::vector<std::uint32_t>{Translation});
    toolbars.ResetToolbar(Translation);
    EXPECT_TRUE(toolbars.ChangedToolbars(ToolbarCustomization()).empty());
}

TEST(ToolbarCustomizationTest, ArrangementIsKeptAsTextAndComesBack) {
    ToolbarCustomization toolbars;
    toolbars.RemoveButton(Translation, 2);
    toolbars.InsertButton(Translation, 0, ZoomBox);
    const std::string text = toolbars.Save();
    // Each toolbar is one line: its number, an equals sign, then its commands separated by commas.
    EXPECT_NE(text.find("59399=31439,33045,33044\n"), std::string::npos);
    EXPECT_EQ(text.find("59396=57600,57601,57603,35005,35016,0,57635"), 0u);

    ToolbarCustomization loaded;
    ASSERT_TRUE(loaded.Load(text));
    // Compared with the edited object, not the defaults, so the changed toolbar must have come
    // back too.
    EXPECT_TRUE(loaded.ChangedToolbars(toolbars).empty());
    // A text naming only some toolbars leaves the others.
    ASSERT_TRUE(loaded.Load("59397=34000,0,34008\n"));
    // The middle 0 comes back as a separator between the two commands.
    EXPECT_EQ(loaded.GetButtons(Debug), (std::vector<std::uint32_t>{CommandId::Run, 0, CommandId::Pause}));
    EXPECT_EQ(loaded.GetButtons(Translation), toolbars.GetButtons(Translation));
}

TEST(ToolbarCustomizationTest, DamagedTextChangesNothing) {
    // In order: no equals sign, an empty item, an item that is no number, an unknown toolbar, a
    // command not offered, a good line followed by a bad one, no toolbar number, and two of them.
    // The sixth shows that loading is all or nothing, as its first line alone would have changed a
    // toolbar.
    const char* damaged[] = {"59399",         "59399=33045,,33044\n",    "59399=33045,x\n", "1=33045\n",
                             "59399=12345\n", "59399=33045\n59396=-1\n", "=33045\n",        "59399 59398=33045\n"};
    for (const char* text : damaged) {
        // A new object for each text, so that one wrongly accepted text cannot spoil the checks
        // after it.
        ToolbarCustomization toolbars;
        EXPECT_FALSE(toolbars.Load(text)) << text;
        EXPECT_TRUE(toolbars.ChangedToolbars(ToolbarCustomization()).empty()) << text;
    }
}

} // namespace

} // namespace studio
