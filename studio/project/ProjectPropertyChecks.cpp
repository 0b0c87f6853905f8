/*
 * Validates what the engineer enters in the project dialogs. The field checks only return a
 * Refusal, which the caller has to show. The path check instead talks to the engineer itself
 * through ShowRefusal and may create the folder on disk, so it goes from tests of the text to
 * tests of the disk and hands back a path only when all have passed.
 */
#include "studio/project/ProjectPropertyChecks.h"

#include "platform/ui/MessageService.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectTexts.h"
#include "studio/shell/NameFunctions.h"
#include "studio/shell/WindowsFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace studio {

namespace property_checks {
namespace {

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so the path limits count characters and not
// bytes: a Cyrillic letter of two bytes counts once.
std::size_t CharacterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// Letter case is ignored, so "Plant.FBP" counts as having the extension and gets no second one.
bool EndsWithProjectExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a UTF-8 name can be where char is signed.
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".fbp";
}

// The file title of a path: the last component without its extension (".fbp" alone has none).
std::string FileTitle(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot separates the extension: "plant.v2.fbp" gives "plant.v2".
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The folder must be a folder: a file of its name is refused, a missing one is created when the engineer agrees.
bool CheckFolder(const std::string& folder) {
    std::error_code error;
    // The error_code overload does not throw. A folder whose status cannot be determined counts as
    // not existing here and leads to the question below.
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status)) {
        if (std::filesystem::is_directory(status))
            return true;
        ShowRefusal(project_texts::FolderIsFile);
        return false;
    }
    if (ui::GetMessageService().Show(project_texts::CreateFolderQuestion, ShellTexts::ApplicationTitle,
                                     ui::MessageIcon::Question, ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes)
        return false;
    // Missing parent folders are created along with the last one.
    if (!std::filesystem::create_directories(folder, error) || error) {
        ShowRefusal(project_texts::FolderNotCreated);
        return false;
    }
    return true;
}

} // namespace

void ShowRefusal(const std::string& text) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::None);
}

std::optional<Refusal> CheckPort(const std::string& text, std::int32_t& port) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // The unsigned type lets one upper bound catch negative numbers too: "-1" becomes 4294967295,
    // exceeds 65535 and is refused, and the cast back makes the message say -1. The port argument
    // is written only on acceptance.
    const auto value = static_cast<std::uint32_t>(number);
    if (value != 0 && (value < 1024 || value > 65535))
        return Refusal{FormatWindowsText(project_texts::NotAPort, static_cast<std::int32_t>(value))};
    port = static_cast<std::int32_t>(value);
    return std::nullopt;
}

std::optional<Refusal> CheckAddress(const std::string& text) {
    if (text.empty() || IsValidIpAddress(text))
        return std::nullopt;
    return Refusal{FormatWindowsText(project_texts::NotAnAddress, text)};
}

std::optional<Refusal> CheckChannelData(const std::string& folder) {
    static constexpr std::array<const char*, 5> Files = {"an_input.dat", "an_out.dat", "dis_fv.dat", "dis_out.dat",
                                                         "hand_inp.dat"};
    for (const char* name : Files) {
        std::error_code error;
        // A folder bearing one of these names does not count as the file, and a failed query
        // counts as a missing file. The first miss ends the check.
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / name, error))
            return Refusal{FormatWindowsText(project_texts::NoChannelData, folder)};
    }
    return std::nullopt;
}

std::optional<Refusal> CheckDebugTimes(std::int64_t stepTime, std::int64_t cycleTime, std::int64_t cycleCount) {
    // Both limits are accepted values. The fields are tested in a fixed order, so with several
    // wrong ones the focus goes to the first: step time, cycle time, then cycle count.
    if (stepTime < 10 || stepTime > 30000)
        return Refusal{project_texts::StepTimeRange, StepTimeControl};
    if (cycleTime < 50 || cycleTime > 30000)
        return Refusal{project_texts::CycleTimeRange, CycleTimeControl};
    if (cycleCount < 0 || cycleCount > 30000)
        return Refusal{project_texts::CycleCountRange, CycleCountControl};
    return std::nullopt;
}

std::optional<ProjectPath> CheckProjectPath(const std::string& folder, const std::string& fileName, PathRules rules,
                                            bool createMode) {
    const bool sheet = rules == PathRules::PropertySheet;
    // Has to come first, since folder.front() below needs a folder that is not empty. With both
    // fields empty the sheet names the file name.
    if (fileName.empty() || folder.empty()) {
        if (sheet)
            ShowRefusal(fileName.empty() ? project_texts::NoProjectFileName : project_texts::NoProjectFolder);
        return std::nullopt;
    }
    ProjectPath result{folder, fileName, folder + "/" + fileName};
    if (sheet && CharacterCount(result.path) > 255) {
        ShowRefusal(project_texts::PathTooLong);
        return std::nullopt;
    }
    const bool rooted = folder.front() == '/';
    // A file name of ".fbp" alone has an empty title and is refused under both rules; the root and
    // the limit of 260 characters apply only to the missing platform dialog.
    if (FileTitle(result.path).empty() || (!sheet && (!rooted || CharacterCount(result.path) >= 261))) {
        ShowRefusal(project_texts::BadProjectPath);
        return std::nullopt;
    }
    // Runs after the tests of the text, so a path they refuse never leaves a newly created folder
    // behind.
    if (!CheckFolder(folder))
        return std::nullopt;
    if (!EndsWithProjectExtension(result.fileName)) {
        result.fileName += ".fbp";
        result.path += ".fbp";
    }
    std::error_code error;
    // Looked up only now that the extension is in place: the entry "plant" must collide with an
    // existing "plant.fbp".
    if (createMode && std::filesystem::exists(result.path, error)) {
        ShowRefusal(project_texts::ProjectExists);
        return std::nullopt;
    }
    return result;
}

} // namespace property_checks

} // namespace studio
