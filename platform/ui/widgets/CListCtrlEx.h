#pragma once
// A report list that draws its own rows: full-row highlight to the right edge, cell texts shortened with
// "..." when they do not fit, and sorting by a click on a column header (numbers or texts, per column).

#include "platform/ui/widgets/ListSortOrder.h"

#include <QTreeWidget>

namespace ui {

class CListCtrlEx : public QTreeWidget {
    Q_OBJECT
public:
    explicit CListCtrlEx(QWidget* parent = nullptr);

    // True when the way of drawing changed.
    bool SetOwnerDraw(bool ownerDraw);
    bool IsOwnerDraw() const { return ownerDraw_; }
    QString GetItemText(int item, int column) const;
    bool EnableSorting(bool enable);
    bool SetColumnNumeric(int column);
    // Does nothing while sorting is disabled; true otherwise.
    bool SortByColumn(int column, bool toggle);
    const ListSortOrder& GetSortOrder() const { return sortOrder_; }
    void ClearSelection();

    void SetTextColor(const QColor& color);
    void SetTextBkColor(const QColor& color);
    const QColor& GetTextColor() const { return textColor_; }
    const QColor& GetTextBkColor() const { return textBackground_; }

private:
    class RowDelegate;

    ListSortOrder sortOrder_;
    bool ownerDraw_ = true;
    QColor textColor_;
    QColor textBackground_;
};

} // namespace ui
