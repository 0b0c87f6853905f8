/*
 * Fills a combo box with a cell's options, drops it down over the cell and reports one result. The
 * constructor does the whole start, from the options to the open popup. Keys reaching the box, its
 * field or its dropped list meet in EndOnKey, which goes through EndWithKey to EndEdit; a loss of
 * focus calls EndEdit directly. These paths share ended_, so EditEnded is emitted once, and the
 * object is then deleted from the event loop.
 */
#include "platform/ui/grid/CInPlaceList.h"

#include "platform/ui/grid/CGridCellCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace ui {

CInPlaceList::CInPlaceList(QWidget* parent, const QRect& rect, int style, int row, int col,
                           const std::vector<std::string>& options, const QString& initialText, EditStart start,
                           char32_t typed)
    : QComboBox(parent), row_(row), col_(col), initialText_(initialText) {
    setEditable(style != CBS_DROPDOWNLIST);
    // Without this, Return in the field would make QComboBox add the typed text as a new option.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(4);
    setFont(parent ? parent->font() : font());
    for (const std::string& option : options) {
        addItem(QString::fromStdString(option));
    }
    setGeometry(rect);
    // The first option that the text begins, ignoring case; else the text as it is.
    int chosen = -1;
    // An empty text is a prefix of every option, so it skips the loop and is settled below. With
    // "char", "varchar" and "varbinary", the text "VAR" picks index 1.
    for (int i = 0; i < count() && !initialText.isEmpty(); ++i) {
        if (itemText(i).startsWith(initialText, Qt::CaseInsensitive)) {
            chosen = i;
            break;
        }
    }
    // An empty cell of a list to pick from shows the first option, which is what the editing then ends with: the
    // field never shows an option the cell does not take.
    if (chosen < 0 && initialText.isEmpty() && !isEditable() && count() > 0) {
        chosen = 0;
    }
    // QComboBox makes the first item added current, so -1 has to be set explicitly when nothing
    // was chosen.
    setCurrentIndex(chosen);
    if (chosen < 0 && isEditable()) {
        setEditText(initialText);
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so eventFilter emits
    // OptionPicked itself.
    connect(this, &QComboBox::activated, this, &CInPlaceList::OptionPicked);
    if (isEditable()) {
        lineEdit()->installEventFilter(this);
    }
    view()->installEventFilter(this);
    show();
    setFocus(Qt::OtherFocusReason);
    // lineEdit() is null when the box is not editable, so a typed first key has no effect there.
    if (isEditable()) {
        TreatFirstKey(start, typed);
    }
    showPopup();
}

void CInPlaceList::TreatFirstKey(EditStart start, char32_t typed) {
    QLineEdit* field = lineEdit();
    switch (start) {
    case EditStart::Mouse:
    case EditStart::ReturnKey:
        field->end(false);
        break;
    case EditStart::TypedCharacter:
        if (typed == U'\b') {
            field->end(false);
            field->backspace();
        } else {
            // The insertion replaces the selection: 'x' typed on "name" leaves "x", while a
            // backspace above leaves "nam".
            field->selectAll();
            field->insert(QString::fromStdU32String(std::u32string(1, typed)));
        }
        break;
    }
}

// With a widest option of 150, a scroll bar of 17 and a "0" of 7 the result is 174; a widest
// option of 190 would give 214 and is cut to 200.
int CInPlaceList::GetDropWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    }
    const int width =
        widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + metrics.horizontalAdvance(QStringLiteral("0"));
    return std::min(width, MaxDropWidth);
}

void CInPlaceList::showPopup() {
    view()->setMinimumWidth(GetDropWidth());
    view()->setMaximumWidth(GetDropWidth());
    QComboBox::showPopup();
}

bool CInPlaceList::event(QEvent* event) {
    // Tab ends the editing rather than moving on to the next control.
    if (event->type() == QEvent::KeyPress && EndOnKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QComboBox::event(event);
}

// event() has already tried the key; EndOnKey changes nothing when it returns false, so asking
// twice has no effect.
void CInPlaceList::keyPressEvent(QKeyEvent* event) {
    if (!EndOnKey(*event)) {
        QComboBox::keyPressEvent(event);
    }
}

bool CInPlaceList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QComboBox::eventFilter(watched, event);
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    // In the dropped list an ending key takes the option it stands on, Escape excepted.
    if (watched == view() && key.key() != Qt::Key_Escape && view()->currentIndex().isValid()) {
        const int row = view()->currentIndex().row();
        const bool ending = EndKeyOfCtrlNavigation(key) != NoEndKey || key.key() == Qt::Key_Return ||
                            key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab;
        if (ending && row != currentIndex()) {
            // This must precede EndOnKey below, because EndEdit reads the text of the current
            // option.
            setCurrentIndex(row);
            emit OptionPicked();
        }
    }
    // The field's and the list's keys end the editing as the box's do.
    if (watched == lineEdit() || watched == view()) {
        return EndOnKey(key);
    }
    return QComboBox::eventFilter(watched, event);
}

bool CInPlaceList::EndOnKey(const QKeyEvent& event) {
    if (const unsigned navigation = EndKeyOfCtrlNavigation(event); navigation != NoEndKey) {
        EndWithKey(navigation);
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Escape:
        if (isEditable()) {
            setEditText(initialText_);
        } else {
            // This matches whole texts, not prefixes. If "var" opened on "varchar", no option
            // equals it, the index becomes -1 and EndEdit sends "var" back.
            setCurrentIndex(findText(initialText_, Qt::MatchFixedString));
        }
        EndWithKey(VK_ESCAPE);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        EndWithKey(VK_TAB);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndWithKey(VK_RETURN);
        return true;
    default:
        return false;
    }
}

// The key is stored before the focus moves, since that can run focusOutEvent and end the editing
// at once. The call to EndEdit then returns early; it is needed when the open list kept
// focusOutEvent from ending.
void CInPlaceList::EndWithKey(unsigned key) {
    lastKey_ = key;
    if (parentWidget()) {
        parentWidget()->setFocus(Qt::OtherFocusReason);
    }
    EndEdit();
}

void CInPlaceList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The dropped list takes the focus for a while; that ends nothing.
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible()) {
        EndEdit();
    }
}

void CInPlaceList::EndEdit() {
    if (ended_) {
        return;
    }
    // Set before the popup and the box are hidden, as hiding can move the focus and lead back
    // here.
    ended_ = true;
    const QString text = isEditable() || currentIndex() >= 0 ? currentText() : initialText_;
    hidePopup();
    emit EditEnded({row_, col_, text.toStdString(), lastKey_});
    hide();
    // The call may come from one of this object's own event handlers, so it must outlive the
    // return to them.
    deleteLater();
}

} // namespace ui
