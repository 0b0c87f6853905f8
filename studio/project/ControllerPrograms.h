#pragma once
// What the controller commands decide without a controller: how many programs one programming or one update may
// load, where the channel's controller database and its common file lie, and whether the code files are older
// than the sources they come from.

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

class CProjectManager;

namespace controller_programs {

inline constexpr int NoLimit = 32760;
inline constexpr int OldControllerLimit = 5;

// The programming dialog: the target's version id decides (the ids below 9 are the old controllers).
int ProgrammingLimit(std::uint32_t targetVersion);
// The update dialog: the run-time version of the target decides; a version the table does not know sets none.
std::optional<int> UpdateLimit(std::uint32_t targetVersion);

// The channel folder holds all five channel data files.
bool HasChannelData(const std::string& folder);

// The code file of a program: the project folder, the name and ".out".
std::string CodeFile(const CProjectManager& manager, const std::string& program);
// Whether a program (or, for an empty name, every program unit) must be translated before it is loaded: each
// program's code file must be newer than every file of the project and than every unsaved document.
bool IsTranslationNeeded(const CProjectManager& manager, const std::string& program);

} // namespace controller_programs

} // namespace studio
