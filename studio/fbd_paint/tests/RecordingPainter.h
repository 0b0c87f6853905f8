#pragma once
// A painter that writes down what it is asked to draw, one line per call, so a test can hold a painting to the
// list of calls it must make. Text is measured as 6 units a character and the font's height.

#include "studio/fbd_paint/FbdPainter.h"

#include <string>
#include <vector>

namespace studio::testing {

std::string ColorText(int32_t color);
std::string RectText(const FbdRect& rect);
// The calls that begin with the prefix, in order.
std::vector<std::string> Only(const std::vector<std::string>& calls, std::string_view prefix);

class RecordingPainter final : public FbdPainter {
public:
    std::vector<std::string> calls;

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

    // Calls to Save not yet matched by Restore.
    int Depth() const { return depth_; }

private:
    int32_t fontHeight_ = 0;
    int depth_ = 0;
    FbdRasterOp op_ = FbdRasterOp::CopyPen;
    std::vector<std::pair<int32_t, FbdRasterOp>> saved_;
};

} // namespace studio::testing
