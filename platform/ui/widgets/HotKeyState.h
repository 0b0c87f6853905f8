#pragma once

namespace ui {

// What a hot-key field shows while keys go down and up: a combination appears only when a key other than Shift,
// Ctrl and Alt is pressed, together with the modifiers held at that moment. Modifiers alone never show.

class HotKeyState {
public:
    enum Modifier { Shift = 1, Ctrl = 2, Alt = 4 };

    void ModifierDown(Modifier modifier) { pending_ |= modifier; }
    void ModifierUp(Modifier modifier) { pending_ &= ~modifier; }
    void KeyDown(int key) {
        key_ = key;
        modifiers_ = pending_;
    }
    void Clear() { key_ = 0, modifiers_ = 0; }

    // The combination shown: key 0 when none.
    int GetKey() const { return key_; }
    int GetModifiers() const { return modifiers_; }

private:
    int pending_ = 0;
    int key_ = 0;
    int modifiers_ = 0;
};

} // namespace ui
