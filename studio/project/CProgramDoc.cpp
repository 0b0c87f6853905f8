/*
 * Keeps a document's path and cuts the file name and stem from it on demand.
 */
#include "studio/project/CProgramDoc.h"

#include <filesystem>

bool CProgramDoc::StorePathName(const std::string& path) {
    const std::filesystem::path split(path);
    // A bare file name is refused for lack of a folder, and the earlier path stays.
    if (path.empty() || split.parent_path().empty() || split.stem().empty()) {
        return false;
    }
    path_ = path;
    return true;
}

std::string CProgramDoc::GetFileName() const {
    return std::filesystem::path(path_).filename().string();
}

std::string CProgramDoc::GetName() const {
    return std::filesystem::path(path_).stem().string();
}
