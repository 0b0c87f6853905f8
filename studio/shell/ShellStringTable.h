#pragma once
// The texts of the shell by the ids that other parts of the IDE refer to them with.

#include "platform/ui/StringTable.h"

namespace studio {

namespace ShellStrings {

inline constexpr std::uint32_t ApplicationTitle = 101;
inline constexpr std::uint32_t MainToolbar = 3048;
inline constexpr std::uint32_t ElementsToolbar = 3049;
inline constexpr std::uint32_t DebugToolbar = 3050;
inline constexpr std::uint32_t Milliseconds = 3063;
inline constexpr std::uint32_t TranslationToolbar = 3068;
inline constexpr std::uint32_t LinePosition = 37903;
inline constexpr std::uint32_t AllowDocking = 43040;
inline constexpr std::uint32_t Hide = 43041;
inline constexpr std::uint32_t MessageCaption = 57344;

} // namespace ShellStrings

const ui::StringTable& GetShellStringTable();

} // namespace studio
