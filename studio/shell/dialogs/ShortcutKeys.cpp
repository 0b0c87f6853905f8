/*
 * Translates key combinations between the shortcut table's form and Qt's. Modifiers are mapped bit
 * by bit through one shared table, while the key code passes through unchanged, so a table entry's
 * key has to be a Qt::Key value.
 */
#include "studio/shell/dialogs/ShortcutKeys.h"

#include "platform/ui/widgets/HotKeyState.h"

namespace studio {

namespace {

struct ModifierPair {
    int table;
    Qt::KeyboardModifier qt;
};
// Both directions read these pairs. A modifier not listed, such as Meta, is dropped on the way
// into the table.
constexpr ModifierPair Modifiers[] = {{ui::HotKeyState::Shift, Qt::ShiftModifier},
                                      {ui::HotKeyState::Ctrl, Qt::ControlModifier},
                                      {ui::HotKeyState::Alt, Qt::AltModifier}};

} // namespace

QKeySequence ShortcutSequence(const Shortcut& shortcut) {
    Qt::KeyboardModifiers modifiers;
    for (const ModifierPair& pair : Modifiers) {
        if (shortcut.modifiers & pair.table) {
            modifiers |= pair.qt;
        }
    }
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(shortcut.key)));
}

std::optional<Shortcut> ShortcutOf(const QKeySequence& sequence, std::uint32_t command) {
    if (sequence.isEmpty()) {
        return std::nullopt;
    }
    // Of a sequence such as "Ctrl+K, Ctrl+C" only Ctrl+K is kept. Reading index 0 relies on the
    // check for an empty sequence above.
    const QKeyCombination combination = sequence[0];
    int modifiers = 0;
    for (const ModifierPair& pair : Modifiers) {
        if (combination.keyboardModifiers() & pair.qt) {
            modifiers |= pair.table;
        }
    }
    return Shortcut{modifiers, static_cast<int>(combination.key()), command};
}

} // namespace studio
