#include "studio/shell/FrameShortcuts.h"

#include "platform/ui/ApplicationProfile.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/dialogs/ShortcutKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QStringList>

namespace studio {

namespace {

constexpr const char* Section = "Shortcuts";
constexpr const char* Entry = "Table";

void AddSequence(std::vector<Shortcut>& entries, const QKeySequence& sequence, std::uint32_t command) {
    if (const std::optional<Shortcut> shortcut = ShortcutOf(sequence, command)) {
        entries.push_back(*shortcut);
    }
}

std::vector<QAction*> MenuActions(const CMainFrame& frame) {
    std::vector<QAction*> actions;
    for (QAction* action : frame.menuBar()->findChildren<QAction*>()) {
        if (action->data().isValid() && FindFrameCommand(action->data().toUInt()) != nullptr) {
            actions.push_back(action);
        }
    }
    return actions;
}

} // namespace

std::vector<CommandListEntry> FrameCommandEntries() {
    std::vector<CommandListEntry> entries;
    for (const FrameCommand& command : FrameCommandList()) {
        const std::string text = MenuText(command);
        entries.push_back(CommandListEntry{command.id, std::string(command.menu) + ":" + text, text});
    }
    return entries;
}

ShortcutTable DefaultFrameShortcuts() {
    std::vector<Shortcut> entries;
    for (const FrameCommand& command : FrameCommandList()) {
        if (command.keys != nullptr) {
            AddSequence(entries, QKeySequence(QString::fromUtf8(command.keys), QKeySequence::PortableText), command.id);
        }
    }
    return ShortcutTable(std::move(entries));
}

ShortcutTable CurrentShortcuts(const CMainFrame& frame) {
    std::vector<Shortcut> entries;
    for (QAction* action : MenuActions(frame)) {
        for (const QKeySequence& sequence : action->shortcuts()) {
            AddSequence(entries, sequence, action->data().toUInt());
        }
    }
    return ShortcutTable(std::move(entries));
}

void ApplyShortcuts(CMainFrame& frame, const ShortcutTable& table) {
    for (QAction* action : MenuActions(frame)) {
        QList<QKeySequence> sequences;
        for (int index : table.IndexesOf(action->data().toUInt())) {
            sequences.append(ShortcutSequence(table.Entries()[index]));
        }
        action->setShortcuts(sequences);
    }
}

// One "command=keys" line per entry, the keys in Qt's portable text.
void SaveShortcuts(ui::ApplicationProfile& profile, const ShortcutTable& table) {
    QStringList lines;
    for (const Shortcut& entry : table.Entries()) {
        lines.append(QStringLiteral("%1=%2")
                         .arg(entry.command)
                         .arg(ShortcutSequence(entry).toString(QKeySequence::PortableText)));
    }
    profile.WriteProfileString(Section, Entry, lines.join('\n').toStdString());
}

std::optional<ShortcutTable> LoadShortcuts(const ui::ApplicationProfile& profile) {
    const std::string stored = profile.GetProfileString(Section, Entry, "\x01");
    if (stored == "\x01") {
        return std::nullopt;
    }
    std::vector<Shortcut> entries;
    for (const QString& line : QString::fromStdString(stored).split('\n', Qt::SkipEmptyParts)) {
        bool number = false;
        const std::uint32_t command = line.section('=', 0, 0).toUInt(&number);
        if (number && FindFrameCommand(command) != nullptr) {
            AddSequence(entries, QKeySequence(line.section('=', 1), QKeySequence::PortableText), command);
        }
    }
    return ShortcutTable(std::move(entries));
}

} // namespace studio
