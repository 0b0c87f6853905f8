/*
 * Paints one grid cell in layers: drop button, background and focus frame, relief of a fixed cell,
 * sort mark, text. Draw runs the steps in that order and hands one rectangle along; the button and
 * the sort mark cut their space off its right side, so the text stays clear of them. Colours come
 * from the cell, else from its default cell, with the palette's highlight taking over for a
 * selection.
 */
#include "platform/ui/grid/GridCellPainter.h"

#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/CGridDefaultCell.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace ui {

// Red sits in the lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor ToQColor(COLORREF colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// Alpha is lost here; the other three parts survive a trip through both functions.
COLORREF FromQColor(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

namespace {

// A rectangle with inclusive edges grown or shrunk at its right and bottom.
QRect Grown(const QRect& rect, int by) {
    return rect.adjusted(0, 0, by, by);
}

} // namespace

GridCellPainter::GridCellPainter(const GridModel& grid, const QWidget& window)
    : grid_(grid), palette_(window.palette()), style_(*window.style()) {}

// False means nothing was painted: the rectangle is empty or the cell has no default cell to take
// colours from.
bool GridCellPainter::Draw(QPainter& painter, const CGridCellBase& cell, CCellID id, QRect rect, bool erase) const {
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    const CGridDefaultCell* defaultCell = cell.GetDefaultCell();
    if (!defaultCell)
        return false;
    painter.save();
    // Drawn before the background because it narrows rect, which keeps the fills below off the
    // button.
    DrawDropButton(painter, cell, rect);
    // CLR_DEFAULT is a marker rather than a colour, so it must be replaced before the conversion.
    QColor text = ToQColor(cell.GetTextClr() == CLR_DEFAULT ? defaultCell->GetTextClr() : cell.GetTextClr());
    QColor back = ToQColor(defaultCell->GetBackClr());
    if (cell.GetBackClr() != CLR_DEFAULT) {
        back = ToQColor(cell.GetBackClr());
        // A background of the cell's own has to be painted even when the caller asked for no
        // erasing.
        erase = true;
    }
    const GridSettings& settings = grid_.Settings();
    const bool lines = settings.gridLines != GVL_NONE;
    if (cell.IsFocused() || cell.IsDropHighlighted()) {
        if (cell.IsSelected()) {
            back = palette_.color(QPalette::Highlight);
            text = palette_.color(QPalette::HighlightedText);
            erase = true;
        }
        // A width of 20 is filled as 21. With grid lines the frame is drawn at 20, inside the
        // line; without them it takes all 21. Both ways end at 20 before the inset, which leaves
        // 18 for the content.
        rect = Grown(rect, 1);
        if (erase)
            painter.fillRect(rect, back);
        if (lines)
            rect = Grown(rect, -1);
        if (settings.frameFocusCell) {
            painter.setPen(text);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        if (!lines)
            rect = Grown(rect, -1);
        rect.adjust(1, 1, -1, -1);
    } else if (cell.IsSelected()) {
        painter.fillRect(Grown(rect, 1), palette_.color(QPalette::Highlight));
        text = palette_.color(QPalette::HighlightedText);
    } else if (erase) {
        painter.fillRect(Grown(rect, 1), back);
    }

    if (cell.IsFixed() && lines) {
        const CCellID focus = grid_.GetFocusCell();
        // With tracking on, the headings in the focus cell's row and column look pressed in. An
        // invalid focus cell presses none.
        const bool sunken =
            settings.trackFocusCell && grid_.IsValid(focus) && (focus.row == id.row || focus.col == id.col);
        DrawRelief(painter, sunken ? Grown(rect, 1) : rect, sunken);
        rect.adjust(1, 1, -1, -1);
    }

    const int margin = static_cast<int>(cell.GetMargin());
    // The font must be set before the sort mark and the text, which both measure with the
    // painter's font.
    if (const GridFont* font = cell.GetFont())
        painter.setFont(QtGridTextMetrics::ToQFont(*font));
    rect.adjust(margin, 0, -margin, 0);
    // Only the heading in row 0 carries the mark, and it goes first because it shortens the space
    // for the text.
    if (id.col == grid_.GetSortColumn() && id.row == 0)
        DrawSortMark(painter, rect, margin);
    painter.setPen(text);
    DrawText(painter, cell, rect);
    painter.restore();
    return true;
}

// The button stands in the cell's top-right corner, as wide as a vertical scroll bar and as high as a
// horizontal one.
void GridCellPainter::DrawDropButton(QPainter& painter, const CGridCellBase& cell, QRect& rect) const {
    const auto* combo = dynamic_cast<const CGridCellCombo*>(&cell);
    if (!combo)
        return;
    const int extent = style_.pixelMetric(QStyle::PM_ScrollBarExtent);
    const std::optional<GridRect> button = combo->GetDropButtonRect(
        {rect.left(), rect.top(), rect.right(), rect.bottom()}, extent, extent, grid_.Settings().editable);
    if (!button)
        return;
    QStyleOption option;
    // Both corners are inclusive here, matching the right() and bottom() values passed in above.
    option.rect = QRect(QPoint(button->left, button->top), QPoint(button->right, button->bottom));
    option.palette = palette_;
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    style_.drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter);
    option.rect.adjust(2, 2, -2, -2);
    style_.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    // The remaining cell ends just left of the button: a button starting at 83 leaves 82 as the
    // right edge.
    rect.setRight(button->left - 1);
}

// Light falls from the top left, so a raised cell is light there and dark opposite, and a sunken
// one is reversed. The bottom and right lines come second and so own the two corners they share
// with the others.
void GridCellPainter::DrawRelief(QPainter& painter, const QRect& rect, bool sunken) const {
    const QColor light = palette_.color(QPalette::Light);
    const QColor dark = palette_.color(sunken ? QPalette::Dark : QPalette::Shadow);
    const QColor topLeft = sunken ? dark : light;
    const QColor bottomRight = sunken ? light : dark;
    painter.setPen(topLeft);
    painter.drawLine(rect.right(), rect.top(), rect.left(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    painter.setPen(bottomRight);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.bottom(), rect.left(), rect.bottom());
}

// A triangle at the right of the heading, up for an ascending sort and down for a descending one; left out
// when the heading is too narrow for it.
void GridCellPainter::DrawSortMark(QPainter& painter, QRect& rect, int margin) const {
    const int fontHeight = QFontMetrics(painter.font()).height();
    // A font height of 16 gives a side of 12; in a rectangle 10 high it shrinks to 6.
    int side = fontHeight - 4;
    if (side >= rect.height())
        side = rect.height() - 4;
    // The rectangle has already lost the margin on both sides, so 2 * margin is added back for the
    // comparison.
    if (side <= 0 || side + rect.left() >= rect.right() + 2 * margin)
        return;
    // The triangle's upper edge: with a bottom of 19 and a side of 12 it spans 5 to 17, leaving
    // two pixels below.
    const int base = rect.bottom() - 2 - side;
    const int left = rect.right() - side;
    const QColor light = palette_.color(QPalette::Light);
    const QColor shadow = palette_.color(QPalette::Dark);
    // A polyline does not close itself, so the first point is repeated at the end.
    const auto triangle = [&](int dx, int dy, bool ascending) {
        QPolygon polygon;
        if (ascending)
            polygon << QPoint(left + dx, base + side + dy) << QPoint(left + side / 2 + dx, base + dy)
                    << QPoint(left + side + dx, base + side + dy) << QPoint(left + dx, base + side + dy);
        else
            polygon << QPoint(left + dx, base + dy) << QPoint(left + side / 2 + dx, base + side + dy)
                    << QPoint(left + side + dx, base + dy) << QPoint(left + dx, base + dy);
        return polygon;
    };
    const bool ascending = grid_.GetSortAscending();
    painter.setPen(light);
    // The light outline, one pixel right and down, goes first so that the dark one lies over it
    // and the mark looks raised.
    painter.drawPolyline(triangle(1, 1, ascending));
    painter.setPen(shadow);
    painter.drawPolyline(triangle(0, 0, ascending));
    rect.setRight(rect.right() - side);
}

void GridCellPainter::DrawText(QPainter& painter, const CGridCellBase& cell, const QRect& rect) const {
    const std::string_view utf8 = cell.GetText();
    // A combo cell being edited lies under its list, which shows the text.
    const bool hidden = cell.IsEditing() && dynamic_cast<const CGridCellCombo*>(&cell);
    if (utf8.empty() || rect.width() <= 0 || hidden)
        return;
    const std::uint32_t format = cell.GetFormat();
    // Left and top have no bits of their own in these formats, so they are what remains; right
    // wins over centre when both are set.
    int flags = (format & DT_RIGHT) ? Qt::AlignRight : (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    // Text wraps only with DT_WORDBREAK set and DT_SINGLELINE clear.
    const bool singleLine = (format & DT_SINGLELINE) || !(format & DT_WORDBREAK);
    if (!singleLine)
        flags |= Qt::TextWordWrap;
    // The length is passed because a string_view need not end in a null character.
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (singleLine && (format & DT_END_ELLIPSIS))
        text = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, rect.width());
    // Inclusive edges: the text may use the last pixel row and column too.
    painter.drawText(rect.adjusted(0, 0, 1, 1), flags, text);
}

} // namespace ui
