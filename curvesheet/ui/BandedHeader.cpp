/*
 * Paints a horizontal header whose cells can span several columns and several text lines. Both the
 * size hint and each paint read the captions afresh in visual order, so the result follows moved
 * sections without any cached state. HeaderLineCount gives the number of bands, HeaderBands the
 * cells, and paintEvent turns column and band numbers into pixels before PaintCell draws them.
 */
#include "curvesheet/ui/BandedHeader.h"

#include "curvesheet/HeaderBands.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionHeader>

namespace curvesheet {
namespace {

// The cell's edge is drawn inside it; narrower or lower cells would be all edge.
constexpr int MinimumCellWidth = 2;
constexpr int MinimumCellHeight = 8;
constexpr int GradientStep = 16;

// Clamps each channel because QColor turns invalid when a component leaves 0 to 255: 250 + 16
// gives 255, not 266.
QColor Shifted(const QColor& colour, int step) {
    return QColor(std::clamp(colour.red() + step, 0, 255), std::clamp(colour.green() + step, 0, 255),
                  std::clamp(colour.blue() + step, 0, 255));
}

} // namespace

BandedHeader::BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

std::vector<std::string> BandedHeader::CaptionsInDisplayOrder() const {
    std::vector<std::string> captions;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        captions.push_back(model()->headerData(logical, orientation(), Qt::DisplayRole).toString().toStdString());
    }
    return captions;
}

QSize BandedHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (model() != nullptr) {
        const int lines = HeaderLineCount(CaptionsInDisplayOrder());
        // Two pixels of leading per line and four for the edges: a font height of 16 with 2 lines
        // gives (16 + 2) * 2 + 4 = 40.
        size.setHeight((fontMetrics().height() + 2) * lines + 4);
    }
    return size;
}

void BandedHeader::PaintCell(QPainter& painter, const QRect& cell, const QString& text) const {
    if (cell.width() < MinimumCellWidth || cell.height() < MinimumCellHeight) {
        return;
    }
    const QColor button = palette().color(QPalette::Button);
    QLinearGradient gradient(cell.topLeft(), cell.bottomLeft());
    gradient.setColorAt(0, Shifted(button, GradientStep));
    gradient.setColorAt(1, Shifted(button, -GradientStep));
    painter.fillRect(cell, gradient);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(cell.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void BandedHeader::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int h = viewport()->height();
    const std::vector<std::string> captions = CaptionsInDisplayOrder();
    if (captions.empty()) {
        PaintCell(painter, viewport()->rect(), QString());
        return;
    }
    const int lines = HeaderLineCount(captions);
    // Multiplying before dividing leaves no gap at the bottom: with h = 50 and 3 lines the tops
    // are 0, 16 and 33, and band 3 gives exactly 50.
    const auto bandTop = [&](int band) { return band * h / lines; };
    const auto left = [&](int visual) { return sectionViewportPosition(logicalIndex(visual)); };
    const auto right = [&](int visual) { return left(visual) + sectionSize(logicalIndex(visual)); };
    for (const HeaderCell& cell : HeaderBands(captions)) {
        // A QRect made of two points includes both, hence the -1 on the right and bottom; without
        // it neighbouring cells would overlap by a pixel.
        const QRect area(QPoint(left(cell.firstColumn), bandTop(cell.topBand)),
                         QPoint(right(cell.lastColumn) - 1, bandTop(cell.bottomBand + 1) - 1));
        PaintCell(painter, area, QString::fromStdString(cell.text));
    }
    // Fills the space right of the last column. When the columns reach the viewport's edge or
    // beyond, the rectangle has width 0 and PaintCell returns at once.
    const int end = right(count() - 1);
    PaintCell(painter, QRect(QPoint(end, 0), QPoint(std::max(end, viewport()->width()) - 1, h - 1)), QString());
}

} // namespace curvesheet
