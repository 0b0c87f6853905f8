/*
 * Shows line patterns in a combo box as drawings. The list and the closed box share DrawItem:
 * PatternDelegate calls it for a row, paintEvent for the current index. The items carry no text or
 * data, so the row number itself is the pattern handed to LineStyleSegments.
 */
#include "studio/shell/controls/CLineStyleComboBox.h"

#include "studio/shell/controls/LineStylePattern.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace studio {

class CLineStyleComboBox::PatternDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // DrawItem paints just the line and a frame, so the background has to be filled first.
        painter->fillRect(option.rect, Qt::white);
        DrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Enabled,
                 option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // With empty item texts the base hint may be too small to draw a pattern in.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(80, 16));
    }
};

CLineStyleComboBox::CLineStyleComboBox(QWidget* parent) : QComboBox(parent) {
    for (int pattern = 0; pattern < LineStyleCount; ++pattern) {
        addItem(QString());
    }
    // The box as parent deletes the delegate.
    setItemDelegate(new PatternDelegate(this));
    setMinimumWidth(100);
}

void CLineStyleComboBox::DrawItem(QPainter& painter, const QRect& rect, int pattern, bool enabled, bool selected) {
    painter.save();
    painter.setPen(QPen(enabled ? QColor(Qt::black) : QColor(128, 128, 128), 2, Qt::SolidLine, Qt::FlatCap));
    const int y = rect.top() + rect.height() / 2;
    for (const auto& [from, to] : LineStyleSegments(pattern, rect.width())) {
        painter.drawLine(rect.left() + from, y, rect.left() + to, y);
    }
    // The frame of an unselected item is white and vanishes on the white fill.
    painter.setPen(QPen(selected ? Qt::black : Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline reaches one pixel past the rectangle's right and bottom edges, hence the
    // shrinking.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

// The closed box shows the chosen pattern in its text field.
void CLineStyleComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The index is -1 while nothing is chosen.
    if (currentIndex() >= 0) {
        painter.fillRect(field, Qt::white);
        DrawItem(painter, field, currentIndex(), isEnabled(), false);
    }
}

} // namespace studio
