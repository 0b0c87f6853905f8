#pragma once
// Where the diagram view sends the mouse and the keyboard, in scheme units: the editing gestures live behind this
// one object so that the view stays a window that paints and scrolls. This one only selects what a click hits;
// each handler answers whether the view must repaint.

#include "studio/fbd_model/FbdGeometry.h"

#include <Qt>

namespace studio {

class CFBDElement;
class FbdPainter;
class FbdViewHost;

class FbdViewInput {
public:
    // The host must outlive this.
    explicit FbdViewInput(FbdViewHost& host) : host_(host) {}
    virtual ~FbdViewInput() = default;

    virtual bool Press(FbdPoint point, Qt::KeyboardModifiers modifiers);
    virtual bool Release(FbdPoint /*point*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    virtual bool Move(FbdPoint /*point*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    virtual bool DoubleClick(FbdPoint /*point*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    virtual bool Key(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    // The focus left the view, or a key ended the gesture.
    virtual void Cancel() {}
    // A drag is going on: the view scrolls by itself while the mouse is beyond its edges.
    virtual bool IsDragging() const { return false; }
    // Draws the contours of the gesture over the scheme, in scheme units.
    virtual void PaintOverlay(FbdPainter& /*painter*/) {}
    virtual Qt::CursorShape Cursor() const { return Qt::ArrowCursor; }

    // The smallest element under the point: a block's member rather than the block, which has no fill.
    CFBDElement* ElementAt(FbdPoint point) const;

protected:
    FbdViewHost& Host() const { return host_; }

private:
    FbdViewHost& host_;
};

} // namespace studio
