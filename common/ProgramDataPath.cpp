/*
 * Chooses the data folder from the installed version: Refresh reads the version text from the
 * registry, ParseVersion turns it into a number, and 0 stands for unknown or absent.
 */
#include "common/ProgramDataPath.h"

#include "platform/win/Registry.h"

#include <charconv>

namespace common {

namespace {

constexpr std::string_view InstallKey = "SOFTWARE\\TAMO\\INSTALL\\";
constexpr std::string_view DataFolder = "/SPC TAMO/Tamoplex/";

// Reading needs no more than read access; asking for more would give a user without write rights the
// wrong folder.
float InstalledVersion() {
    const auto key = win::RegistryKey::Open(win::RegistryHive::LocalMachine, InstallKey);
    if (!key) {
        return 0.0f;
    }
    const auto version = key->QueryString("Version");
    return version ? ProgramDataPath::ParseVersion(*version) : 0.0f;
}

} // namespace

float ProgramDataPath::ParseVersion(std::string_view text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first; it
    // stops at the first character outside the number, so "4.0 beta" gives 4.
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) {
        return 0.0f;
    }
    text.remove_prefix(start);
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? static_cast<float>(value) : 0.0f;
}

bool ProgramDataPath::Refresh() {
    try {
        const float version = InstalledVersion();
        // Both sides are single precision, so "4.1" equals 4.1f and takes the shared folder;
        // compared as a double it could fall on either side of the limit.
        if (version > 0.0f && version < 4.1f) {
            path_ = ExecutePath(nullptr).GetPath();
        } else {
            path_ = win::VelmorHome() + std::string(DataFolder);
        }
        return true;
    } catch (const std::exception&) {
        // Drops the earlier path, so that a failed refresh does not leave a stale folder behind.
        path_.clear();
        return false;
    }
}

} // namespace common
