#include "studio/shell/FrameCommandTable.h"

#include <gtest/gtest.h>

namespace {

bool Enabled(std::uint32_t id, const FrameState& state) {
    const auto decided = DecideFrameCommand(*FindFrameCommand(id), state);
    return decided && decided->enabled;
}

TEST(FrameCommandTable, WithNoProjectOpen) {
    const FrameState none;
    for (std::uint32_t id : {33034u, 33035u, 32954u, 33020u, 35035u, 35086u, 57664u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id, none));
    }
    for (std::uint32_t id : {33036u, 35016u, 33037u, 35042u, 35071u, 35087u, 35081u, 35073u, 35059u, 57606u,
                             57636u, 35018u, 35036u, 35069u, 35083u, 35092u, 35094u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id, none));
    }
    // The project manager decides its own commands.
    EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(33044), none));
}

TEST(FrameCommandTable, RulesThatLookFurther) {
    FrameState state;
    state.projectOpen = true;
    state.showGrid = true;
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(35073), state)->checked, true);
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(35087), state)->checked, false);
    EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(35059), state)); // the project manager's then
    EXPECT_FALSE(Enabled(35018, state));
    state.childActive = true;
    EXPECT_TRUE(Enabled(35018, state));
    // Page setup needs a printer and an open document as well.
    EXPECT_FALSE(Enabled(57606, state));
    state.printerInstalled = true;
    state.documentOpen = true;
    EXPECT_TRUE(Enabled(57606, state));
    // Without the SCADA system the database-write commands are off whatever the project says.
    for (std::uint32_t id : {34107u, 34105u, 34106u}) {
        EXPECT_FALSE(Enabled(id, state));
        state.standalone = false;
        EXPECT_FALSE(DecideFrameCommand(*FindFrameCommand(id), state));
        state.standalone = true;
    }
    // The variables panes follow a debugging session; their check mark follows the pane.
    state.paneShown = true;
    EXPECT_EQ(DecideFrameCommand(*FindFrameCommand(35036), state)->checked, true);
    EXPECT_FALSE(Enabled(35036, state));
    state.debugging = true;
    EXPECT_TRUE(Enabled(35036, state));
    // The rolling output mode only in a remote session, checked in mode 2.
    EXPECT_FALSE(Enabled(35083, state));
    state.remoteDebugging = true;
    state.ideMode = 102;
    state.rollingOutputMode = 2;
    EXPECT_TRUE(Enabled(35083, state));
    EXPECT_TRUE(DecideFrameCommand(*FindFrameCommand(35083), state)->checked);
    state.stationBasePresent = true;
    EXPECT_TRUE(Enabled(35092, state));
    EXPECT_FALSE(Enabled(35094, state));
}

} // namespace
