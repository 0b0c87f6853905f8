#pragma once
// Paints the lines of a scheme: the route in the line's pen, the inversion circles at inverted ends, the
// selection outline of a selected line and the dots where lines branch. The print painter overrides
// PaintConnection.

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_paint/FbdPainter.h"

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
    static FbdPenSpec LinePen(const CFBDConnection& connection);
    static std::vector<FbdPoint> RoutePoints(const CFBDConnection& connection);
    void DrawInversionCircles(const CFBDConnection& connection);
    void DrawBranchPoints(const CFBDConnection& connection);

private:
    void DrawSelectionOutline(const CFBDConnection& connection);

    FbdPainter* painter_ = nullptr;
};

} // namespace studio
