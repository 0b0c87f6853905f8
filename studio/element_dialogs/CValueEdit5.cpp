/*
 * Sorts key presses so that the cell holds either typed digits or the whole interval marker.
 * Printable characters other than digits and '.' are dropped.
 */
#include "studio/element_dialogs/CValueEdit5.h"

#include "studio/element_dialogs/DataArrayEntries.h"

#include <QKeyEvent>

namespace studio {

void CValueEdit5::keyPressEvent(QKeyEvent* event) {
    const bool marker = text() == QString::fromUtf8(DataArrayIntervalMarker.data(), DataArrayIntervalMarker.size());
    const QString typed = event->text();
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (!marker)
            QLineEdit::keyPressEvent(event);
        return;
    }
    // Keys without one printable character, such as the arrows, keep their usual line edit
    // behaviour.
    if (typed.size() != 1 || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar key = typed.at(0);
    if (key == u'.') {
        setText(QString::fromUtf8(DataArrayIntervalMarker.data(), DataArrayIntervalMarker.size()));
    } else if (key >= u'0' && key <= u'9') {
        // The marker goes before the digit is inserted, so "..." followed by 5 gives "5" and not
        // "...5".
        if (marker)
            clear();
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace studio
