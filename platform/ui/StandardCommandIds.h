#pragma once
// The command ids that the window framework gives its own commands: the entries of the recent-file list, the
// print preview's bar and the edit commands of the shared controls. The IDE's table of commands includes them,
// so every id is named in one place.

#include <cstdint>

namespace ui::StandardCommandId {

// One command per entry of the recent-file list, the newest first.
inline constexpr std::uint32_t RecentFileFirst = 0xE110;
inline constexpr std::uint32_t RecentFileLast = 0xE11F;

// The print preview's bar.
inline constexpr std::uint32_t PreviewClose = 0xE300;
inline constexpr std::uint32_t PreviewOnePage = 0xE301;
inline constexpr std::uint32_t PreviewNextPage = 0xE302;
inline constexpr std::uint32_t PreviewPreviousPage = 0xE303;
inline constexpr std::uint32_t PreviewPrint = 0xE304;
inline constexpr std::uint32_t PreviewZoomIn = 0xE305;
inline constexpr std::uint32_t PreviewZoomOut = 0xE306;

// The edit commands of the controls that more than one program uses.
inline constexpr std::uint32_t EditCopy = 0xE122;
inline constexpr std::uint32_t EditCut = 0xE123;
inline constexpr std::uint32_t EditPaste = 0xE125;
inline constexpr std::uint32_t EditSelectAll = 0xE12A;
inline constexpr std::uint32_t EditDeleteSelection = 32771;

} // namespace ui::StandardCommandId
