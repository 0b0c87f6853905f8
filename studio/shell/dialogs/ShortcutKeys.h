#pragma once
// Between the shortcut table's combinations and Qt's key sequences.

#include "studio/shell/dialogs/ShortcutTable.h"

#include <QKeySequence>
#include <optional>

namespace studio {

QKeySequence ShortcutSequence(const Shortcut& shortcut);
// The first combination of the sequence for the command; nothing for an empty sequence.
std::optional<Shortcut> ShortcutOf(const QKeySequence& sequence, std::uint32_t command);

} // namespace studio
