#pragma once
// A one-line edit that judges every typed character before it reaches the text, from the text and the selection
// as they stand. Keys that type nothing (arrows, Delete) are left to the edit; text pasted by other means is not
// judged.

#include <QLineEdit>

namespace studio {

class FilteredEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // True when the character may be typed at the selection start..end (equal without a selection).
    virtual bool AcceptKey(const std::u16string& text, int selectionStart, int selectionEnd, char16_t key) const = 0;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace studio
