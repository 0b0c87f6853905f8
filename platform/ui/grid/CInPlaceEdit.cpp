#include "platform/ui/grid/CInPlaceEdit.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/GridClipboardText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

namespace ui {

namespace {

// Characters before a position counted in UTF-16 units.
std::size_t CharactersBefore(const QString& text, int position) {
    return text.left(position).toStdU32String().size();
}

} // namespace

CInPlaceEdit::CInPlaceEdit(QWidget* parent, const QRect& rect, int row, int col, const QString& cellText, int editMode,
                           const ReservedNames& reserved)
    : QLineEdit(parent), row_(row), col_(col), initialText_(cellText), editMode_(editMode), reserved_(reserved),
      rect_(rect) {
    setFrame(false);
    // A drop would put text in unchecked.
    setAcceptDrops(false);
    setGeometry(rect);
}

void CInPlaceEdit::SetInitialInput(EditStart start, char32_t typed) {
    const InitialInput input = ChooseInitialInput(editMode_, start, initialText_.toStdU32String(), typed);
    setText(QString::fromStdU32String(input.text));
    end(false);
    show();
    setFocus(Qt::OtherFocusReason);
    if (input.typed) {
        TypeText(QString::fromStdU32String(std::u32string(1, *input.typed)));
    }
}

bool CInPlaceEdit::event(QEvent* event) {
    // Tab ends nothing here and must not move the focus to the next control.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        OnEditPaste();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndWithKey(VK_RETURN);
        return;
    }
    if (key == Qt::Key_Escape) {
        setText(initialText_);
        EndWithKey(VK_ESCAPE);
        return;
    }
    if (const unsigned navigation = EndKeyOfCtrlNavigation(*event); navigation != NoEndKey) {
        EndWithKey(navigation);
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.front() >= QChar(' ') && text.front() != QChar(0x7F);
    // A character typed with Alt belongs to the menus, never to the text.
    if (printable && (event->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return;
    }
    if (printable && !(event->modifiers() & Qt::ControlModifier)) {
        TypeText(text);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CInPlaceEdit::TypeText(const QString& text) {
    for (const char32_t c : text.toStdU32String()) {
        const QString current = this->text();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int finish = hasSelectedText() ? selectionEnd() : cursorPosition();
        const EditorSelection selection{CharactersBefore(current, start), CharactersBefore(current, finish)};
        if (AcceptsTypedCharacter(editMode_, current.toStdU32String(), selection, c)) {
            insert(QString::fromStdU32String(std::u32string(1, c)));
        }
    }
    GrowToFit();
}

void CInPlaceEdit::OnEditPaste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        return;
    }
    const QString pasted = data->text();
    if (!AcceptsPasteCandidate(editMode_, (text() + pasted).toStdU32String(), reserved_)) {
        GetMessageService().Show(std::string(RefusedPasteMessage), {}, MessageIcon::Exclamation);
        return;
    }
    // One line only, as a one-line edit takes it.
    const qsizetype lineEnd = pasted.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    insert(lineEnd < 0 ? pasted : pasted.left(lineEnd));
    const int caret = cursorPosition();
    setText(QString::fromStdU32String(WithTabsAsSpaces(text().toStdU32String())));
    setCursorPosition(caret);
    GrowToFit();
}

void CInPlaceEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the same test as the keys'.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &CInPlaceEdit::OnEditPaste);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CInPlaceEdit::GrowToFit() {
    const int width = fontMetrics().horizontalAdvance(text() + QStringLiteral("  "));
    if (width <= rect_.width()) {
        return;
    }
    QRect grown = rect_;
    grown.setRight(grown.left() + width);
    if (parentWidget() && grown.right() > parentWidget()->rect().right()) {
        grown.setRight(parentWidget()->rect().right());
    }
    rect_ = grown;
    setGeometry(rect_);
}

void CInPlaceEdit::EndWithKey(unsigned key) {
    lastKey_ = key;
    if (parentWidget()) {
        parentWidget()->setFocus(Qt::OtherFocusReason);
    }
    // The focus may not move (a window that is not active); the end must come all the same.
    EndEdit();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu of the editor's own takes the focus for a moment without ending anything.
    if (event->reason() != Qt::PopupFocusReason) {
        EndEdit();
    }
}

void CInPlaceEdit::EndEdit() {
    // Hiding the editor moves the focus away again; the grid hears of the end only once.
    if (ended_) {
        return;
    }
    ended_ = true;
    emit EditEnded({row_, col_, text().toStdString(), lastKey_});
    hide();
    deleteLater();
}

} // namespace ui
