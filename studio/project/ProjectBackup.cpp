/*
 * Copies the regular files at the top level of one folder into another, and later copies the same
 * files back. The two halves meet in names_: Make starts it afresh and adds each file it has
 * copied, and Restore goes by that list alone. A Restore without a Make before it in the same
 * object therefore copies nothing and answers true.
 */
#include "studio/project/ProjectBackup.h"

#include <filesystem>
#include <system_error>

namespace studio {

namespace fs = std::filesystem;

ProjectBackup::ProjectBackup(std::string projectFolder, std::string backupFolder)
    : projectFolder_(std::move(projectFolder)), backupFolder_(std::move(backupFolder)) {}

bool ProjectBackup::Make() {
    names_.clear();
    std::error_code error;
    if (fs::exists(backupFolder_, error)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(backupFolder_, error)) {
            if (entry.is_regular_file(error) && !fs::remove(entry.path(), error)) {
                return false;
            }
        }
    } else if (!fs::create_directory(backupFolder_, error)) {
        return false;
    }
    if (error) {
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(projectFolder_, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        if (!fs::copy_file(entry.path(), fs::path(backupFolder_) / name, fs::copy_options::overwrite_existing, error)) {
            return false;
        }
        // Added only after the copy succeeded, so a Make that fails on the third file leaves two
        // names here.
        names_.push_back(name);
    }
    return !error;
}

bool ProjectBackup::Restore() const {
    bool restored = true;
    for (const std::string& name : names_) {
        std::error_code error;
        fs::copy_file(fs::path(backupFolder_) / name, fs::path(projectFolder_) / name,
                      fs::copy_options::overwrite_existing, error);
        restored = restored && !error;
    }
    return restored;
}

} // namespace studio
