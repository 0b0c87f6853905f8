/*
 * Checks and applies moves of the selected elements and lines, of one line segment and of the
 * divider inside an IF block. An element move is first tried against the scheme without changing
 * it; only then does a visitor carry the elements over, with lines, rows and branch points brought
 * up to date around it. The shared state is the selection: the applying steps work on whatever it
 * holds, so the divider move refills it with the elements it has to shift. The public methods
 * close the undo step last, which lets a move after an insertion join the insertion's step
 * instead.
 */
#include "studio/fbd_editor/FbdMoves.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdDocumentScheme.h"
#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/FbdHitTests.h"
#include "studio/fbd_editor/FbdSelection.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDMoveElementVisitor.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <set>

namespace studio {

using FbdPlacement::Encloses;
using FbdPlacement::IsIfOrOrder;
using namespace fbdformat;
using FbdPlacement::IsBoundToDataArray;
using FbdPlacement::IsInDrawingArea;
using FbdPlacement::OwnerOf;
using FbdPlacement::Shifted;

namespace {

// The grid step's correction of one coordinate of the move: the reference edge lands on the nearest line.
std::int32_t Snapped(std::int32_t edge, std::int32_t delta, std::int32_t step) {
    if (step <= 0)
        return delta;
    // With a step of 10, an edge at 103 and a delta of 4, the rest is 7, so the delta becomes 4 +
    // 10 - 7 = 7 and the edge lands on 110. With a delta of 1 the rest is 4 and the delta becomes
    // -3, landing on 100. A rest of exactly half the step, here 5, goes up.
    const std::int32_t rest = (edge + delta) % step;
    return rest < step / 2 ? delta - rest : delta + step - rest;
}

} // namespace

bool FbdMoves::BoundElementsKeepTheirLoops() const {
    for (const auto& [element, shown] : selection_.GetElements()) {
        if (!IsBoundToDataArray(*element))
            continue;
        const CFBDElemSequenceOp* loop = FbdPlacement::FindEnclosingSequenceOp(*scheme_, *element);
        // A bound element with no loop around it passes, since there is no loop to leave behind.
        // Only the innermost loop is asked; whether an outer one moves does not matter.
        if (loop != nullptr && !loop->IsMoving())
            return false;
    }
    return true;
}

// Tries the move without touching the scheme. The offset is taken as given, so a caller that snaps
// must pass the snapped one. The drop point alone picks the target container, while the offset
// decides where each rectangle ends up. The owner is written only on success; on a refusal it
// keeps what the caller put in.
int FbdMoves::CanMoveSelection(FbdPoint drop, FbdPoint offset, FbdOwner& owner) const {
    if (!scheme_ || selection_.GetElements().empty())
        return 0;
    FbdElementRef container;
    const bool inContainer = hits_.FindContainerAt(drop.x, drop.y, container, false) != 0;
    const FbdOwner target = inContainer ? FbdOwner{container.kind, container.id, container.section} : FbdOwner{};
    bool loopsChecked = false;
    for (const auto& [element, shown] : selection_.GetElements()) {
        const FbdRect moved = Shifted(element->GetRect(), offset);
        const bool ownerMoves = selection_.IsElementMoving(element->GetOwnerKind(), element->GetOwnerId());
        if (inContainer) {
            if (moved.left < 0 || moved.top < 0 || !Encloses(container.sectionRect, moved))
                return 0;
            // An element whose own container is moving stays in that container, so the target need
            // not suit it. Otherwise a data array must land directly in a loop block, while the
            // other bound kinds may also land in an IF or order block that has a loop around it.
            if (IsBoundToDataArray(*element) && !ownerMoves &&
                !(element->GetKind() == FbdDataArrayKind
                      ? container.element->GetKind() == FbdSequenceOpKind
                      : FbdPlacement::AcceptsBoundElement(*scheme_, *container.element))) {
                return 0;
            }
        } else if (IsBoundToDataArray(*element) && !ownerMoves) {
            return 0;
        }
        // Outside any loop, what needs a loop must take its loop along.
        const bool leavesLoops =
            inContainer ? IsIfOrOrder(*container.element) &&
                              FbdPlacement::FindEnclosingSequenceOp(*scheme_, *container.element) == nullptr
                        : IsIfOrOrder(*element);
        // The test above looks only at an element's direct owner. A break inside an IF block
        // passes it when the IF moves, even if the loop around both stays, so the whole selection
        // is searched here. The answer is the same for each element, hence one search per call.
        if (leavesLoops && !loopsChecked) {
            if (!BoundElementsKeepTheirLoops())
                return 0;
            loopsChecked = true;
        }
        if (!IsInDrawingArea(moved))
            return 0;
    }
    std::vector<FbdRect> rects;
    // The box starts from a real element's rectangle so that the union covers nothing but the
    // moved elements.
    FbdRect bounds = Shifted(selection_.GetElements().begin()->first->GetRect(), offset);
    for (const auto& [element, shown] : selection_.GetElements()) {
        const FbdRect moved = Shifted(element->GetRect(), offset);
        rects.push_back(moved);
        bounds = FbdPlacement::Union(bounds, moved);
    }
    if (!hits_.IsAreaFree(rects, bounds, target, false))
        return 0;
    // Bends of a selected line can reach beyond the elements it joins, so its route points are
    // held to the drawing area separately.
    for (const auto& [line, shown] : selection_.GetConnections()) {
        for (const CFBDConnection::RoutePoint& point : line->GetPoints()) {
            if (!IsInDrawingArea(FbdPoint{point.x + offset.x, point.y + offset.y}))
                return 0;
        }
    }
    owner = target;
    return 1;
}

// Has to run after the elements have been moved, because it compares the owners the two ends have
// by then.
void FbdMoves::MoveSelectedLines(FbdPoint offset) {
    // The loop below drops lines from the selection, so it walks a copy of the pointers instead of
    // the container being changed.
    std::vector<CFBDConnection*> lines;
    for (const auto& [line, shown] : selection_.GetConnections())
        lines.push_back(line);
    for (CFBDConnection* line : lines) {
        const CFBDElement* source = line->GetSource();
        const CFBDElement* destination = line->GetDestination();
        // Owners are equal only when kind, id and section all match: a line whose ends lie in the
        // two sections of one IF block is removed.
        if (source != nullptr && destination != nullptr && OwnerOf(*source) == OwnerOf(*destination)) {
            line->FollowElements(offset.x, offset.y);
            scheme_->UpdateElement(FbdConnectionKind, line->GetId(), FbdScheme::RowAndRoute);
        } else {
            // The builder detaches the line from its elements as it removes it.
            selection_.Forget(line);
            scheme_->RemoveElement(FbdConnectionKind, line->GetId());
        }
    }
}

int FbdMoves::MoveSelection(FbdPoint drop, FbdPoint offset) {
    return MoveSelection(drop, offset, host_.GetAttachToGrid());
}

// The leftmost element is the reference, and the upper one wins only among equal x: of elements at
// (40, 90) and (50, 20) the first is taken. Both corrections come from this one element and apply
// to the whole selection, so the distances inside it stay as they were.
FbdPoint FbdMoves::SnapOffset(FbdPoint offset, bool snap) const {
    if (!snap || selection_.GetElements().empty())
        return offset;
    const CFBDElement* reference = nullptr;
    for (const auto& [element, shown] : selection_.GetElements()) {
        if (reference == nullptr || element->GetX() < reference->GetX() ||
            (element->GetX() == reference->GetX() && element->GetY() < reference->GetY())) {
            reference = element;
        }
    }
    return {Snapped(reference->GetX(), offset.x, host_.GetHorisontalGridStep()),
            Snapped(reference->GetY(), offset.y, host_.GetVerticalGridStep())};
}

// A zero offset counts as done before anything is checked, and so leaves no undo step.
int FbdMoves::MoveSelection(FbdPoint drop, FbdPoint offset, bool snap) {
    if (offset == FbdPoint{})
        return 1;
    if (MoveSelectionRows(drop, offset, snap) == 0)
        return 0;
    steps_.CommitEdit(FbdEditTexts::MoveElements);
    return 1;
}

// With a grid step of 10, an element inserted at (103, 47) is tried at (104, 48); the rests 4 and
// 8 turn the offset (1, 1) into (-3, 3), and it settles at (100, 50). JoinEdit takes the place of
// CommitEdit, so one undo takes back both the insertion and this move.
int FbdMoves::SettleInsertion(FbdPoint drop) {
    if (MoveSelectionRows(drop, {1, 1}, host_.GetAttachToGrid()) == 0)
        return 0;
    steps_.JoinEdit();
    return 1;
}

int FbdMoves::MoveSelectionRows(FbdPoint drop, FbdPoint offset, bool snap) {
    if (!scheme_ || selection_.GetElements().empty())
        return 0;
    // Snapping comes before the check, so that the position checked is the one the elements will
    // take.
    offset = SnapOffset(offset, snap);
    FbdOwner owner;
    if (CanMoveSelection(drop, offset, owner) == 0)
        return 0;
    FbdDocumentScheme scheme(*scheme_, selection_);
    CFBDMoveElementVisitor visitor;
    visitor.SetDocument(&scheme);
    visitor.SetOffset(offset);
    visitor.SetOwnerKind(owner.kind);
    visitor.SetOwnerId(owner.id);
    visitor.SetOwnerSection(owner.section);
    for (const auto& [element, shown] : selection_.GetElements())
        element->Accept(visitor);
    MoveSelectedLines(offset);
    // Levels are set in a second pass, once the visitor has been through the whole selection.
    // LevelOf climbs the owner chain, so a member of a moved block gets its right level only when
    // the block already has its new owner.
    for (const auto& [element, shown] : selection_.GetElements()) {
        element->SetLevel(FbdPlacement::LevelOf(*scheme_, *element));
        scheme_->UpdateElement(element->GetKind(), element->GetId(), FbdScheme::RowOnly);
    }
    steps_.UpdateBranchPoints();
    return 1;
}

// A zero offset is answered as done before the scheme is looked at, and adds no undo step.
int FbdMoves::MoveConnectionSegment(FbdPoint offset) {
    if (offset == FbdPoint{})
        return 1;
    if (!scheme_)
        return 0;
    if (selection_.GetConnections().size() == 1) {
        CFBDConnection* line = selection_.GetConnections().begin()->first;
        line->MoveSegment(offset.x, offset.y);
        scheme_->UpdateElement(FbdConnectionKind, line->GetId(), FbdScheme::RowAndRoute);
    }
    steps_.UpdateBranchPoints();
    steps_.CommitEdit(FbdEditTexts::MoveLineSegment);
    return 1;
}

// Tries a shift in which each element keeps its container. An element must stay in the drawing
// area, clear of the unmoved elements with the same owner and section, and inside its section
// unless the owner moves too. A non-null divided block has its sections measured as if its divider
// had already moved by dividerMove.
bool FbdMoves::CanShift(const std::vector<CFBDElement*>& moving, FbdPoint offset, const CFBDElemConditionalOp* divided,
                        std::int32_t dividerMove) const {
    const std::set<const CFBDElement*> inMove(moving.begin(), moving.end());
    for (const CFBDElement* element : moving) {
        const FbdRect moved = Shifted(element->GetRect(), offset);
        if (!IsInDrawingArea(moved))
            return false;
        for (const auto& [key, other] : scheme_->GetElementMap()) {
            if (!inMove.contains(other.get()) && OwnerOf(*other) == OwnerOf(*element) && other->IntersectsRect(moved))
                return false;
        }
        const CFBDElement* owner = element->GetOwnerKind() != 0
                                       ? scheme_->FindElement(element->GetOwnerKind(), element->GetOwnerId())
                                       : nullptr;
        // A top-level element has no section to stay in, and one whose container moves by the same
        // offset keeps its place inside it.
        if (owner == nullptr || inMove.contains(owner))
            continue;
        FbdRect section = owner->GetSectionDividerRect(element->GetOwnerSection());
        // For a divider move of 20, an upper section ending at 200 is taken to end at 220, and a
        // lower one from 200 to 300 becomes 220 to 320. A null divided matches nothing here, as
        // null owners were passed over above.
        if (owner == divided) {
            // The sections as they will be once the divider has moved.
            if (element->GetOwnerSection() == 0)
                section.bottom += dividerMove;
            else
                section = Shifted(section, {0, dividerMove});
        }
        if (!Encloses(section, moved))
            return false;
    }
    return true;
}

// Moves what the selection holds at the call, without checks and without closing the undo step;
// CanShift must have agreed beforehand. Levels are left alone, because no element changes its
// container.
void FbdMoves::ApplyShift(FbdPoint offset) {
    FbdDocumentScheme scheme(*scheme_, selection_);
    CFBDMoveElementVisitor visitor;
    visitor.SetDocument(&scheme);
    visitor.SetOffset(offset);
    for (const auto& [element, shown] : selection_.GetElements()) {
        // Every element keeps its container.
        visitor.SetOwnerKind(element->GetOwnerKind());
        visitor.SetOwnerId(element->GetOwnerId());
        visitor.SetOwnerSection(element->GetOwnerSection());
        element->Accept(visitor);
        scheme_->UpdateElement(element->GetKind(), element->GetId(), FbdScheme::RowOnly);
    }
    MoveSelectedLines(offset);
    steps_.UpdateBranchPoints();
}

int FbdMoves::ShiftSelection(FbdPoint offset, bool verticalOnly) {
    if (!scheme_)
        return 0;
    if (verticalOnly)
        offset.x = 0;
    std::vector<CFBDElement*> moving;
    for (const auto& [element, shown] : selection_.GetElements())
        moving.push_back(element);
    if (!CanShift(moving, offset, nullptr, 0))
        return 0;
    ApplyShift(offset);
    steps_.CommitEdit(FbdEditTexts::MoveElements);
    return 1;
}

// Selecting a block also selects the blocks nested in it, so several IF blocks may be found. The
// lowest level is the outermost one, and that is the block meant.
CFBDElemConditionalOp* FbdMoves::SelectedConditionalOp() const {
    CFBDElement* found = nullptr;
    for (const auto& [element, shown] : selection_.GetElements()) {
        if (element->GetKind() == FbdConditionalOpKind && (found == nullptr || element->GetLevel() < found->GetLevel()))
            found = element;
    }
    return static_cast<CFBDElemConditionalOp*>(found);
}

// Membership goes by position and not by owner, so elements nested deeper inside the lower section
// are listed too. The result depends on where the divider stands at the call.
std::vector<CFBDElement*> FbdMoves::LowerSectionContents(const CFBDElemConditionalOp& block) const {
    std::vector<CFBDElement*> contents;
    const FbdRect lower = block.GetSectionDividerRect(1);
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        if (element.get() != &block && element->IsInRect(lower))
            contents.push_back(element.get());
    }
    return contents;
}

int FbdMoves::CanMoveSectionDivider(FbdPoint offset) const {
    const CFBDElemConditionalOp* block = scheme_ ? SelectedConditionalOp() : nullptr;
    if (block == nullptr)
        return 0;
    const std::int32_t dy = block->GetDividerMove(offset.y);
    const FbdRect own = block->GetRect();
    // A block at the top level is limited by the diagram's far edges. Its own left and top serve
    // as the near ones, since the block grows only downwards.
    FbdRect limit{own.left, own.top, FbdPlacement::AreaWidth, FbdPlacement::AreaHeight};
    if (const CFBDElement* owner = scheme_->FindElement(block->GetOwnerKind(), block->GetOwnerId())) {
        limit = owner->GetKind() == FbdConditionalOpKind ? owner->GetSectionDividerRect(block->GetOwnerSection())
                                                         : owner->GetRect();
    }
    // The whole block grows or shrinks with its divider: with a bottom of 300 and a dy of 20 it
    // ends at 320. Reaching the limit's bottom edge is already a refusal.
    const FbdRect grown{own.left, own.top, own.right, own.bottom + dy};
    const std::int32_t divider = block->GetDividerY() + dy;
    if (grown.bottom >= limit.bottom || !IsInDrawingArea(grown))
        return 0;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        if (element.get() == block || !element->IntersectsRect(limit) || element->GetLevel() > block->GetLevel() + 1)
            continue;
        // A neighbour at the block's own level must not be touched by the grown block.
        if (element->GetLevel() == block->GetLevel() && element->IntersectsRect(grown))
            return 0;
        const bool upper = element->GetLevel() == block->GetLevel() + 1 && element->GetOwnerSection() == 0 &&
                           element->GetOwnerId() == block->GetId();
        // An upper element at y 50 with height 40 ends at 90. A divider brought from 100 to 91
        // still clears it, while one at 90 is refused.
        if (upper && element->GetY() + element->GetHeight() >= divider)
            return 0;
    }
    // The lower section's contents move with the divider: both moves are made or neither.
    return CanShift(LowerSectionContents(*block), {0, dy}, block, dy) ? 1 : 0;
}

int FbdMoves::MoveSectionDivider(FbdPoint offset) {
    if (CanMoveSectionDivider(offset) == 0)
        return 0;
    CFBDElemConditionalOp* block = SelectedConditionalOp();
    const std::int32_t dy = block->GetDividerMove(offset.y);
    // The list must be taken before the divider moves, because it is read from the lower section's
    // present rectangle.
    const std::vector<CFBDElement*> lower = LowerSectionContents(*block);
    // ApplyShift moves the whole selection. Selecting the block had also brought in its upper
    // section's contents, which would shift too if the selection were not emptied first.
    selection_.Clear();
    for (CFBDElement* element : lower)
        selection_.Select(element, true);
    block->MoveDivider(0, offset.y);
    ApplyShift({0, dy});
    selection_.Clear();
    selection_.Select(block, true);
    // The block was not in the selection that ApplyShift wrote out, so its own row is written
    // here.
    scheme_->UpdateElement(block->GetKind(), block->GetId(), FbdScheme::RowOnly);
    steps_.CommitEdit(FbdEditTexts::MoveSectionDivider);
    return 1;
}

} // namespace studio
