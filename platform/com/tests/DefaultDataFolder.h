#pragma once
// The attribute databases of the default data folder, for a temporary home that translates.

#include "testing/TemporaryFolder.h"

#include <filesystem>

namespace com::testing {

// Copies the attribute databases and the system library of the build's default data folder (VELMOR_DATA_FOLDER)
// into the home's shared data folder. The target catalogue is left out: the tests that need one write their own.
inline void InstallAttributeDatabases(const std::filesystem::path& home) {
    const std::filesystem::path target = home / "SPC TAMO/Tamoplex";
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(VELMOR_DATA_FOLDER)) {
        if (entry.is_regular_file() && entry.path().filename() != "librarian.dat")
            std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// The whole default data folder, its empty target catalogue included: a home as a fresh installation has it, in
// which the example projects translate.
inline void InstallDefaultDataFolder(const std::filesystem::path& home) {
    InstallAttributeDatabases(home);
    std::filesystem::copy_file(std::filesystem::path(VELMOR_DATA_FOLDER) / "librarian.dat",
                               home / "SPC TAMO/Tamoplex/librarian.dat",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace com::testing
