/*
 * Keeps a project's window list in a profile file: a count under WINDOWS and one section per
 * window, numbered from FILE1. Loading fills the list from those sections and saving writes the
 * list back in the same order. Both share the remembered path, so a save without a path goes to
 * the file last loaded or saved.
 */
#include "studio/project/CProjectProfile.h"

#include "studio/project/TransactedProfileFile.h"

#include <filesystem>

namespace studio {

bool CProjectProfile::Load(const std::string& path) {
    // Cleared before the file is looked for, so a missing file leaves an empty list but the
    // remembered path as it was.
    windows_.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    path_ = path;
    TransactedProfileFile file;
    file.Open(path);
    const std::int32_t count = file.GetInt("WINDOWS", "count", 0);
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::string section = "FILE" + std::to_string(n);
        ProfileWindow window;
        window.name = file.GetString(section, "name", 260);
        if (window.name.empty()) {
            return false;
        }
        window.positionX = file.GetInt(section, "PositionX", 0);
        window.positionY = file.GetInt(section, "PositionY", 0);
        window.sizeX = file.GetInt(section, "SizeX", 200);
        window.sizeY = file.GetInt(section, "SizeY", 200);
        window.showType = file.GetInt(section, "ShowType", 1);
        windows_.push_back(window);
    }
    return true;
}

bool CProjectProfile::Save(const std::string& path) {
    if (!path.empty()) {
        path_ = path;
    }
    TransactedProfileFile file;
    file.Open(path_);
    file.BeginWrite(true);
    file.WriteInt("WINDOWS", "count", static_cast<std::int32_t>(windows_.size()));
    std::size_t n = 0;
    for (const ProfileWindow& window : windows_) {
        // The increment comes first to match the numbering in Load: two windows give FILE1 and
        // FILE2.
        const std::string section = "FILE" + std::to_string(++n);
        file.WriteString(section, "name", window.name);
        file.WriteInt(section, "PositionX", window.positionX);
        file.WriteInt(section, "PositionY", window.positionY);
        file.WriteInt(section, "SizeX", window.sizeX);
        file.WriteInt(section, "SizeY", window.sizeY);
        file.WriteInt(section, "ShowType", window.showType);
    }
    return file.Commit();
}

} // namespace studio
