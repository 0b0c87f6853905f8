#pragma once
// The cell editor of the numbering dialog's entry list: digits, or '.' for the interval marker "...", which a
// digit replaces and which Backspace and Delete leave alone.

#include <QLineEdit>

namespace studio {

class CValueEdit5 : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace studio
