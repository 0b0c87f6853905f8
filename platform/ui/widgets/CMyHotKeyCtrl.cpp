/*
 * Turns key events into a combination and shows it as text in a read-only line edit. Presses and
 * releases feed state_, which keeps the modifiers held apart from the combination shown, and
 * ShowCombination writes the text from GetHotKey. SetHotKey fills the same state from a given
 * combination, so the text and the value returned agree.
 */
#include "platform/ui/widgets/CMyHotKeyCtrl.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace ui {

namespace {

// Returns 0 for a key that is not one of the three, and the key handlers take that to mean a key
// that completes a combination.
int ModifierOf(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return HotKeyState::Shift;
    case Qt::Key_Control:
        return HotKeyState::Ctrl;
    case Qt::Key_Alt:
        return HotKeyState::Alt;
    default:
        return 0;
    }
}

Qt::KeyboardModifiers QtModifiers(int modifiers) {
    Qt::KeyboardModifiers result;
    result.setFlag(Qt::ShiftModifier, modifiers & HotKeyState::Shift);
    result.setFlag(Qt::ControlModifier, modifiers & HotKeyState::Ctrl);
    result.setFlag(Qt::AltModifier, modifiers & HotKeyState::Alt);
    return result;
}

} // namespace

CMyHotKeyCtrl::CMyHotKeyCtrl(QWidget* parent) : QLineEdit(parent) {
    // Read-only keeps the user from editing the text, which has to match state_.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

QKeyCombination CMyHotKeyCtrl::GetHotKey() const {
    // Without a key the modifiers are left out, so "none" has a single value.
    if (state_.GetKey() == 0) {
        return QKeyCombination(Qt::Key(0));
    }
    return QKeyCombination(QtModifiers(state_.GetModifiers()), static_cast<Qt::Key>(state_.GetKey()));
}

void CMyHotKeyCtrl::SetHotKey(QKeyCombination combination) {
    state_.Clear();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const int key = combination.key();
    if (key != 0) {
        HotKeyState shown;
        for (auto [flag, bit] :
             {std::pair{Qt::ShiftModifier, HotKeyState::Shift}, std::pair{Qt::ControlModifier, HotKeyState::Ctrl},
              std::pair{Qt::AltModifier, HotKeyState::Alt}}) {
            if (modifiers & flag) {
                shown.ModifierDown(bit);
            }
        }
        // KeyDown copies the modifiers held at that moment, so they have to go down before it.
        // Modifiers given with key 0 are ignored and leave the field empty.
        shown.KeyDown(key);
        state_ = shown;
    }
    ShowCombination();
}

// Tab and the other keys a dialog moves its focus with are combinations too.
bool CMyHotKeyCtrl::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // QWidget::event would use Tab and Backtab to move the focus before keyPressEvent saw
        // them, so key presses skip it.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void CMyHotKeyCtrl::keyPressEvent(QKeyEvent* event) {
    if (const int modifier = ModifierOf(event->key())) {
        state_.ModifierDown(static_cast<HotKeyState::Modifier>(modifier));
        return;
    }
    // With Ctrl held, pressing F7 stores F7 together with Ctrl and shows both. A further key
    // pressed while Ctrl is still down replaces F7 and keeps Ctrl.
    state_.KeyDown(event->key());
    ShowCombination();
}

// A release changes only the modifiers for the next key. The combination shown stays after all
// keys are up.
void CMyHotKeyCtrl::keyReleaseEvent(QKeyEvent* event) {
    if (const int modifier = ModifierOf(event->key())) {
        state_.ModifierUp(static_cast<HotKeyState::Modifier>(modifier));
    }
}

void CMyHotKeyCtrl::ShowCombination() {
    const QKeyCombination combination = GetHotKey();
    setText(combination.key() == 0 ? QString() : QKeySequence(combination).toString(QKeySequence::NativeText));
}

} // namespace ui
