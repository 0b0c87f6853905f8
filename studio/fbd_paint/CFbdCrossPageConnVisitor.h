#pragma once
// Places the jump markers of the lines of a printed scheme: a line whose ends lie on different pages of the page
// grid is cut where it leaves its source page and where it enters its destination page, and a pair of markers
// naming each other's page is drawn there. Pairs are numbered from 1 in the order the lines are visited.

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_paint/FbdPainter.h"
#include "studio/shell/services/PrintSettings.h"

#include <vector>

namespace studio {

class CFbdPageMarginMarker;

class CFbdCrossPageConnVisitor : public CFBDSchemeVisitorDefault {
public:
    CFbdCrossPageConnVisitor(CFbdPageMarginMarker& grid, const PrintSettings& settings);

    void SetDC(FbdPainter& painter) { painter_ = &painter; }
    void VisitConnection(CFBDConnection* connection) override;

    int32_t GetPairCount() const { return pairs_; }

private:
    // 1-based number of the page that holds the point, its right and bottom edges excluded; 0 for none.
    int32_t PageOf(FbdPoint point) const;

    CFbdPageMarginMarker& grid_;
    const PrintSettings& settings_;
    FbdPainter* painter_ = nullptr;
    std::vector<FbdRect> pages_;
    int32_t pairs_ = 0;
};

} // namespace studio
