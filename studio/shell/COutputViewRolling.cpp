/*
 * Provides the read-only text view on which the output tabs are built: adding at the end,
 * clearing, a context menu, and its own handling of right clicks and Escape. A right click settles
 * the caret first, and the menu then takes its item states from that caret and selection. Derived
 * views extend it through the virtual Clear and AddJumpCommand.
 */
#include "studio/shell/COutputViewRolling.h"

#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QMenu>
#include <QTextCursor>

namespace studio {

COutputViewRolling::COutputViewRolling(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Set after setReadOnly, which resets these flags itself and would drop selection by keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void COutputViewRolling::AppendLine(const std::string& text) {
    QTextCursor cursor(document());
    // Each line ends with a line break, so the end of the text is an empty line and the caret
    // comes to rest there.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(text) + '\n');
    setTextCursor(cursor);
}

void COutputViewRolling::Clear() {
    clear();
}

void COutputViewRolling::AddJumpCommand(QMenu&) {}

void COutputViewRolling::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    FillContextMenu(menu);
    menu.exec(event->globalPos());
}

void COutputViewRolling::FillContextMenu(QMenu& menu) {
    AddJumpCommand(menu);
    QAction* copy =
        menu.addAction(QString::fromStdString(CommandMenuText(CommandId::EditCopy)), this, &QPlainTextEdit::copy);
    copy->setData(CommandId::EditCopy);
    copy->setEnabled(textCursor().hasSelection());
    menu.addSeparator();
    menu.addAction(QString::fromStdString(CommandMenuText(CommandId::SelectAllText)), this, &QPlainTextEdit::selectAll)
        ->setData(CommandId::SelectAllText);
    // Goes through the virtual Clear, not QPlainTextEdit::clear, so that a located view forgets
    // its entries along with the text.
    menu.addAction(QString::fromStdString(CommandMenuText(CommandId::EditClear)), this, [this] { Clear(); })
        ->setData(CommandId::EditClear);
}

// A right click outside the selection moves the caret there; inside it keeps the selection for copying.
void COutputViewRolling::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QTextCursor clicked = cursorForPosition(event->position().toPoint());
        const QTextCursor current = textCursor();
        const int position = clicked.position();
        // The selection's end is exclusive: with 5 to 9 selected, a click at 8 keeps the selection
        // and one at 9 moves the caret.
        if (!current.hasSelection() || position < current.selectionStart() || position >= current.selectionEnd()) {
            setTextCursor(clicked);
        }
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void COutputViewRolling::keyPressEvent(QKeyEvent* event) {
    // Accepting the event keeps Escape from travelling on to the parent widgets.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace studio
