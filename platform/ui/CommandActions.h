#pragma once
// The windows' side of the command lines: the picture and keys of a command, its action for menus and toolbars,
// menus filled from lists of ids, and the command of a pressed key.

#include "platform/ui/CommandRegistry.h"

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <cstdint>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QObject;
class QPushButton;
class QWidget;

namespace ui {

// The theme's picture for a standard action, else the pictogram; null for a command without one (a box).
QIcon CommandIcon(const CommandRegistry& registry, std::uint32_t id);
QList<QKeySequence> CommandKeys(const CommandRegistry& registry, std::uint32_t id);

// The action of a command: its menu label, picture, tool tip, prompt and id; its keys unless they are the
// windows' own.
QAction* MakeCommandAction(const CommandRegistry& registry, std::uint32_t id, QObject* parent);
// A button of the command: its button text, picture and tool tip.
QPushButton* MakeCommandButton(const CommandRegistry& registry, std::uint32_t id, QWidget* parent);

// Adds the actions of the ids in order to a menu or a toolbar, a 0 id as a separator.
void AddCommandActions(QWidget& target, std::span<const std::uint32_t> ids,
                       const std::function<QAction*(std::uint32_t)>& action);

// A context menu of the ids (0 a separator) with their context texts and pictures, each enabled as `enabled` says;
// choosing an item calls `run`.
void FillContextMenu(QMenu& menu, const CommandRegistry& registry, std::span<const std::uint32_t> ids,
                     const std::function<bool(std::uint32_t)>& enabled, const std::function<void(std::uint32_t)>& run);

// The command among `ids` whose default keys hold the pressed key; 0 for none.
std::uint32_t KeyCommand(const CommandRegistry& registry, std::span<const std::uint32_t> ids, QKeyCombination pressed);

} // namespace ui
