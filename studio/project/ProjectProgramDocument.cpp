/*
 * Holds the path of a program document, works its names out of that path at each call, and gives
 * derived editors the helpers to store a path and to announce a save.
 */
#include "studio/project/ProjectProgramDocument.h"

#include <filesystem>
#include <fstream>

namespace studio {

bool ProjectProgramDocument::StorePathName(const std::string& path) {
    const std::filesystem::path split(path);
    // Tested before path_ changes, so a refused path such as "pump.txt", which has no folder,
    // leaves the former one in place.
    if (path.empty() || split.parent_path().empty() || split.stem().empty()) {
        return false;
    }
    path_ = path;
    return true;
}

std::string ProjectProgramDocument::GetFileName() const {
    return std::filesystem::path(path_).filename().string();
}

std::string ProjectProgramDocument::GetName() const {
    return std::filesystem::path(path_).stem().string();
}

void ProjectProgramDocument::TellSaved() const {
    if (savedNotice_) {
        savedNotice_();
    }
}

bool ProjectProgramDocument::CreateEmpty() {
    // Opening with trunc is what empties an existing file; nothing is written afterwards.
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(file);
}

} // namespace studio
