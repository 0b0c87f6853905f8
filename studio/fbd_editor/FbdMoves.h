#pragma once
// Moving the selection of a diagram, a line segment and the divider of an IF block: the checks the view also
// draws its contours by, then the move as one undo step. Each move answers 1 when done and 0 when refused, the
// scheme then unchanged; none repaints.

#include "studio/fbd_editor/FbdPlacement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace studio {

class CFBDElemConditionalOp;
class CFBDElement;
class CFbdSchemeBuilder;
class FbdDocumentHost;
class FbdEditSteps;
class FbdHitTests;
class FbdSelection;

class FbdMoves {
public:
    FbdMoves(const std::unique_ptr<CFbdSchemeBuilder>& scheme, FbdSelection& selection, const FbdHitTests& hits,
             FbdEditSteps& steps, const FbdDocumentHost& host)
        : scheme_(scheme), selection_(selection), hits_(hits), steps_(steps), host_(host) {}

    // owner receives the container the moved elements would join.
    int CanMoveSelection(FbdPoint drop, FbdPoint offset, FbdOwner& owner) const;
    // Snapping to the grid as the project says.
    int MoveSelection(FbdPoint drop, FbdPoint offset);
    // The same, snapping to the grid only with snap set whatever the project says.
    int MoveSelection(FbdPoint drop, FbdPoint offset, bool snap);
    // Right after an insertion the new selection moves by one unit, which puts it on the grid when the project
    // snaps; the move is a part of the insertion's undo step.
    int SettleInsertion(FbdPoint drop);
    // The offset the selection moves by: with snap set, its top-left element lands on the grid.
    FbdPoint SnapOffset(FbdPoint offset, bool snap) const;
    int MoveConnectionSegment(FbdPoint offset);
    // The divider of the selected IF block, the lower section's contents moving with it; only dy counts.
    int CanMoveSectionDivider(FbdPoint offset) const;
    int MoveSectionDivider(FbdPoint offset);
    // Every element keeps its container.
    int ShiftSelection(FbdPoint offset, bool verticalOnly);

private:
    // Each selected element that needs a loop block has the one around it selected as well.
    bool BoundElementsKeepTheirLoops() const;
    // Moves the selection and writes its rows, closing no undo step.
    int MoveSelectionRows(FbdPoint drop, FbdPoint offset, bool snap);
    bool CanShift(const std::vector<CFBDElement*>& moving, FbdPoint offset, const CFBDElemConditionalOp* divided,
                  std::int32_t dividerMove) const;
    void ApplyShift(FbdPoint offset);
    // The selected lines follow their moved ends, or go when the ends now lie in different containers.
    void MoveSelectedLines(FbdPoint offset);
    CFBDElemConditionalOp* SelectedConditionalOp() const;
    std::vector<CFBDElement*> LowerSectionContents(const CFBDElemConditionalOp& block) const;

    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
    FbdSelection& selection_;
    const FbdHitTests& hits_;
    FbdEditSteps& steps_;
    const FbdDocumentHost& host_;
};

} // namespace studio
