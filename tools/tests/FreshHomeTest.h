#pragma once
// A test given an empty home of its own, which it fills only with what scripts/setup and the build give a user's
// home, and a folder laid out as the repository (build/bin beside examples/) for running the README's commands.

#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace tools_test {

namespace fs = std::filesystem;

inline std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

inline fs::path Bin() {
    const char* bin = std::getenv("VELMOR_BIN");
    return bin ? bin : "";
}

class FreshHomeTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }

    // What a fresh home holds after `scripts/setup`: the default data folder and the build's registrations.
    void InstallAsSetupDoes() {
        const fs::path build = Bin().parent_path();
        const auto [installed, installOutput] =
            Run(Quoted(fs::path(SOURCE_DIR) / "scripts/install-data-folder") + " " + Quoted(build));
        ASSERT_EQ(installed, 0) << installOutput;
        std::ifstream list(build / "registered-modules.txt");
        std::string modules;
        for (std::string module; std::getline(list, module);)
            modules += " " + Quoted(module);
        ASSERT_FALSE(modules.empty());
        const auto [registered, registerOutput] = Run(Quoted(Bin() / "velmorreg") + modules);
        ASSERT_EQ(registered, 0) << registerOutput;
    }

    // A copy of an example project under examples/ of the test's folder, with build/bin beside it.
    void LayOutAsTheRepository(const std::string& example) {
        if (!fs::exists(folder_ / "build/bin")) {
            fs::create_directories(folder_ / "build");
            fs::create_directory_symlink(Bin(), folder_ / "build/bin");
        }
        fs::create_directories(folder_ / "examples");
        fs::copy(fs::path(SOURCE_DIR) / "examples" / example, folder_ / "examples" / example,
                 fs::copy_options::recursive);
    }

    // Shell commands run in the test's folder with the test's home; their status and their standard output and
    // error.
    std::pair<int, std::string> Run(const std::string& commands) const {
        return testing_peers::RunCommand("cd " + Quoted(folder_) + " && export VELMOR_HOME=" + Quoted(home_.Path()) +
                                         " && (" + commands + ") 2>&1");
    }

    // A file of the shared data folder's LOG folder.
    std::string LogFile(const std::string& name) const {
        std::ifstream file(fs::path(home_.Path()) / "SPC TAMO/Tamoplex/LOG" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    testing_peers::TemporaryHome home_;
    fs::path folder_ = fs::path(home_.Path()) / "work";
};

} // namespace tools_test
