/*
 * Turns paths with Windows separators into native ones before it searches, empties or joins
 * folders. The file system calls here take an error code, so a folder that cannot be read looks
 * empty instead of throwing.
 */
#include "studio/shell/FileFunctions.h"

#include "common/ExecutePath.h"

#include <filesystem>
#include <fnmatch.h>
#include <system_error>

namespace studio {

namespace {

std::filesystem::path ToPath(std::string_view path) {
    std::string unix(path);
    for (char& character : unix) {
        if (character == '\\') {
            character = '/';
        }
    }
    return std::filesystem::path(unix);
}

} // namespace

bool FileExists(std::string_view path) {
    const std::filesystem::path target = ToPath(path);
    const std::string pattern = target.filename().string();
    std::error_code error;
    if (pattern.find_first_of("*?") == std::string::npos) {
        return std::filesystem::exists(target, error);
    }
    // A bare pattern such as "*.txt" has no parent path, and an empty folder name could not be
    // listed.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0) {
            return true;
        }
    }
    return false;
}

int DeleteFolderFiles(std::string_view folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ToPath(folder), error)) {
        if (!entry.is_directory(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    return 1;
}

std::string GetModuleFolder() {
    return common::ExecutePath(nullptr).GetPath();
}

std::string ResolveProjectPath(const std::string& projectFolder, const std::string& path) {
    if (path.empty()) {
        return path;
    }
    // With folder "/p/main", "..\\lib" becomes "/p/main/../lib" and then "/p/lib"; an absolute
    // path replaces the folder in the join.
    return (ToPath(projectFolder) / ToPath(path)).lexically_normal().string();
}

} // namespace studio
