#include "studio/shell/FrameCommandTable.h"

#include "studio/shell/MainFrameToolbars.h"

#include <gtest/gtest.h>

namespace {

bool Enabled(std::uint32_t id, const FrameConditions& state) {
    const auto decided = DecideFrameCommand(*FindFrameCommand(id), state);
    return decided && decided->enabled;
}

TEST(FrameCommandTable, WithNoProjectOpen) {
    const FrameConditions none;
    for (std::uint32_t id : {FrameCommandIds::NewProject, FrameCommandIds::OpenProject, FrameCommandIds::Customize,
                             FrameCommandIds::Keyboard, FrameCommandIds::HelpIde, FrameCommandIds::HelpFunctions,
                             FrameCommandIds::About}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id, none));
    }
    for (std::uint32_t id :
         {FrameCommandIds::SaveProject, FrameCommandIds::ProjectProperties, FrameCommandIds::CloseProject,
          FrameCommandIds::CheckDictionaries, FrameCommandIds::ShowGrid, FrameCommandIds::AttachToGrid,
          FrameCommandIds::PageMarking, FrameCommandIds::GridSettings, FrameCommandIds::CrossReferences,
          FrameCommandIds::PageSetup, FrameCommandIds::Find, FrameCommandIds::FindNext, FrameCommands::VariablesWindow,
          FrameCommands::AutoVariablesWindow, FrameCommandIds::RollingOutputMode, FrameCommandIds::EditControllerDb,
          FrameCommandIds::ConfigureTrends, FrameCommandIds::Print, FrameCommandIds::PrintPreview}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id, none));
    }
    // The project manager decides its own commands.
    EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(FrameCommandIds::TranslateFile), none));
}

TEST(FrameCommandTable, RulesThatLookFurther) {
    FrameConditions state;
    state.projectOpen = true;
    state.showGrid = true;
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(FrameCommandIds::GridSettings), state)->checked, true);
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(FrameCommandIds::AttachToGrid), state)->checked, false);
    EXPECT_FALSE(
        DecideFrameCommand(*FindFrameCommand(FrameCommandIds::CrossReferences), state)); // the project manager's then
    EXPECT_FALSE(Enabled(FrameCommandIds::FindNext, state));
    state.childActive = true;
    EXPECT_TRUE(Enabled(FrameCommandIds::FindNext, state));
    // Page setup needs a printer and an open document as well.
    EXPECT_FALSE(Enabled(FrameCommandIds::PageSetup, state));
    state.printerInstalled = true;
    state.documentOpen = true;
    EXPECT_TRUE(Enabled(FrameCommandIds::PageSetup, state));
    // Without the SCADA system the database-write commands are off whatever the project says.
    for (std::uint32_t id :
         {FrameCommandIds::WriteToDb, FrameCommandIds::WriteAfterEachStep, FrameCommandIds::WriteAfterEachCycle}) {
        EXPECT_FALSE(Enabled(id, state));
        state.standalone = false;
        EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(id), state));
        state.standalone = true;
    }
    // The variables panes follow a debugging session; their check mark follows the pane.
    state.paneShown = true;
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(FrameCommands::VariablesWindow), state)->checked, true);
    EXPECT_FALSE(Enabled(FrameCommands::VariablesWindow, state));
    state.debugging = true;
    EXPECT_TRUE(Enabled(FrameCommands::VariablesWindow, state));
    // The rolling output mode only in a remote session, checked in mode 2.
    EXPECT_FALSE(Enabled(FrameCommandIds::RollingOutputMode, state));
    state.remoteDebugging = true;
    state.ideMode = 102;
    state.rollingOutputMode = 2;
    EXPECT_TRUE(Enabled(FrameCommandIds::RollingOutputMode, state));
    EXPECT_TRUE(DecideFrameCommand(*FindFrameCommand(FrameCommandIds::RollingOutputMode), state)->checked);
    state.stationBasePresent = true;
    EXPECT_TRUE(Enabled(FrameCommandIds::EditControllerDb, state));
    EXPECT_FALSE(Enabled(FrameCommandIds::ConfigureTrends, state));
}

} // namespace
