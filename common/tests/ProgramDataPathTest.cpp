/*
 * Checks which folder holds the program data. A version in the registry above 0 and below 4.1
 * selects the folder of the executable, and anything else the common folder below VELMOR_HOME. The
 * parameterized test stores a version, calls Refresh and compares the path, while the number
 * parser is also tested by itself.
 */
#include "common/ProgramDataPath.h"

#include "common/ExecutePath.h"
#include "platform/win/Registry.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The link in /proc names the running program. The slash is added because the paths under test end
// with one.
std::string ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

TEST(ExecutePathTest, NullModuleIsTheExecutablesFolder) {
    const common::ExecutePath path(nullptr);
    EXPECT_EQ(path.GetPath(), ExecutableFolder());
    EXPECT_EQ(path.GetPath().back(), '/');
}

struct VersionCase {
    std::optional<std::string> version; // none: no install key at all
    bool besideExecutable;
};

// Each case gets its own registry and data folder.
class ProgramDataPathTest : public testing::Test {
protected:
    void SetUp() override { setenv("VELMOR_HOME", home.Path().c_str(), 1); }
    void TearDown() override { setenv("VELMOR_HOME", savedHome.c_str(), 1); }

    testing_peers::TemporaryFolder home;
    const std::string savedHome = std::getenv("VELMOR_HOME") ? std::getenv("VELMOR_HOME") : "";
};

class ProgramDataPathVersionsTest : public ProgramDataPathTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(ProgramDataPathVersionsTest, FolderFollowsTheInstalledVersion) {
    const VersionCase& c = GetParam();
    if (c.version) {
        // Skipped for nullopt, so that the key itself is absent, unlike the case of an empty
        // version.
        win::RegistryKey::Create(win::RegistryHive::LocalMachine, "SOFTWARE\\TAMO\\INSTALL\\")
            .SetString("Version", *c.version);
    }
    common::ProgramDataPath path;
    EXPECT_TRUE(path.Refresh());
    const std::string common = home.Path().string() + "/SPC TAMO/Tamoplex/";
    EXPECT_EQ(path.GetPath(), c.besideExecutable ? ExecutableFolder() : common);
}

// 4.09 is compared as a number and so lies below 4.1. Leading blanks and trailing text are
// ignored, making " 3.9 build 12" 3.9, while text without a number counts as 0.
INSTANTIATE_TEST_SUITE_P(Versions, ProgramDataPathVersionsTest,
                         testing::Values(VersionCase{"3.5", true}, VersionCase{"4.09", true},
                                         VersionCase{" 3.9 build 12", true}, VersionCase{"4.1", false},
                                         VersionCase{"5.0", false}, VersionCase{"0", false}, VersionCase{"-3", false},
                                         VersionCase{"abc", false}, VersionCase{"", false},
                                         VersionCase{std::nullopt, false}));

TEST_F(ProgramDataPathTest, VersionOfAnotherTypeCountsAsNone) {
    // As a number 3 would select the folder of the executable, so the common folder proves that
    // the type is checked.
    win::RegistryKey::Create(win::RegistryHive::LocalMachine, "SOFTWARE\\TAMO\\INSTALL\\").SetDword("Version", 3);
    common::ProgramDataPath path;
    path.Refresh();
    EXPECT_EQ(path.GetPath(), home.Path().string() + "/SPC TAMO/Tamoplex/");
}

TEST(ProgramDataPathVersionTest, ParsesWithAPointWhateverTheLocale) {
    EXPECT_FLOAT_EQ(common::ProgramDataPath::ParseVersion("4.1"), 4.1f);
    // The sign and exponent belong to the number, and the x ends it.
    EXPECT_FLOAT_EQ(common::ProgramDataPath::ParseVersion("+3.25e0x"), 3.25f);
    // The comma ends the number, even where a locale would use it as the decimal sign.
    EXPECT_FLOAT_EQ(common::ProgramDataPath::ParseVersion("3,5"), 3.0f);
    EXPECT_FLOAT_EQ(common::ProgramDataPath::ParseVersion("  "), 0.0f);
}

} // namespace
