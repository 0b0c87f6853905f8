#pragma once
// A test's own temporary folder, with the reads and writes of whole files that the file-replacing tests make in it.

#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace win_tests {

class FolderFixture : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadBytes(const std::string& path) {
        std::ostringstream content;
        content << std::ifstream(path, std::ios::binary).rdbuf();
        return content.str();
    }

    // Every name in the folder, hidden ones included.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder_.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    testing_peers::TemporaryFolder folder_;
};

} // namespace win_tests
