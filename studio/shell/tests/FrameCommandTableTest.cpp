/*
 * Checks the rules that decide from a plain set of conditions whether a frame command is enabled
 * and checked, so no window has to be built. A rule found by command id gives a decision or
 * nothing, and nothing leaves the command to the project manager. The first test uses default
 * conditions. The second switches conditions on one after another in a single object, so its
 * checks depend on their order.
 */
#include "studio/shell/FrameCommandTable.h"

#include "studio/shell/CommandIds.h"
#include "studio/shell/MainFrameToolbars.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

// Gives false both for a disabled command and for one left undecided. Where that difference
// matters, a test calls DecideFrameCommand itself. The id must be in the table, since the lookup's
// result is dereferenced.
bool Enabled(std::uint32_t id, const FrameConditions& state) {
    const auto decided = DecideFrameCommand(*FindFrameCommand(id), state);
    return decided && decided->enabled;
}

TEST(FrameCommandTable, WithNoProjectOpen) {
    const FrameConditions none;
    for (std::uint32_t id : {CommandId::NewProject, CommandId::OpenProject, CommandId::Customize, CommandId::Keyboard,
                             CommandId::HelpIde, CommandId::HelpFunctions, CommandId::About}) {
        // Names the id in a failure message, as the loop reports the same line whichever command
        // failed.
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id, none));
    }
    for (std::uint32_t id : {CommandId::SaveProject,       CommandId::ProjectProperties,
                             CommandId::CloseProject,      CommandId::CheckDictionaries,
                             CommandId::ShowGrid,          CommandId::AttachToGrid,
                             CommandId::PageMarking,       CommandId::GridSettings,
                             CommandId::CrossReferences,   CommandId::PageSetup,
                             CommandId::EditFind,          CommandId::EditFindNext,
                             CommandId::VariablesWindow,   CommandId::AutoVariablesWindow,
                             CommandId::RollingOutputMode, CommandId::EditControllerDb,
                             CommandId::ConfigureTrends,   CommandId::EditLibraries,
                             CommandId::FilePrint,         CommandId::FilePrintPreview}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id, none));
    }
    // The project manager decides its own commands.
    EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(CommandId::TranslateFile), none));
}

TEST(FrameCommandTable, RulesThatLookFurther) {
    FrameConditions state;
    state.projectOpen = true;
    state.showGrid = true;
    // The grid's visibility is the check mark of the settings command, while attaching to the grid
    // has a flag of its own that is still off.
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(CommandId::GridSettings), state)->checked, true);
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(CommandId::AttachToGrid), state)->checked, false);
    EXPECT_FALSE(
        DecideFrameCommand(*FindFrameCommand(CommandId::CrossReferences), state)); // the project manager's then
    // An open project is not enough to repeat a search: a child window must be active too.
    EXPECT_FALSE(Enabled(CommandId::EditFindNext, state));
    state.childActive = true;
    EXPECT_TRUE(Enabled(CommandId::EditFindNext, state));
    // Page setup needs a printer and an open document as well.
    EXPECT_FALSE(Enabled(CommandId::PageSetup, state));
    state.printerInstalled = true;
    state.documentOpen = true;
    EXPECT_TRUE(Enabled(CommandId::PageSetup, state));
    // Without the SCADA system the database-write commands are off whatever the project says.
    for (std::uint32_t id : {CommandId::WriteToDb, CommandId::WriteAfterEachStep, CommandId::WriteAfterEachCycle}) {
        EXPECT_FALSE(Enabled(id, state));
        state.standalone = false;
        // Outside standalone mode the same rule gives no decision at all, rather than a disabled
        // command.
        EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(id), state));
        // Put back so that the next id and the checks after the loop start from standalone mode
        // again.
        state.standalone = true;
    }
    // The variables panes follow a debugging session; their check mark follows the pane.
    state.paneShown = true;
    // Check mark and enabling are separate: the shown pane is checked while its command is still
    // disabled, until debugging starts.
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(CommandId::VariablesWindow), state)->checked, true);
    EXPECT_FALSE(Enabled(CommandId::VariablesWindow, state));
    state.debugging = true;
    EXPECT_TRUE(Enabled(CommandId::VariablesWindow, state));
    // The rolling output mode only in a remote session, checked in mode 2.
    EXPECT_FALSE(Enabled(CommandId::RollingOutputMode, state));
    // These three are set together, so the checks below do not tell which of them enables the
    // command.
    state.remoteDebugging = true;
    state.ideMode = 102;
    state.rollingOutputMode = 2;
    EXPECT_TRUE(Enabled(CommandId::RollingOutputMode, state));
    EXPECT_TRUE(DecideFrameCommand(*FindFrameCommand(CommandId::RollingOutputMode), state)->checked);
    state.stationBasePresent = true;
    // The station base enables its own editor but neither trends nor libraries; the libraries wait
    // for shelfDeskPresent.
    EXPECT_TRUE(Enabled(CommandId::EditControllerDb, state));
    EXPECT_FALSE(Enabled(CommandId::ConfigureTrends, state));
    EXPECT_FALSE(Enabled(CommandId::EditLibraries, state));
    state.shelfDeskPresent = true;
    EXPECT_TRUE(Enabled(CommandId::EditLibraries, state));
}

} // namespace

} // namespace studio
