#pragma once
// Points VELMOR_HOME at a fresh folder for the life of a test, so that it has a registry of its own; and the
// attribute databases of the default data folder for a home that translates.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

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

class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-com-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
        if (const char* previous = std::getenv("VELMOR_HOME"))
            previous_ = previous;
        setenv("VELMOR_HOME", path_.c_str(), 1);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome() {
        if (previous_)
            setenv("VELMOR_HOME", previous_->c_str(), 1);
        else
            unsetenv("VELMOR_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

} // namespace com::testing
