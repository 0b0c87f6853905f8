#pragma once
// A private VELMOR_HOME for the life of a test: the DDE sites, registry and data folders of the test are its own,
// so a real server or installation of the user is never reached. The folder is removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class PrivateHome {
public:
    PrivateHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-home-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
        setenv("VELMOR_HOME", path_.c_str(), 1);
    }
    ~PrivateHome() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    // The folder, without a trailing '/'.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
