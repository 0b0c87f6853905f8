#pragma once
// The keyboard shortcuts of the frame's commands, those of the menus and those only a toolbar offers: the table the
// menus define, the one in force, and the user's own table kept in the settings and applied at start.

#include "studio/shell/dialogs/ShortcutTable.h"

#include <optional>

namespace ui {
class ApplicationProfile;
}

namespace studio {

class CMainFrame;

// Every command a key can run as "Menu:Text", a command no menu offers under its toolbar's title, described by its
// text.
std::vector<CommandListEntry> FrameCommandEntries();
ShortcutTable DefaultFrameShortcuts();
ShortcutTable CurrentShortcuts(const CMainFrame& frame);
void ApplyShortcuts(CMainFrame& frame, const ShortcutTable& table);

void SaveShortcuts(ui::ApplicationProfile& profile, const ShortcutTable& table);
// Nothing when the user never changed the shortcuts.
std::optional<ShortcutTable> LoadShortcuts(const ui::ApplicationProfile& profile);

} // namespace studio
