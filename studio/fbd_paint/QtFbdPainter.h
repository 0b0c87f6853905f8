#pragma once
// The diagram painters' surface over a QPainter, so that one painting serves a widget, an image, a picture and a
// printer. The zoom is the QPainter's transform; everything drawn here is in scheme units.

#include "studio/fbd_paint/FbdPainter.h"

#include <QFont>
#include <QPainter>
#include <utility>
#include <vector>

namespace studio {

class QtFbdPainter final : public FbdPainter {
public:
    // Draws into a painter that is active; the painter's own state is left as this painter last set it.
    explicit QtFbdPainter(QPainter& painter);

    void Save() override;
    void Restore() override;
    void SetPen(const FbdDrawPen& pen) override;
    void SetBrush(const FbdDrawBrush& brush) override;
    void SetFont(const FbdDrawFont& font) override;
    void SetTextColor(int32_t color) override;
    FbdRasterOp SetRasterOp(FbdRasterOp op) override;

    void Rectangle(const FbdRect& rect) override;
    void Ellipse(const FbdRect& rect) override;
    void FillRect(const FbdRect& rect, int32_t color) override;
    void Polyline(std::span<const FbdPoint> points) override;
    void DrawText(std::string_view text, const FbdRect& rect, uint32_t format) override;
    FbdSize MeasureText(std::string_view text) override;

    static QColor ToQColor(int32_t color);

private:
    struct State {
        FbdDrawPen pen;
        FbdDrawBrush brush;
        FbdDrawFont font;
        int32_t textColor = 0;
        FbdRasterOp op = FbdRasterOp::CopyPen;
    };

    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void ApplyRasterOp();
    // Where a shape's outline runs so that the pen stays within the rectangle, right and bottom edges excluded.
    QRectF OutlineRect(const FbdRect& rect) const;
    const QFont& FontFor(const FbdDrawFont& wanted);

    QPainter& painter_;
    State state_;
    std::vector<State> saved_;
    // A paint pass makes the same few fonts over and over; building one measures it.
    std::vector<std::pair<FbdDrawFont, QFont>> fonts_;
};

} // namespace studio
