/*
 * Tells an installed program from one of the build by its module list and prepares an installed
 * one in two steps: copying missing default data files, then registering the listed modules. Both
 * steps append to one failure list, so trouble in the first does not keep the second from running.
 * A stamp of the module list, kept in the registry, lets later starts skip the registration.
 */
#include "common/Installation.h"

#include "common/ExecutePath.h"
#include "common/ProgramDataPath.h"
#include "platform/com/ServerModuleFile.h"
#include "platform/win/Registry.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace common {

namespace fs = std::filesystem;

namespace {

// Which installation registered its modules last, and from which list: a second start of it registers nothing, a
// reinstall (a newer list) or another installation registers again.
constexpr std::string_view RegisteredInstallationKey = "SOFTWARE\\Velmor\\Installation";
constexpr std::string_view RegisteredListValue = "Modules";

// Joins the list's path and the tick count of its last write, so a list elsewhere or a rewritten
// one gives a different stamp.
std::string ListStamp(const fs::path& list) {
    std::error_code error;
    const auto written = fs::last_write_time(list, error);
    return list.string() + " " + std::to_string(written.time_since_epoch().count());
}

} // namespace

Installation::Installation(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

Installation Installation::OfThisProgram() {
    try {
        return Installation(ExecutePath(nullptr).GetPath());
    } catch (const ExecutePath::Error&) {
        // With an empty folder IsInstalled is false, so PrepareHome does nothing and reports no
        // failure.
        return Installation(fs::path());
    }
}

bool Installation::IsInstalled() const {
    std::error_code error;
    // Without the test for an empty folder, the bare list name would be looked up in the current
    // directory.
    return !programFolder_.empty() && fs::is_regular_file(programFolder_ / ModuleListName, error);
}

fs::path Installation::SharedFolder() const {
    // For example, /opt/lib/velmor goes up two levels to /opt/share/velmor, and a build's /b/bin
    // goes up one to /b/share/velmor. The ".." parts are removed from the text alone, without
    // resolving links.
    const fs::path prefix = IsInstalled() ? programFolder_ / "../.." : programFolder_ / "..";
    return (prefix / "share/velmor").lexically_normal();
}

std::vector<std::string> Installation::PrepareHome() const {
    std::vector<std::string> failures;
    if (IsInstalled()) {
        InstallDataFolder(failures);
        RegisterModules(failures);
    }
    return failures;
}

void Installation::InstallDataFolder(std::vector<std::string>& failures) const {
    ProgramDataPath dataPath;
    if (!dataPath.Refresh() || dataPath.GetPath().empty()) {
        failures.push_back("the data folder cannot be determined");
        return;
    }
    const fs::path source = SharedFolder() / "Tamoplex";
    const fs::path target = dataPath.GetPath();
    std::error_code error;
    fs::create_directories(target, error);
    if (error) {
        failures.push_back("cannot create the data folder " + target.string() + ": " + error.message());
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        const fs::path copy = target / entry.path().filename();
        std::error_code copyError;
        // Skips subfolders and names already present in the target, so repeating this at each
        // start overwrites nothing.
        if (!entry.is_regular_file(copyError) || fs::exists(copy, copyError)) {
            continue;
        }
        if (!fs::copy_file(entry.path(), copy, copyError)) {
            failures.push_back("cannot copy " + entry.path().string() + " to " + copy.string() + ": " +
                               copyError.message());
        }
    }
    // Set when the source folder could not be opened, in which case the loop ran zero times. The
    // copies use their own copyError, so a failed copy cannot show up here.
    if (error) {
        failures.push_back("cannot read the default data folder " + source.string() + ": " + error.message());
    }
}

void Installation::RegisterModules(std::vector<std::string>& failures) const {
    std::error_code error;
    // Resolving links gives one installation the same stamp whichever path it was started through.
    const fs::path list = fs::canonical(programFolder_ / ModuleListName, error);
    if (error) {
        failures.push_back("cannot read the list of modules: " + error.message());
        return;
    }
    const std::string stamp = ListStamp(list);
    try {
        // A missing key or a different stamp falls through to registering the whole list.
        if (const auto key = win::RegistryKey::Open(win::RegistryHive::LocalMachine, RegisteredInstallationKey);
            key && key->QueryString(RegisteredListValue) == stamp) {
            return;
        }
        std::ifstream names(list);
        bool allRegistered = true;
        for (std::string name; std::getline(names, name);) {
            if (name.empty()) {
                continue;
            }
            // Names are taken relative to the list's folder. A module that fails is noted and the
            // rest still get their turn.
            const com::ModuleRegistrationResult outcome = com::RegisterModuleFile((list.parent_path() / name).string());
            if (!outcome.failure.empty()) {
                failures.push_back(outcome.failure);
                allRegistered = false;
            }
        }
        // One failure leaves the old stamp in place, so the next start tries the whole list again.
        if (allRegistered) {
            win::RegistryKey::Create(win::RegistryHive::LocalMachine, RegisteredInstallationKey)
                .SetString(RegisteredListValue, stamp);
        }
    } catch (const win::RegistryKey::Error& error) {
        failures.push_back(std::string("cannot register the modules: ") + error.what());
    }
}

void PrepareInstalledHome(const char* program) {
    for (const std::string& failure : Installation::OfThisProgram().PrepareHome()) {
        std::fprintf(stderr, "%s: %s\n", program, failure.c_str());
    }
}

} // namespace common
