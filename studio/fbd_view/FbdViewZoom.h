#pragma once
// The zoom steps of the diagram view and the conversions between scheme units and screen pixels. Integer
// arithmetic that truncates, so that a point converted there and back may move by a pixel but never drifts.

#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_paint/FbdPainter.h"

#include <array>
#include <cstdint>

namespace studio {

class FbdViewZoom {
public:
    static constexpr std::array<int32_t, 7> Percents{25, 50, 75, 100, 125, 150, 200};
    static constexpr int32_t DefaultIndex = 3;
    static constexpr int32_t LastIndex = static_cast<int32_t>(Percents.size()) - 1;

    // An index outside the table reads as its nearest end.
    static int32_t PercentOf(int32_t index);
    static bool IsValidIndex(int32_t index) { return index >= 0 && index <= LastIndex; }

    int32_t GetIndex() const { return index_; }
    int32_t GetPercent() const { return PercentOf(index_); }
    // False, with the zoom unchanged, for an index outside the table.
    bool SetIndex(int32_t index);

    int32_t ToDevice(int32_t value) const { return value * GetPercent() / 100; }
    int32_t ToLogical(int32_t value) const { return value * 100 / GetPercent(); }
    FbdPoint ToDevice(FbdPoint point) const { return {ToDevice(point.x), ToDevice(point.y)}; }
    FbdPoint ToLogical(FbdPoint point) const { return {ToLogical(point.x), ToLogical(point.y)}; }
    FbdSize ToDevice(FbdSize size) const { return {ToDevice(size.width), ToDevice(size.height)}; }
    FbdSize ToLogical(FbdSize size) const { return {ToLogical(size.width), ToLogical(size.height)}; }

private:
    int32_t index_ = DefaultIndex;
};

} // namespace studio
