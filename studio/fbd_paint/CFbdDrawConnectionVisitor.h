#pragma once
// Paints the lines of a scheme: the route in the line's pen, the inversion circles at inverted ends, the
// selection outline of a selected line and the dots where lines branch. The print painter overrides
// PaintConnection.

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_paint/FbdPainter.h"

#include <functional>
#include <vector>

namespace studio {

class CFbdDrawConnectionVisitor : public CFBDSchemeVisitorDefault {
public:
    void SetDC(FbdPainter& painter) { painter_ = &painter; }

    void VisitConnection(CFBDConnection* connection) override;
    virtual void PaintConnection(CFBDConnection& connection);

protected:
    FbdPainter& Painter() const { return *painter_; }
    // The pen the line is drawn in: commented, closing a loop, or its own.
    static FbdDrawPen LinePen(const CFBDConnection& connection);
    static std::vector<FbdPoint> RoutePoints(const CFBDConnection& connection);
    // A line with a route in its pen: the route as drawRoute draws it, the inversion circles, the selection
    // outline when asked and the line is selected, and the branch dots.
    void PaintLine(const CFBDConnection& connection, const std::function<void()>& drawRoute, bool withSelection);

private:
    void DrawInversionCircles(const CFBDConnection& connection);
    void DrawBranchPoints(const CFBDConnection& connection);
    void DrawSelectionOutline(const CFBDConnection& connection);

    FbdPainter* painter_ = nullptr;
};

} // namespace studio
