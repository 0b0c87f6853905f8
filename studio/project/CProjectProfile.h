#pragma once
// The window profile of a project (".kpf" beside the project file): which program windows were open and where.

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

struct ProfileWindow {
    std::string name;
    std::int32_t positionX = 0;
    std::int32_t positionY = 0;
    std::int32_t sizeX = 200;
    std::int32_t sizeY = 200;
    std::int32_t showType = 1;

    bool operator==(const ProfileWindow&) const = default;
};

class CProjectProfile {
public:
    virtual ~CProjectProfile() = default;

    // False for a missing file and for a window without a name; the windows read before it stay.
    bool Load(const std::string& path);
    // An empty path keeps the one kept before. The file is replaced as a whole; false leaves the old one.
    bool Save(const std::string& path);

    void SetWindows(const std::vector<ProfileWindow>& windows) { windows_ = windows; }
    const std::vector<ProfileWindow>& GetWindows() const { return windows_; }
    void Clear() { windows_.clear(); }

private:
    std::string path_;
    std::vector<ProfileWindow> windows_;
};

} // namespace studio
