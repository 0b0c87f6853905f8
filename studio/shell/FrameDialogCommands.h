#pragma once
// The frame's commands that run a dialog of the shell or open a help file: page setup, the grid settings, the
// about box and the two help files.

#include <cstdint>
#include <string>

namespace studio {

class CMainFrame;

namespace FrameDialogTexts {
inline constexpr const char* NoPrinter = "В системе не установлено ни одного принтера.";
inline constexpr const char* HelpFileMissing = "Не найден файл справки ";
inline constexpr const char* HelpFileNotOpened = "Не удаётся открыть файл справки ";
inline constexpr const char* IdeHelpFile = "VELMOR.hlp";
inline constexpr const char* FunctionsHelpFile = "RoriDov.hlp";
} // namespace FrameDialogTexts

// Carries the command out; false when it is none of these.
bool RunFrameDialogCommand(CMainFrame& frame, std::uint32_t id);

// The help file a help command opens, in the program's own folder.
std::string HelpFilePath(std::uint32_t id);

} // namespace studio
