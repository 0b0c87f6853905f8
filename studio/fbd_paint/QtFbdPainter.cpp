/*
 * Implements the painter interface on a QPainter by keeping two states: the one callers have set
 * and the one last handed to Qt. Setters, Save and Restore change only the first; drawing calls
 * pass on the parts they need where the two differ. Qt draws both lines and text with its pen, so
 * applying either one makes the other forget what was applied. Fonts live in a table that only
 * grows, and the state refers to them by index.
 */
#include "studio/fbd_paint/QtFbdPainter.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace studio {

namespace {

Qt::PenStyle ToQtPenStyle(FbdPenStyle style) {
    switch (style) {
    case FbdPenStyle::None:
        return Qt::NoPen;
    case FbdPenStyle::Dash:
        return Qt::DashLine;
    case FbdPenStyle::Dot:
        return Qt::DotLine;
    case FbdPenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle ToQtBrushStyle(FbdBrushStyle style) {
    switch (style) {
    case FbdBrushStyle::Hollow:
        return Qt::NoBrush;
    case FbdBrushStyle::Horizontal:
        return Qt::HorPattern;
    case FbdBrushStyle::Vertical:
        return Qt::VerPattern;
    case FbdBrushStyle::ForwardDiagonal:
        return Qt::FDiagPattern;
    case FbdBrushStyle::BackwardDiagonal:
        return Qt::BDiagPattern;
    case FbdBrushStyle::Cross:
        return Qt::CrossPattern;
    case FbdBrushStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    case FbdBrushStyle::Solid:
        break;
    }
    return Qt::SolidPattern;
}

QRect ToQRect(const FbdRect& rect) {
    // QRect takes a width and height, so the excluded right and bottom edges carry over: left 10
    // and right 30 cover columns 10 to 29.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

int TextFlags(uint32_t format) {
    using namespace FbdTextFormat;
    // Centre wins over right when both are asked for; a vertical centre applies to a single line only.
    int flags = (format & Center) != 0 ? Qt::AlignHCenter : (format & Right) != 0 ? Qt::AlignRight : Qt::AlignLeft;
    const bool single = (format & SingleLine) != 0;
    flags |= single && (format & VCenter) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
    // Word break counts only when a single line is not asked for.
    if (single)
        flags |= Qt::TextSingleLine;
    else if ((format & WordBreak) != 0)
        flags |= Qt::TextWordWrap;
    if ((format & NoClip) != 0)
        flags |= Qt::TextDontClip;
    return flags | Qt::TextShowMnemonic;
}

// Below this height in device pixels a text's letters cannot be told apart.
constexpr int32_t LegibleTextHeight = 6;

} // namespace

// The QPainter is held by reference and must outlive this object. Registering the default font
// first means the table is never empty when a font is looked up.
QtFbdPainter::QtFbdPainter(QPainter& painter) : painter_(painter) {
    FontFor(FbdDrawFont{});
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

QColor QtFbdPainter::ToQColor(int32_t color) {
    // Red sits in the low byte: 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

void QtFbdPainter::Save() {
    // The applied state is not saved, because it describes what Qt holds now; after Restore, the
    // next drawing call finds the differences and applies them.
    saved_.push_back(state_);
}

void QtFbdPainter::Restore() {
    // A Restore without a matching Save changes nothing.
    if (saved_.empty())
        return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void QtFbdPainter::SetPen(const FbdDrawPen& pen) {
    state_.pen = pen;
}

void QtFbdPainter::SetBrush(const FbdDrawBrush& brush) {
    state_.brush = brush;
}

void QtFbdPainter::SetFont(const FbdDrawFont& font) {
    state_.font = FontFor(font);
}

void QtFbdPainter::SetTextColor(int32_t color) {
    state_.textColor = color;
}

FbdRasterOp QtFbdPainter::SetRasterOp(FbdRasterOp op) {
    const FbdRasterOp previous = state_.op;
    state_.op = op;
    return previous;
}

void QtFbdPainter::ApplyShapeState() {
    ApplyPen();
    ApplyBrush();
    ApplyRasterOp();
}

void QtFbdPainter::ApplyPen() {
    // No line is thinner than one pixel of the device, whatever the zoom: a pen that the transform would make
    // thinner is drawn as the thinnest one, which would otherwise come out faded.
    const double scale = std::sqrt(std::abs(painter_.worldTransform().determinant()));
    // Qt draws a pen of width 0 one pixel wide under any transform. At half zoom a pen of width 1
    // gives 0.5 and becomes 0, while one of width 4 stays 4. The width is compared separately
    // below, since a new zoom can change it for the same pen.
    const int width = state_.pen.width * scale < 1.0 ? 0 : state_.pen.width;
    if (applied_.pen == state_.pen && applied_.penWidth == width)
        return;
    applied_.pen = state_.pen;
    applied_.penWidth = width;
    // This pen replaces the text colour in Qt, so the next DrawText has to set its colour again.
    applied_.textColor.reset();
    QPen pen(ToQtPenStyle(state_.pen.style));
    pen.setColor(ToQColor(state_.pen.color));
    pen.setWidth(width);
    if (state_.pen.insideFrame) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter_.setPen(pen);
}

void QtFbdPainter::ApplyBrush() {
    if (applied_.brush == state_.brush)
        return;
    applied_.brush = state_.brush;
    painter_.setBrush(QBrush(ToQColor(state_.brush.color), ToQtBrushStyle(state_.brush.style)));
}

void QtFbdPainter::ApplyFont() {
    if (applied_.font == state_.font)
        return;
    applied_.font = state_.font;
    painter_.setFont(fonts_[state_.font].font);
}

void QtFbdPainter::ApplyRasterOp() {
    if (applied_.op == state_.op)
        return;
    applied_.op = state_.op;
    painter_.setCompositionMode(state_.op == FbdRasterOp::NotXorPen ? QPainter::RasterOp_NotSourceXorDestination
                                                                    : QPainter::CompositionMode_SourceOver);
}

// Finds the font in the table or builds and appends it. Indexes stay valid because entries are not
// removed, but appending can move the entries, so a reference into the table must not be kept
// across a call.
size_t QtFbdPainter::FontFor(const FbdDrawFont& wanted) {
    for (size_t index = 0; index < fonts_.size(); ++index) {
        if (fonts_[index].wanted == wanted)
            return index;
    }
    // A font named by an empty family cannot be recorded in a picture: it crashes the recording.
    QFont font;
    if (!wanted.face.empty())
        font.setFamily(QString::fromStdString(wanted.face));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.weight, 100, 900)));
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeout);
    if (wanted.height < 0) {
        font.setPixelSize(-wanted.height);
    } else if (wanted.height > 0) {
        // A positive height is the whole cell, the characters' height and their leading together.
        font.setPixelSize(wanted.height);
        // If the cell turns out taller than wanted, the pixel size shrinks in proportion: wanted
        // 15 and measured 17 give 225 / 17 = 13.
        const int cell = QFontMetrics(font).height();
        if (cell > wanted.height)
            font.setPixelSize(std::max(1, wanted.height * wanted.height / cell));
    }
    // Only DrawZoomedText reads the average width, and the fonts it asks for have a height of at
    // least 1.
    const int average = wanted.height > 0 ? QFontMetrics(font).averageCharWidth() : 0;
    fonts_.push_back({wanted, font, average});
    return fonts_.size() - 1;
}

QRectF QtFbdPainter::OutlineRect(const FbdRect& rect) const {
    if (state_.pen.style == FbdPenStyle::None)
        return QRectF(ToQRect(rect));
    // Qt centres an outline on its path, so the path moves in by half the line width. For bounds 0
    // to 10 and an inside pen of width 2 it runs from 1 to 9, and the ink fills 0 to 10 exactly.
    // Other pens count as width 1, so a thicker line spreads over the bounds.
    const double width = std::max(1, state_.pen.insideFrame ? state_.pen.width : 1);
    return {rect.left + width / 2, rect.top + width / 2, rect.right - rect.left - width,
            rect.bottom - rect.top - width};
}

void QtFbdPainter::Rectangle(const FbdRect& rect) {
    ApplyShapeState();
    painter_.drawRect(OutlineRect(rect));
}

void QtFbdPainter::Ellipse(const FbdRect& rect) {
    ApplyShapeState();
    painter_.drawEllipse(OutlineRect(rect));
}

void QtFbdPainter::FillRect(const FbdRect& rect, int32_t color) {
    // Pen and brush are left alone, but the raster operation still applies to the fill.
    ApplyRasterOp();
    painter_.fillRect(ToQRect(rect), ToQColor(color));
}

void QtFbdPainter::Polyline(std::span<const FbdPoint> points) {
    // An open line has no interior, so the brush is not applied.
    ApplyPen();
    ApplyRasterOp();
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const FbdPoint& point : points)
        polygon.append(QPoint(point.x, point.y));
    painter_.drawPolyline(polygon);
}

void QtFbdPainter::DrawText(std::string_view text, const FbdRect& rect, uint32_t format) {
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // A carriage return left in the string would count as a character in the length DrawZoomedText
    // estimates.
    string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int flags = TextFlags(format);
    ApplyFont();
    ApplyRasterOp();
    if (applied_.textColor != state_.textColor) {
        painter_.setPen(ToQColor(state_.textColor));
        // Qt's pen now holds the text colour, so the next outline must apply its own pen again.
        applied_.pen.reset();
        applied_.textColor = state_.textColor;
    }
    const FbdDrawFont& font = fonts_[state_.font].wanted;
    const QTransform transform = painter_.worldTransform();
    // Only upright text with a positive height under a scaling transform takes the zoomed path;
    // unscaled or rotated views draw directly.
    if (font.escapement == 0 && font.height > 0 && transform.type() == QTransform::TxScale) {
        DrawZoomedText(string, ToQRect(rect), flags, transform);
    } else if (font.escapement == 0) {
        painter_.drawText(ToQRect(rect), flags, string);
    } else {
        // Turned text runs along the rectangle's long side: the rectangle is turned with it about its centre.
        const QRect box = ToQRect(rect);
        painter_.save();
        painter_.translate(QRectF(box).center());
        // Qt turns clockwise for positive angles, the escapement counter-clockwise in tenths: 900
        // becomes −90 degrees.
        painter_.rotate(-font.escapement / 10.0);
        // An odd number of quarter turns swaps width and height: 900 does, 1800 does not.
        const bool upright = (font.escapement / 900) % 2 != 0;
        const QSizeF size = upright ? QSizeF(box.height(), box.width()) : QSizeF(box.size());
        painter_.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), flags, string);
        painter_.restore();
    }
}

void QtFbdPainter::DrawZoomedText(const QString& text, const QRect& rect, int flags, const QTransform& transform) {
    // Glyphs drawn through a scaling transform are filled as outlines, many times slower than glyphs of the
    // device's own size.
    FbdDrawFont wanted = fonts_[state_.font].wanted;
    // The copy in wanted matters, since FontFor may move the table's entries. Height 15 at zoom
    // 0.5 gives 7.5, rounded to 8.
    wanted.height = std::max(1, static_cast<int32_t>(std::lround(wanted.height * transform.m11())));
    const Font& zoomed = fonts_[FontFor(wanted)];
    const QRect box = transform.mapRect(QRectF(rect)).toRect();
    if (wanted.height < LegibleTextHeight) {
        // Letters this small are a smudge on any screen: the text is shown as the line of ink it would leave,
        // one per line of text, as long as the letters would be and aligned as they would be.
        const int lineHeight = std::max(1, wanted.height);
        const int length = static_cast<int>(text.size()) * std::max(1, zoomed.averageCharWidth);
        const bool wraps = (flags & Qt::TextWordWrap) != 0;
        int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        // Wrapped text needs its length divided by the box width, rounded up: length 20 in a width
        // of 8 takes 3 lines. The width test also avoids dividing by zero.
        if (wraps && box.width() > 0)
            lines = std::max(lines, (length + box.width() - 1) / box.width());
        // Lines that do not fit the box height are dropped, but at least one stays.
        lines = std::max(1, std::min(lines, box.height() / lineHeight));
        const int width = std::min(length / (wraps ? lines : 1), box.width());
        int x = box.left();
        if ((flags & Qt::AlignHCenter) != 0)
            x += (box.width() - width) / 2;
        else if ((flags & Qt::AlignRight) != 0)
            x += box.width() - width;
        // The box is already in device pixels, so the transform is lifted while drawing and put
        // back afterwards.
        painter_.setWorldTransform(QTransform());
        for (int line = 0; line < lines; ++line)
            painter_.fillRect(
                QRect(x, box.top() + line * lineHeight + lineHeight / 3, width, std::max(1, lineHeight / 3)),
                ToQColor(state_.textColor));
        painter_.setWorldTransform(transform);
        return;
    }
    painter_.setWorldTransform(QTransform());
    painter_.setFont(zoomed.font);
    painter_.drawText(box, flags, text);
    painter_.setWorldTransform(transform);
    // The zoomed font was set behind ApplyFont's back; without this reset, later text in the same
    // style would keep the zoomed size.
    applied_.font.reset();
}

FbdSize QtFbdPainter::MeasureText(std::string_view text) {
    // Measured with the unzoomed font, so the result is in scheme units and does not depend on the
    // current transform.
    const QFontMetrics metrics(fonts_[state_.font].font);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(string), metrics.height()};
}

} // namespace studio
