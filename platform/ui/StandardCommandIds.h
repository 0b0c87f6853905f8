#pragma once
// The command ids that every program shares: the file, edit, view and help commands the window framework
// numbers, the entries of the recent-file list, the print preview's bar and the edit commands of the shared
// controls. The programs' own tables name them from here, so every id is named in one place.

#include <cstdint>

namespace ui::StandardCommandId {

// File
inline constexpr std::uint32_t FileNew = 57600;
inline constexpr std::uint32_t FileOpen = 57601;
inline constexpr std::uint32_t FileClose = 57602;
inline constexpr std::uint32_t FileSave = 57603;
inline constexpr std::uint32_t FileSaveAs = 57604;
// Also the application's print setup.
inline constexpr std::uint32_t FilePageSetup = 57606;
inline constexpr std::uint32_t FilePrint = 57607;
inline constexpr std::uint32_t FilePrintDirect = 57608;
inline constexpr std::uint32_t FilePrintPreview = 57609;
inline constexpr std::uint32_t FileSaveAll = 35005;
inline constexpr std::uint32_t AppExit = 57665;

// One command per entry of the recent-file list, the newest first.
inline constexpr std::uint32_t RecentFileFirst = 0xE110;
inline constexpr std::uint32_t RecentFileLast = 0xE11F;

// Edit
inline constexpr std::uint32_t EditClear = 57632;
inline constexpr std::uint32_t EditCopy = 0xE122;
inline constexpr std::uint32_t EditCut = 0xE123;
inline constexpr std::uint32_t EditFind = 57636;
inline constexpr std::uint32_t EditPaste = 0xE125;
inline constexpr std::uint32_t EditReplace = 57641;
inline constexpr std::uint32_t EditSelectAll = 0xE12A;
inline constexpr std::uint32_t EditUndo = 57643;
inline constexpr std::uint32_t EditRedo = 57644;
inline constexpr std::uint32_t EditDeleteSelection = 32771;

// View
inline constexpr std::uint32_t ViewToolbar = 59392;
inline constexpr std::uint32_t ViewStatusBar = 59393;

// Help
inline constexpr std::uint32_t AppAbout = 57664;
inline constexpr std::uint32_t Help = 57670;

// The print preview's bar.
inline constexpr std::uint32_t PreviewClose = 0xE300;
inline constexpr std::uint32_t PreviewOnePage = 0xE301;
inline constexpr std::uint32_t PreviewNextPage = 0xE302;
inline constexpr std::uint32_t PreviewPreviousPage = 0xE303;
inline constexpr std::uint32_t PreviewPrint = 0xE304;
inline constexpr std::uint32_t PreviewZoomIn = 0xE305;
inline constexpr std::uint32_t PreviewZoomOut = 0xE306;

} // namespace ui::StandardCommandId
