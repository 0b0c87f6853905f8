#pragma once
// Tests whose application profile lives in a registry of their own: VELMOR_HOME points into a private
// temporary folder, removed afterwards.

#include "platform/ui/ApplicationProfile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class ProfileHomeTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        setenv("VELMOR_HOME", home_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    std::filesystem::path home_;
    ui::ApplicationProfile profile_{"Tamo\\Velmor\\FBD\\v2.0"};
};
