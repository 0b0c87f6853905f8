/*
 * Checks how the window placement and the splitter position are stored: first the placement's byte
 * layout on its own, then both values in the registry. The second test reads before anything is
 * written, writes, and then looks at the result both through the raw key and through the reading
 * functions.
 */
#include "shelfdesk/core/WindowSettings.h"

#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace shelfdesk {
namespace {

TEST(WindowSettingsTest, PlacementIsFortyFourLittleEndianBytes) {
    WindowPlacement placement = WindowPlacement::Default(0, 0, 1280, 1024);
    // Changed from the default so that showCmd has a known byte, 2, in the expected data.
    placement.showCmd = WindowPlacement::ShowMinimized;
    const std::vector<std::uint8_t> bytes = placement.ToBytes();
    // length, flags, showCmd, the minimized and maximized points, then the normal rectangle 100, 100, 1180, 924.
    const std::vector<std::uint8_t> expected{44, 0, 0,   0, 0, 0, 0,    0, 2, 0, 0,    0, 0, 0,   0,
                                             0,  0, 0,   0, 0, 0, 0,    0, 0, 0, 0,    0, 0, 100, 0,
                                             0,  0, 100, 0, 0, 0, 0x9C, 4, 0, 0, 0x9C, 3, 0, 0};
    // The default keeps 100 pixels from each edge: 1280 - 100 = 1180 is 0x049C, stored as 9C 04,
    // and 1024 - 100 = 924 is 0x039C, stored as 9C 03.
    EXPECT_EQ(bytes, expected);
    const std::optional<WindowPlacement> back = WindowPlacement::FromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToBytes(), bytes);
    EXPECT_TRUE(back->IsMinimized());
    // One byte short of a full record must give no placement.
    EXPECT_FALSE(WindowPlacement::FromBytes(std::vector<std::uint8_t>(43)));
}

TEST(WindowSettingsTest, FirstRunReadsNothingAndTheExitWritesBothValues) {
    // Stands before the first read, which expects to find nothing stored.
    testing_peers::TemporaryHome home;
    EXPECT_FALSE(ReadWindowPlacement(SettingsKey, MainFramePrefix));
    EXPECT_EQ(ReadSplitterPos(DefaultSplitterPos, SettingsKey, SplitterPrefix), 200u);

    WriteWindowPlacement(WindowPlacement::Default(0, 0, 800, 600), SettingsKey, MainFramePrefix);
    WriteSplitterPos(250, SettingsKey, SplitterPrefix);

    // The path and the value names are spelled out here. Reading back through the same constants
    // would not notice a change in them, and settings already stored would then no longer be
    // found.
    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, "Software\\Tamo\\Velmor\\Librarian\\1.0");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->EnumerateValues(), (std::vector<std::string>{"MainFrameWindowPlacement", "SplitterSplitterPos"}));
    EXPECT_EQ(key->QueryType("MainFrameWindowPlacement"), win::RegistryValueType::Binary);
    EXPECT_EQ(key->QueryBinary("MainFrameWindowPlacement")->size(), 44u);
    EXPECT_EQ(key->QueryDword("SplitterSplitterPos"), 250u);
    // 800 - 100 = 700, the right edge of the default placement written above.
    EXPECT_EQ(ReadWindowPlacement(SettingsKey, MainFramePrefix)->right, 700);
    EXPECT_EQ(ReadSplitterPos(DefaultSplitterPos, SettingsKey, SplitterPrefix), 250u);
}

} // namespace
} // namespace shelfdesk
