#pragma once
// The editor of a combo cell: a list dropped down over the cell, its field showing the option the cell's text
// begins, or the text itself; an empty cell of a list to pick from shows its first option. Return, Tab and Escape
// (which brings the text back) end the editing, as does Ctrl with an arrow or page key, which the grid then moves on
// with; losing the focus keeps the text.

#include "platform/ui/grid/CInPlaceEdit.h"

#include <QComboBox>
#include <string>
#include <vector>

namespace ui {

class CInPlaceList : public QComboBox {
    Q_OBJECT
public:
    // The widest the dropped list grows.
    static constexpr int MaxDropWidth = 200;

    CInPlaceList(QWidget* parent, const QRect& rect, int style, int row, int col,
                 const std::vector<std::string>& options, const QString& initialText, EditStart start, char32_t typed);

    void EndEdit();
    // The widest option, a scroll bar and a "0" more, at most MaxDropWidth.
    int GetDropWidth() const;
    void showPopup() override;

signals:
    void EditEnded(const ui::GridDispInfo& info);
    // The user picked another option from the list (a dictionary marks its types changed then).
    void OptionPicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TreatFirstKey(EditStart start, char32_t typed);
    // True when the key ended the editing.
    bool EndOnKey(const QKeyEvent& event);
    void EndWithKey(unsigned key);

    int row_;
    int col_;
    QString initialText_;
    unsigned lastKey_ = NoEndKey;
    bool ended_ = false;
};

} // namespace ui
