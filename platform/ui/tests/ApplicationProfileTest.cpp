/*
 * Writes a number, a string and bytes through an application profile and reads them back, then
 * opens the registry directly to see where the number landed.
 */
#include "platform/ui/ApplicationProfile.h"

#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(ApplicationProfileTest, EntriesLiveUnderTheApplicationsKey) {
    // Declared before the profile, so it is set up first and torn down last.
    const testing_peers::TemporaryHome home;
    ui::ApplicationProfile profile("Tamo\\Velmor\\FBD\\v2.0");
    // The default differs from the 0 written next, so the two answers can't be confused.
    EXPECT_EQ(profile.GetProfileInt("DB_COMMON", "FileNotFound", -3), -3);
    profile.WriteProfileInt("DB_COMMON", "FileNotFound", 0);
    EXPECT_EQ(profile.GetProfileInt("DB_COMMON", "FileNotFound", -3), 0);
    profile.WriteProfileString("IDEVersion", "IDEVersion", "2.0");
    EXPECT_EQ(profile.GetProfileString("IDEVersion", "IDEVersion", "Не известно"), "2.0");
    EXPECT_EQ(profile.GetProfileString("IDEVersion", "Other", "Не известно"), "Не известно");
    profile.WriteProfileBinary("Layout", "State", {1, 2, 3});
    EXPECT_EQ(profile.GetProfileBinary("Layout", "State"), (std::vector<std::uint8_t>{1, 2, 3}));

    // The section name becomes a subkey of the profile's path under Software, and the entry a
    // DWORD in it.
    const auto key =
        win::RegistryKey::Open(win::RegistryHive::CurrentUser, "Software\\Tamo\\Velmor\\FBD\\v2.0\\DB_COMMON");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryDword("FileNotFound"), 0u);
}

} // namespace
