#pragma once
// A private folder for the life of a test, removed with everything in it afterwards. A test that needs its own
// registry, data folder or runtime folder points the variable that names it at the folder (AsHome, AsRuntime); the
// variable's previous value comes back when the folder goes.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_peers {

class TemporaryFolder {
public:
    static constexpr const char* AsHome = "VELMOR_HOME";
    static constexpr const char* AsRuntime = "XDG_RUNTIME_DIR";

    explicit TemporaryFolder(const char* variable = nullptr) : variable_(variable) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
        if (variable_) {
            if (const char* previous = std::getenv(variable_)) {
                previous_ = previous;
            }
            setenv(variable_, path_.c_str(), 1);
        }
    }
    ~TemporaryFolder() {
        if (variable_) {
            if (previous_) {
                setenv(variable_, previous_->c_str(), 1);
            } else {
                unsetenv(variable_);
            }
        }
        // A test may have taken the write permission away to see a failure; the folder goes all the same.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    const char* variable_;
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

// A temporary folder that is VELMOR_HOME for its life: the registry, the data folder and the DDE sites of the test are
// its own, so a real installation of the user is never reached.
class TemporaryHome : public TemporaryFolder {
public:
    TemporaryHome() : TemporaryFolder(AsHome) {}
};

} // namespace testing_peers
