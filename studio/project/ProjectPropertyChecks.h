#pragma once
// The checks of the project dialogs' fields, without the dialogs: each answers the refusal to show (its text and
// the control that takes the focus) or nothing when the value is accepted.

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

namespace property_checks {

struct Refusal {
    std::string text;
    int control = 0;
};

// A port field read as the C library's atol reads it and taken as unsigned: 0 (also an empty field) or 1024 to
// 65535; a negative number is out of range and named negative.
std::optional<Refusal> CheckPort(const std::string& text, std::int32_t& port);
// Empty, or a dotted IPv4 address.
std::optional<Refusal> CheckAddress(const std::string& text);
// The five files of a controller-database channel in the folder; the refusal names the folder.
std::optional<Refusal> CheckChannelData(const std::string& folder);

inline constexpr int StepTimeControl = 31438;
inline constexpr int CycleTimeControl = 31437;
inline constexpr int CycleCountControl = 31436;
std::optional<Refusal> CheckDebugTimes(std::int64_t stepTime, std::int64_t cycleTime, std::int64_t cycleCount);

// The project file a properties dialog composes of folder and file name. The property sheet allows a folder
// without a root and paths to 255 characters; the dialog for a missing platform needs an absolute folder and
// allows 260 characters.
enum class PathRules { PropertySheet, MissingPlatform };
struct ProjectPath {
    std::string folder;
    // With the extension ".fbp", added when the name lacks it.
    std::string fileName;
    std::string path;
};
// Shows the refusals, asks whether a missing folder is created and creates it. In create mode an existing
// project of that name is refused. The dialog for a missing platform refuses an empty name or folder without a
// message.
std::optional<ProjectPath> CheckProjectPath(const std::string& folder, const std::string& fileName, PathRules rules,
                                            bool createMode);

// The message box of a refusal: OK, the IDE's caption.
void ShowRefusal(const std::string& text);

} // namespace property_checks

} // namespace studio
