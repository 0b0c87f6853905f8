#pragma once

#include "studio/shell/DocumentKind.h"

namespace studio {

// What the main frame's zoom box needs of the view in the active program window: the kind of file it shows
// (a diagram program, whose views zoom; its dictionaries and text programs do not) and the zoom itself.

class ZoomableView {
public:
    // The index of 100 per cent.
    static constexpr int DefaultZoom = 3;

    virtual ~ZoomableView() = default;
    virtual int GetFileKind() const = 0;
    // Indexes 0 to 6 stand for 25, 50, 75, 100, 125, 150 and 200 per cent; one outside the list leaves the
    // zoom as it is.
    virtual bool SetZoomIndex(int index) = 0;
    // The box shows it when the view's window becomes the active one.
    virtual int GetZoomIndex() const = 0;
};

} // namespace studio
