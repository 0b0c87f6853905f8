#pragma once
// The keyboard shortcuts of the commands: command id to key sequence, in Qt's portable text ("Ctrl+N",
// "Ctrl+Shift+F5"). A table starts as a copy of the shortcuts in force, is edited by the keyboard dialog and
// is kept per user in the application's profile, from where the next start-up loads it.

#include "platform/ui/ApplicationProfile.h"

#include <cstdint>
#include <map>
#include <string>

namespace ui {

class ShortcutTable {
public:
    static constexpr const char* Section = "Keyboard";
    static constexpr const char* Entry = "Shortcuts";

    // Empty keys remove the command's shortcut.
    void SetShortcut(std::uint32_t command, const std::string& keys);
    // Empty when the command has none.
    std::string GetShortcut(std::uint32_t command) const;
    const std::map<std::uint32_t, std::string>& GetShortcuts() const { return shortcuts_; }

    // False, leaving the table as it was, when the profile holds no table or a damaged one.
    bool Load(const ApplicationProfile& profile);
    void Save(ApplicationProfile& profile) const;

private:
    std::map<std::uint32_t, std::string> shortcuts_;
};

} // namespace ui
