/*
 * Shows rows in a tree widget used as a flat list and paints them with a delegate that reads its
 * colours and column alignment from the list. A click on a header goes to SortByColumn, which
 * hands the column's texts to the sort order object and gets back a permutation of row numbers.
 * The list then takes its items out and adds them again in that order, so the items themselves
 * survive a sort.
 */
#include "platform/ui/widgets/CListCtrlEx.h"

#include "platform/ui/widgets/ShortenedText.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// The first column's text keeps 2 pixels from its edges and needs 4 more beside "..."; the others 6 and 12.
constexpr int FirstColumnInset = 2;
constexpr int FirstColumnMargin = 4;
constexpr int ColumnInset = 6;
constexpr int ColumnMargin = 12;

} // namespace

// Paints a cell in layers: background, icon, text, then the focus frame. It keeps a reference to
// the list and is also its child, so it does not outlive it.
class CListCtrlEx::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CListCtrlEx& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool highlighted = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, highlighted ? palette.highlight() : QBrush(list_.GetTextBkColor()));
        const bool first = index.column() == 0;
        QRect space = option.rect.adjusted(first ? FirstColumnInset : ColumnInset, 0,
                                           -(first ? FirstColumnInset : ColumnInset), 0);
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (first && !icon.isNull()) {
            // The 16 by 16 icon is centred in the row's height: in a row 20 pixels high it starts
            // 2 pixels down.
            const QRect iconRect(space.left(), space.top() + (space.height() - 16) / 2, 16, 16);
            icon.paint(painter, iconRect, Qt::AlignCenter, highlighted ? QIcon::Selected : QIcon::Normal);
            // QRect::right() is the last pixel inside the rectangle, hence the 1. With an icon the
            // text starts 20 pixels from the cell's left edge: 2 inset, 16 icon, 2 gap.
            space.setLeft(iconRect.right() + 1 + FirstColumnInset);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFontMetrics metrics(option.font);
        const std::string shown =
            ShortenText(text.toStdString(), space.width(), first ? FirstColumnMargin : ColumnMargin,
                        [&](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t)); });
        Qt::Alignment alignment = Qt::AlignLeft;
        // Only a text that fits whole follows the header's alignment. A shortened one is drawn
        // from the left, as is one whose header sets no horizontal alignment.
        if (shown == text.toStdString()) {
            alignment = Qt::Alignment(list_.headerItem()->textAlignment(index.column())) & Qt::AlignHorizontal_Mask;
            if (alignment == 0) {
                alignment = Qt::AlignLeft;
            }
        }
        painter->setPen(highlighted ? palette.color(QPalette::HighlightedText) : list_.GetTextColor());
        painter->setFont(option.font);
        painter->drawText(space, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                          QString::fromStdString(shown));
        if ((option.state & QStyle::State_HasFocus) && list_.hasFocus() && first) {
            painter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
            // drawRect with a pen one pixel wide reaches one pixel past the rectangle's width and
            // height, so both are reduced to stay inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    CListCtrlEx& list_;
};

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : QTreeWidget(parent), textColor_(palette().color(QPalette::WindowText)),
      textBackground_(palette().color(QPalette::Base)) {
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    // ownerDraw_ starts as true, and SetOwnerDraw(true) would return at once without setting a
    // delegate, so the first one is set here.
    setItemDelegate(new RowDelegate(*this));
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column, true); });
}

bool CListCtrlEx::SetOwnerDraw(bool ownerDraw) {
    if (ownerDraw == ownerDraw_) {
        return false;
    }
    ownerDraw_ = ownerDraw;
    if (ownerDraw) {
        setItemDelegate(new RowDelegate(*this));
    } else {
        setItemDelegate(new QStyledItemDelegate(this));
    }
    viewport()->update();
    return true;
}

// topLevelItem gives null for a row number out of range, which becomes an empty text.
QString CListCtrlEx::GetItemText(int item, int column) const {
    const QTreeWidgetItem* row = topLevelItem(item);
    return row == nullptr ? QString() : row->text(column);
}

bool CListCtrlEx::EnableSorting(bool enable) {
    sortOrder_.EnableSorting(enable);
    return true;
}

// Only marks the column. Rows already shown keep their places until the next sort.
bool CListCtrlEx::SetColumnNumeric(int column) {
    return sortOrder_.SetColumnNumeric(column);
}

// Reorders the rows by the texts of one column. With `toggle`, as on a header click, sorting the
// same column again reverses its direction.
bool CListCtrlEx::SortByColumn(int column, bool toggle) {
    std::vector<std::string> texts;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        texts.push_back(topLevelItem(i)->text(column).toStdString());
    }
    const auto order = sortOrder_.SortByColumn(column, toggle, texts);
    if (!order) {
        return true;
    }
    // Taking items out moves the current item, so it is remembered here and made current again at
    // the end.
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> rows;
    // Rows are taken from the end and put at the front of the list, so rows[i] is the old row i,
    // as the indices in `order` expect. A taken item belongs to the caller until it is added
    // again.
    while (topLevelItemCount() > 0) {
        rows.prepend(takeTopLevelItem(topLevelItemCount() - 1));
    }
    // Each index names an old row: an order of 2, 0, 1 puts the old third row first.
    for (std::size_t index : *order) {
        addTopLevelItem(rows[static_cast<int>(index)]);
    }
    if (current != nullptr) {
        // NoUpdate moves the current item without selecting it, so the sort does not select a row
        // by itself.
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(current);
    }
    return true;
}

// Clearing the selection alone would leave the current row in place, so the current index is reset
// too.
void CListCtrlEx::ClearSelection() {
    clearSelection();
    setCurrentIndex(QModelIndex());
}

// The colour is used by RowDelegate for rows that are not selected. It has no effect on the
// standard delegate, which takes its colours from the palette.
void CListCtrlEx::SetTextColor(const QColor& color) {
    textColor_ = color;
    viewport()->update();
}

void CListCtrlEx::SetTextBkColor(const QColor& color) {
    textBackground_ = color;
    viewport()->update();
}

} // namespace ui
