#pragma once
// A jump marker of a printed line that crosses pages: an arrow-shaped outline at the page border where the line
// leaves its source page or enters its destination page, labelled with the page of the line's other end and the
// number of the pair. The line keeps the marker's state; this class makes, shapes and draws it.

#include "studio/fbd_model/FbdPageCrossing.h"
#include "studio/fbd_paint/FbdPainter.h"
#include "studio/shell/services/PrintSettings.h"

#include <optional>
#include <vector>

namespace studio {

class CFBDConnection;

class CFBDElemGotoMarker {
public:
    static constexpr int32_t Width = 40;
    static constexpr int32_t Height = 40;

    struct Outline {
        // The anchor moved to the outline's first point.
        FbdPoint anchor;
        // Six points, the first repeated last; none for a marker without a side.
        std::vector<FbdPoint> points;
    };

    // A marker of the type on the page given, at the line's leave or enter point and side. Without print settings
    // the label is the pair number alone.
    CFBDElemGotoMarker(const FbdRect& page, const CFBDConnection& connection, int32_t type, int32_t pairNumber,
                       const PrintSettings* settings);
    explicit CFBDElemGotoMarker(FbdPageMarker marker) : marker_(std::move(marker)) {}

    const FbdPageMarker& GetMarker() const { return marker_; }
    Outline BuildOutline() const;
    // Where the printed line ends at the marker: the middle of its flat side; none without a side.
    std::optional<FbdPoint> GetAttachmentPoint() const;
    // Nothing while markers are not placed; the outline only while marker borders are printed.
    void Draw(FbdPainter& painter, const PrintSettings& settings) const;

private:
    FbdPageMarker marker_;
};

} // namespace studio
