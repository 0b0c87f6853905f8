#pragma once
// The diagram painters' surface over a QPainter, so that one painting serves a widget, an image, a picture and a
// printer. The zoom is the QPainter's transform; everything drawn here is in scheme units.

#include "studio/fbd_paint/FbdPainter.h"

#include <QFont>
#include <QPainter>
#include <optional>
#include <utility>
#include <vector>

namespace studio {

class QtFbdPainter final : public FbdPainter {
public:
    // Draws into a painter that is active; the painter's own state is left as this painter last drew with it.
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
    // A font asked for, made once: building one measures it.
    struct Font {
        FbdDrawFont wanted;
        QFont font;
        int averageCharWidth = 0;
    };
    struct State {
        FbdDrawPen pen;
        FbdDrawBrush brush;
        // Into fonts_.
        size_t font = 0;
        int32_t textColor = 0;
        FbdRasterOp op = FbdRasterOp::CopyPen;
    };

    // What a shape is drawn with, given to the device only when it is drawn and only when it changed.
    void ApplyShapeState();
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void ApplyRasterOp();
    // Where a shape's outline runs so that the pen stays within the rectangle, right and bottom edges excluded.
    QRectF OutlineRect(const FbdRect& rect) const;
    size_t FontFor(const FbdDrawFont& wanted);
    // Text through a zoom: set in the font of the zoomed size on the device, as a mapping mode does.
    void DrawZoomedText(const QString& text, const QRect& rect, int flags, const QTransform& transform);

    QPainter& painter_;
    State state_;
    std::vector<State> saved_;
    std::vector<Font> fonts_;
    // What the device was last given, so that a save and restore around a small change costs nothing when the
    // rest stays as it was.
    struct Applied {
        std::optional<FbdDrawPen> pen;
        int penWidth = 0;
        std::optional<FbdDrawBrush> brush;
        std::optional<size_t> font;
        std::optional<FbdRasterOp> op;
        // The pen is the text's, of this colour.
        std::optional<int32_t> textColor;
    };
    Applied applied_;
};

} // namespace studio
