/*
 * Builds Qt icons, key sequences, actions, buttons and context menus from the plain lines of a
 * CommandRegistry, looking the facts up by id at the time of building. An id without a line gives
 * an object with empty text and no icon rather than an error. Id 0 marks a separator in the lists
 * and is also KeyCommand's answer for no match.
 */
#include "platform/ui/CommandActions.h"

#include "platform/ui/Pictograms.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace ui {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QIcon CommandIcon(const CommandRegistry& registry, std::uint32_t id) {
    const Command* command = registry.Find(id);
    if (command == nullptr || command->picture == nullptr) {
        return {};
    }
    const QString picture = QString::fromUtf8(command->picture);
    return command->theme != nullptr ? ThemedPictogram(QString::fromUtf8(command->theme), picture) : Pictogram(picture);
}

QList<QKeySequence> CommandKeys(const CommandRegistry& registry, std::uint32_t id) {
    QList<QKeySequence> keys;
    for (const std::string& key : registry.Keys(id)) {
        // The portable format reads names such as "Ctrl+Ins" alike in every interface language,
        // which the native one would not.
        keys.append(QKeySequence(Text(key), QKeySequence::PortableText));
    }
    return keys;
}

QAction* MakeCommandAction(const CommandRegistry& registry, std::uint32_t id, QObject* parent) {
    auto* action = new QAction(CommandIcon(registry, id), Text(registry.MenuLabel(id)), parent);
    action->setData(id);
    action->setToolTip(Text(registry.Tip(id)));
    const std::string prompt = registry.Prompt(id);
    // Without a prompt the status bar shows the tool tip, which itself falls back to the button's
    // and then the menu's text.
    action->setStatusTip(Text(prompt.empty() ? registry.Tip(id) : prompt));
    const Command* command = registry.Find(id);
    // Keys that belong to the windows are only shown, by MenuLabel after a tab; bound to the
    // action, they could take the key press from the focused window.
    if (command != nullptr && !command->windowKeys) {
        action->setShortcuts(CommandKeys(registry, id));
    }
    return action;
}

QPushButton* MakeCommandButton(const CommandRegistry& registry, std::uint32_t id, QWidget* parent) {
    auto* button = new QPushButton(CommandIcon(registry, id), Text(registry.ButtonText(id)), parent);
    button->setToolTip(Text(registry.Tip(id)));
    return button;
}

void AddCommandActions(QWidget& target, std::span<const std::uint32_t> ids,
                       const std::function<QAction*(std::uint32_t)>& action) {
    for (const std::uint32_t id : ids) {
        if (id == 0) {
            // Parented to the target because QWidget::addAction does not take ownership.
            auto* separator = new QAction(&target);
            separator->setSeparator(true);
            target.addAction(separator);
        } else {
            target.addAction(action(id));
        }
    }
}

void FillContextMenu(QMenu& menu, const CommandRegistry& registry, std::span<const std::uint32_t> ids,
                     const std::function<bool(std::uint32_t)>& enabled, const std::function<void(std::uint32_t)>& run) {
    for (const std::uint32_t id : ids) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(CommandIcon(registry, id), Text(registry.ContextText(id)));
        action->setEnabled(enabled(id));
        // The lambda holds its own copy of run, since an item is chosen later, when the caller's
        // function object may be gone.
        QObject::connect(action, &QAction::triggered, &menu, [run, id] { run(id); });
    }
}

std::uint32_t KeyCommand(const CommandRegistry& registry, std::span<const std::uint32_t> ids, QKeyCombination pressed) {
    const QKeySequence sequence(pressed);
    for (const std::uint32_t id : ids) {
        // Any one of the alternatives matches: Shift+Del finds a command with the keys "Ctrl+X;
        // Shift+Del". Where two commands share a key, the earlier id in the list wins.
        if (CommandKeys(registry, id).contains(sequence)) {
            return id;
        }
    }
    return 0;
}

} // namespace ui
