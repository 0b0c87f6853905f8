#pragma once
// The editor laid over a grid cell: a one-line edit that lets in only what the cell's edit mode admits, typed or
// pasted, grows to the right to show its text, and tells the grid once, when it ends, which text it holds and
// which key ended it. Return keeps the text, Escape brings back the text it opened with, Ctrl with an arrow or
// page key hands the key on to the grid, which moves on and may open the next cell; losing the focus keeps the text.

#include "platform/ui/grid/InPlaceEditFilter.h"
#include "platform/ui/grid/InPlaceEditKeys.h"

#include <QLineEdit>
#include <QRect>

namespace ui {

class CInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    // `rect` is the cell's, in the parent's coordinates.
    CInPlaceEdit(QWidget* parent, const QRect& rect, int row, int col, const QString& cellText, int editMode,
                 const ReservedNames& reserved);

    // Shows the cell's text or types the first key, as the start of the editing asks; takes the focus.
    void SetInitialInput(EditStart start, char32_t typed);
    // Sends the end record once and closes.
    void EndEdit();
    // Pastes the clipboard's text when the current text followed by it suits the edit mode.
    void OnEditPaste();

signals:
    void EditEnded(const ui::GridDispInfo& info);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TypeText(const QString& text);
    void EndWithKey(unsigned key);
    void GrowToFit();

    int row_;
    int col_;
    QString initialText_;
    int editMode_;
    const ReservedNames& reserved_;
    QRect rect_;
    unsigned lastKey_ = NoEndKey;
    bool ended_ = false;
};

} // namespace ui
