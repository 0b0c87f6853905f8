/*
 * Checks that the registry branch is picked from the processor architecture number and that a
 * machine counts as standalone exactly while that branch has no PathInstall value.
 */
#include "studio/shell/CRegistryHelper.h"

#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace studio {

namespace {

class CRegistryHelperTest : public testing::Test {
protected:
    // A member of the fixture, so each test starts with a new one and finds no keys written by
    // another.
    testing_peers::TemporaryHome home_;
};

TEST_F(CRegistryHelperTest, KeyBranchFollowsTheNativeArchitecture) {
    EXPECT_EQ(CRegistryHelper(CRegistryHelper::ArchitectureAmd64).GetKeyPath(),
              "SOFTWARE\\Wow6432Node\\TAMO\\INSTALL\\");
    EXPECT_EQ(CRegistryHelper(0).GetKeyPath(), "SOFTWARE\\TAMO\\INSTALL\\");
    EXPECT_EQ(CRegistryHelper(12).GetKeyPath(), "SOFTWARE\\TAMO\\INSTALL\\");
}

TEST_F(CRegistryHelperTest, OnlyThePresenceOfPathInstallCounts) {
    const CRegistryHelper helper(CRegistryHelper::ArchitectureAmd64);
    EXPECT_TRUE(helper.IsStandalone());
    auto key = win::RegistryKey::Create(win::RegistryHive::LocalMachine, helper.GetKeyPath());
    key.SetString("Version", "4.5");
    EXPECT_TRUE(helper.IsStandalone());
    // An empty string and, below, a number both count as present: neither the content nor the type
    // of the value matters.
    key.SetString("PathInstall", "");
    EXPECT_FALSE(helper.IsStandalone());
    key.SetDword("PathInstall", 7);
    EXPECT_FALSE(helper.IsStandalone());
    // The other branch is not looked at.
    EXPECT_TRUE(CRegistryHelper(0).IsStandalone());
    key.DeleteValue("PathInstall");
    EXPECT_TRUE(helper.IsStandalone());
}

} // namespace

} // namespace studio
