/*
 * Answers the questions asked before programs are loaded into a controller: how many may go at
 * once, whether the channel data is present and whether the code is up to date. The last answer
 * compares file times, setting the newest source of the whole project against each program's own
 * code file.
 */
#include "studio/project/ControllerPrograms.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/shell/PlatformVersionTable.h"
#include "studio/shell/documents/CProgramDoc.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace studio::controller_programs {

namespace {

constexpr std::uint32_t FirstNewControllerVersion = 9;
// Kept as a float like the table's version: 7.1f is slightly below the double 7.1, so a double
// here would shut out version 7.1 itself.
constexpr float FirstUnlimitedRunTime = 7.1f;

using Time = std::filesystem::file_time_type;

std::optional<Time> WriteTime(const std::string& path) {
    // With the error code a missing file gives no time instead of throwing.
    std::error_code error;
    const Time time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

// The newest write time of the project's files; none when one of them is unsaved or unreadable.
std::optional<Time> NewestSource(const CProjectManager& manager) {
    Time newest = Time::min();
    for (const auto& entry : manager.GetModel().GetFiles()) {
        // Unsaved changes are not in the file yet, so its write time says nothing about them.
        if (entry->document != nullptr && entry->document->IsModified())
            return std::nullopt;
        const std::optional<Time> time = WriteTime(manager.GetProjectFolder() + "/" + entry->name);
        if (!time)
            return std::nullopt;
        newest = std::max(newest, *time);
    }
    return newest;
}

} // namespace

int ProgrammingLimit(std::uint32_t targetVersion) {
    return targetVersion < FirstNewControllerVersion ? OldControllerLimit : NoLimit;
}

std::optional<int> UpdateLimit(std::uint32_t targetVersion) {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t micro = 0;
    float version = 0;
    // An unknown version gives no value, which differs from NoLimit.
    if (!GetPlatformVersionTable().Lookup(static_cast<std::int32_t>(targetVersion), major, minor, micro, version))
        return std::nullopt;
    return version >= FirstUnlimitedRunTime ? NoLimit : OldControllerLimit;
}

bool HasChannelData(const std::string& folder) {
    return !folder.empty() && !property_checks::CheckChannelData(folder);
}

std::string CodeFile(const CProjectManager& manager, const std::string& program) {
    return manager.GetProjectFolder() + "/" + program + ".out";
}

bool IsTranslationNeeded(const CProjectManager& manager, const std::string& program) {
    std::vector<std::string> programs;
    if (!program.empty()) {
        programs.push_back(program);
    } else {
        for (const auto& unit : manager.GetModel().GetUnits()) {
            if (unit->frameState.unitKind == FrameState::Program)
                programs.push_back(unit->name);
        }
    }
    // With no files or no programs there is nothing to compare, so the answer is that translation
    // is needed.
    if (manager.GetModel().GetFiles().empty() || programs.empty())
        return true;
    const std::optional<Time> newestSource = NewestSource(manager);
    if (!newestSource)
        return true;
    // Every program is checked against its own code file: one program translated alone must not hide the stale
    // code of the others.
    return std::ranges::any_of(programs, [&](const std::string& name) {
        const std::optional<Time> code = WriteTime(CodeFile(manager, name));
        // Equal times count as stale: a source and code file both written at 10:00:05 need
        // translating, code from 10:00:06 does not. A missing code file does too.
        return !code || *newestSource >= *code;
    });
}

} // namespace studio::controller_programs
