/*
 * Moves keyboard shortcuts between the command registry, the frame's live actions and the user's
 * profile, with ShortcutTable as the common form. The defaults come from the registry, the current
 * table is read back from the actions, and applying a table overwrites the keys of those actions.
 * Saving and loading use a text of one line per shortcut, so a command with two key sequences
 * takes two lines.
 */
#include "studio/shell/FrameShortcuts.h"

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/CommandActions.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/ShellStringTable.h"
#include "studio/shell/dialogs/ShortcutKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QStringList>
#include <algorithm>

namespace studio {

namespace {

constexpr const char* Section = "Shortcuts";
constexpr const char* Entry = "Table";

// A sequence that ShortcutOf cannot express as a table entry is dropped silently, so the tables
// built here may hold fewer keys than their source.
void AddSequence(std::vector<Shortcut>& entries, const QKeySequence& sequence, std::uint32_t command) {
    if (const std::optional<Shortcut> shortcut = ShortcutOf(sequence, command)) {
        entries.push_back(*shortcut);
    }
}

// A box shows and chooses; no key runs it.
bool TakesKeys(std::uint32_t id) {
    // An unknown id also answers false, which lets LoadShortcuts pass over stored lines whose
    // command is not in the registry.
    const FrameCommand* command = FindCommand(id);
    return command != nullptr && command->picture != nullptr;
}

// A command no menu offers stands under the title of the toolbar that shows it.
std::string CategoryOf(const FrameCommand& command) {
    if (command.menu != nullptr) {
        return command.menu;
    }
    // The first toolbar holding the button wins when several show the same command. A command on
    // no toolbar gets an empty category.
    for (const ToolbarDefinition& toolbar : DefaultToolbars()) {
        if (std::ranges::find(toolbar.buttons, command.id) != toolbar.buttons.end()) {
            return GetShellStringTable().Load(toolbar.titleString);
        }
    }
    return {};
}

// The action that carries the command's keys: its menu item, else the action of its toolbar buttons.
QAction* KeyAction(const CMainFrame& frame, std::uint32_t command) {
    QAction* item = frame.GetMenuCommand(command);
    return item != nullptr ? item : frame.GetCommand(command);
}

} // namespace

std::vector<CommandListEntry> FrameCommandEntries() {
    std::vector<CommandListEntry> entries;
    for (const FrameCommand& command : AllCommands()) {
        if (TakesKeys(command.id)) {
            const std::string text = command.menu != nullptr ? MenuText(command) : ButtonText(command);
            entries.push_back(CommandListEntry{command.id, CategoryOf(command) + ":" + text, text});
        }
    }
    return entries;
}

// Built from the registry alone, so it does not depend on what the user has changed or on which
// actions exist.
ShortcutTable DefaultFrameShortcuts() {
    std::vector<Shortcut> entries;
    for (const FrameCommand& command : AllCommands()) {
        // The keys the program windows take for themselves are not the frame's to bind.
        if (!command.windowKeys) {
            for (const QKeySequence& sequence : ui::CommandKeys(IdeCommands(), command.id)) {
                AddSequence(entries, sequence, command.id);
            }
        }
    }
    return ShortcutTable(std::move(entries));
}

ShortcutTable CurrentShortcuts(const CMainFrame& frame) {
    std::vector<Shortcut> entries;
    for (const FrameCommand& command : AllCommands()) {
        if (const QAction* action = KeyAction(frame, command.id)) {
            for (const QKeySequence& sequence : action->shortcuts()) {
                AddSequence(entries, sequence, command.id);
            }
        }
    }
    return ShortcutTable(std::move(entries));
}

// The table replaces the keys in force instead of adding to them: every command is visited, and
// one without entries loses the keys its action had.
void ApplyShortcuts(CMainFrame& frame, const ShortcutTable& table) {
    for (const FrameCommand& command : AllCommands()) {
        const std::vector<int> indexes = table.IndexesOf(command.id);
        QAction* action = KeyAction(frame, command.id);
        // CommandAction is asked only when the table has keys for the command and neither a menu
        // item nor a toolbar action was found to carry them.
        if (action == nullptr && !indexes.empty() && TakesKeys(command.id)) {
            action = frame.CommandAction(command.id);
        }
        if (action == nullptr) {
            continue;
        }
        QList<QKeySequence> sequences;
        for (const int index : indexes) {
            sequences.append(ShortcutSequence(table.Entries()[index]));
        }
        // All sequences of a command must be set in one call, because setShortcuts replaces the
        // whole list. Qt treats the first one as the primary shortcut, so the order of the table's
        // entries matters.
        action->setShortcuts(sequences);
    }
}

// One "command=keys" line per entry, the keys in Qt's portable text.
void SaveShortcuts(ui::ApplicationProfile& profile, const ShortcutTable& table) {
    QStringList lines;
    for (const Shortcut& entry : table.Entries()) {
        // Command 57 on Ctrl+S becomes "57=Ctrl+S". The portable text does not change with the
        // user's language, so the line can be read back under another one.
        lines.append(QStringLiteral("%1=%2")
                         .arg(entry.command)
                         .arg(ShortcutSequence(entry).toString(QKeySequence::PortableText)));
    }
    profile.WriteProfileString(Section, Entry, lines.join('\n').toStdString());
}

std::optional<ShortcutTable> LoadShortcuts(const ui::ApplicationProfile& profile) {
    // The default "\x01" cannot come from SaveShortcuts, so it marks a missing entry. A stored
    // table without entries is a different case: it gives an empty table, meaning that the user
    // removed every shortcut.
    const std::string stored = profile.GetProfileString(Section, Entry, "\x01");
    if (stored == "\x01") {
        return std::nullopt;
    }
    std::vector<Shortcut> entries;
    for (const QString& line : QString::fromStdString(stored).split('\n', Qt::SkipEmptyParts)) {
        bool number = false;
        const std::uint32_t command = line.section('=', 0, 0).toUInt(&number);
        if (number && TakesKeys(command)) {
            // Takes everything after the first "=", since the key itself may be that character:
            // "57=Ctrl+=" gives command 57 and the keys "Ctrl+=".
            AddSequence(entries, QKeySequence(line.section('=', 1), QKeySequence::PortableText), command);
        }
    }
    return ShortcutTable(std::move(entries));
}

} // namespace studio
