/*
 * Puts AcceptKey between the keyboard and the line edit: a refused character is consumed here,
 * everything else goes on to QLineEdit.
 */
#include "studio/element_dialogs/FilteredEdit.h"

#include <QKeyEvent>

namespace studio {

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.size() == 1 && event->key() != Qt::Key_Delete) {
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int end = hasSelectedText() ? selectionEnd() : start;
        if (!AcceptKey(text().toStdU16String(), start, end, typed.at(0).unicode())) {
            // Accepting the event keeps the refused key from reaching the parent widget.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace studio
