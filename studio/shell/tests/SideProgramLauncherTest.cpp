/*
 * Runs shell scripts in place of the side programs and checks that a launcher passes arguments
 * whole, knows which processes are its own and closes them. The fixture writes the scripts into a
 * temporary folder before each test. A started script records its arguments in a file beside
 * itself, then sleeps so that it counts as running until it is closed. The tests judge by those
 * files, the return values and the lists of running processes.
 */
#include "studio/shell/SideProgramLauncher.h"

#include "testing/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace studio {

namespace {

// A folder with stand-ins for the side programs: each writes its arguments, one a line, then waits to be closed.
// The folder's name has a blank, as the folders of installed programs often have.
class SideProgramLauncherTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(programs_);
        for (const char* name : {"stationbase", "curvesheet"}) {
            const auto path = programs_ / name;
            // The quoted "$@" keeps an argument with blanks on one line. exec turns the shell
            // itself into sleep, so ending the started process leaves no child behind.
            std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                                   "exec sleep 30\n";
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
    }

    std::string Folder() const { return programs_.string() + "/"; }
    std::vector<std::string> ArgumentsOf(const char* name) const {
        const auto path = programs_ / (std::string(name) + ".args");
        // Waits at most 250 times 20 ms, about 5 seconds, for a script that starts in its own
        // time.
        for (int i = 0; i < 250 && !std::filesystem::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The shell creates the file before its loop writes to it, so existing does not yet mean
        // complete.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    testing_peers::TemporaryFolder folder_;
    // Built from folder_, so it must stay declared after it.
    std::filesystem::path programs_ = folder_ / "side programs";
};

TEST_F(SideProgramLauncherTest, AFolderWithBlanksArrivesAsOneArgument) {
    SideProgramLauncher launcher(Folder());
    EXPECT_TRUE(launcher.IsProgramPresent("stationbase"));
    EXPECT_FALSE(launcher.IsProgramPresent("absent"));
    ASSERT_TRUE(launcher.Start("stationbase", {"/data/my project/db"}));
    EXPECT_EQ(ArgumentsOf("stationbase"), (std::vector<std::string>{"/data/my project/db"}));
    ASSERT_TRUE(launcher.Start("curvesheet", {"-xml_path", "/data/my project/db/trendcfg.xml"}));
    EXPECT_EQ(ArgumentsOf("curvesheet"),
              (std::vector<std::string>{"-xml_path", "/data/my project/db/trendcfg.xml"}));
    launcher.CloseAll();
}

TEST_F(SideProgramLauncherTest, ClosesOnlyWhatItStarted) {
    SideProgramLauncher first(Folder());
    SideProgramLauncher second(Folder());
    ASSERT_TRUE(first.Start("curvesheet", {}));
    ASSERT_TRUE(second.Start("curvesheet", {}));
    ASSERT_TRUE(second.Start("stationbase", {}));
    // Both launchers run the same script from the same folder, so closing by path or name alone
    // would end the first one's process too.
    second.Close("curvesheet");
    EXPECT_TRUE(second.RunningProcesses("curvesheet").empty());
    EXPECT_EQ(second.RunningProcesses("stationbase").size(), 1u);
    EXPECT_EQ(first.RunningProcesses("curvesheet").size(), 1u);
    first.CloseAll();
    second.CloseAll();
    EXPECT_TRUE(first.RunningProcesses("curvesheet").empty());
    EXPECT_TRUE(second.RunningProcesses("stationbase").empty());
}

TEST_F(SideProgramLauncherTest, AMissingProgramIsNotStarted) {
    SideProgramLauncher launcher(Folder());
    EXPECT_FALSE(launcher.Start("absent", {}));
    EXPECT_TRUE(launcher.RunningProcesses("absent").empty());
}

} // namespace

} // namespace studio
