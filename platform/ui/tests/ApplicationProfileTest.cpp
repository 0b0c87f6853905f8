#include "platform/ui/ApplicationProfile.h"

#include "platform/win/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ApplicationProfileTest, EntriesLiveUnderTheApplicationsKey) {
    const auto home = std::filesystem::temp_directory_path() / ("profile-" + std::to_string(getpid()));
    setenv("VELMOR_HOME", home.c_str(), 1);
    ui::ApplicationProfile profile("Tamo\\Velmor\\FBD\\v2.0");
    EXPECT_EQ(profile.GetProfileInt("DB_COMMON", "FileNotFound", -3), -3);
    profile.WriteProfileInt("DB_COMMON", "FileNotFound", 0);
    EXPECT_EQ(profile.GetProfileInt("DB_COMMON", "FileNotFound", -3), 0);
    profile.WriteProfileString("IDEVersion", "IDEVersion", "2.0");
    EXPECT_EQ(profile.GetProfileString("IDEVersion", "IDEVersion", "Не известно"), "2.0");
    EXPECT_EQ(profile.GetProfileString("IDEVersion", "Other", "Не известно"), "Не известно");
    profile.WriteProfileBinary("Layout", "State", {1, 2, 3});
    EXPECT_EQ(profile.GetProfileBinary("Layout", "State"), (std::vector<std::uint8_t>{1, 2, 3}));

    const auto key =
        win::RegistryKey::Open(win::RegistryHive::CurrentUser, "Software\\Tamo\\Velmor\\FBD\\v2.0\\DB_COMMON");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryDword("FileNotFound"), 0u);
    std::filesystem::remove_all(home);
}

} // namespace
