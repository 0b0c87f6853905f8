/*
 * Keeps a two-section container whose boundary is stored as an absolute y coordinate, so moving
 * the block must shift that coordinate too. Loading clamps it into the block, and dragging it
 * changes the height by the same distance. Resizing only computes a rectangle: it treats the
 * divider as fixed and limits the dragged edge against it.
 */
#include "studio/fbd_model/CFBDElemConditionalOp.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

namespace {

constexpr CFBDElement::Size ConditionalOpMinimum{50, 41};

} // namespace

CFBDElemConditionalOp::CFBDElemConditionalOp(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDNamedBlock(fbdformat::FbdConditionalOpKind, record.RecordId(), ConditionalOpMinimum) {
    BuildFromRecord(style, record);
    // A damaged row may place the divider anywhere; it belongs within the block.
    divider_ = std::clamp(divider_, y_, y_ + height_);
}

CFBDElemConditionalOp::CFBDElemConditionalOp(const fbdformat::FbdRecord& style, const CFBDElemConditionalOp& source)
    : CFBDNamedBlock(source), divider_(source.divider_) {
    BuildAsCopy(style, source);
}

CFBDElemConditionalOp::CFBDElemConditionalOp(NewElement, const fbdformat::FbdRecord& style)
    : CFBDNamedBlock(fbdformat::FbdConditionalOpKind, 0, ConditionalOpMinimum) {
    BuildNew(style);
    divider_ = (y_ + height_) / 2;
}

std::unique_ptr<CFBDElemConditionalOp> CFBDElemConditionalOp::CreateNew(const fbdformat::FbdRecord& style) {
    return std::make_unique<CFBDElemConditionalOp>(NewElement{}, style);
}

void CFBDElemConditionalOp::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitConditionalOp(this);
}

// x is ignored and y is not checked against the block: a point above the block gives 0, one below
// it gives 1.
int32_t CFBDElemConditionalOp::HitSectionDivider(int32_t, int32_t y) const {
    return y >= divider_ ? 1 : 0;
}

FbdRect CFBDElemConditionalOp::GetSectionDividerRect(int32_t section) const {
    switch (section) {
    case 0:
        return {x_, y_, x_ + width_, divider_};
    case 1:
        return {x_, divider_, x_ + width_, y_ + height_};
    default:
        return {};
    }
}

void CFBDElemConditionalOp::MoveTo(int32_t x, int32_t y) {
    // The shift is taken from the old y_, so it has to come before the base call; going from y 10
    // to 30 takes a divider at 50 to 70.
    divider_ += y - y_;
    CFBDNamedBlock::MoveTo(x, y);
}

FbdRect CFBDElemConditionalOp::GetResizedRect(int32_t dx, int32_t dy) const {
    if (grabbedHandle_ == NoHandle)
        return GetRect();
    const bool rightMoves = grabbedHandle_ == TopRight || grabbedHandle_ == BottomRight;
    const Span horizontal = ResizedSpan(x_, width_, dx, rightMoves, minWidth_, maxWidth_);
    int32_t top = y_;
    int32_t bottom = y_ + height_;
    if (grabbedHandle_ == BottomRight || grabbedHandle_ == BottomLeft) {
        // Half the minimum is kept for the lower section: with the divider at 100 and a minimum of
        // 41, integer division gives 20, so the bottom stops at 120.
        bottom = std::max(bottom + dy, divider_ + minHeight_ / 2);
        // A maximum of 0 or less means no upper limit.
        if (maxHeight_ > 0)
            bottom = std::min(bottom, divider_ + maxHeight_ / 2);
    } else {
        top = std::min(top + dy, divider_ - minHeight_ / 2);
        if (maxHeight_ > 0)
            top = std::max(top, divider_ - maxHeight_ / 2);
    }
    return {horizontal.start, top, horizontal.end, bottom};
}

void CFBDElemConditionalOp::Relayout() {
    CFBDElement::Relayout();
    PinInputNearTop();
}

bool CFBDElemConditionalOp::HitDivider(int32_t x, int32_t y) const {
    return FbdRect{x_ - 3, divider_ - 3, x_ + width_ + 3, divider_ + 3}.Contains(x, y);
}

void CFBDElemConditionalOp::MoveDivider(int32_t, int32_t dy) {
    // Both fields change by the limited distance, so the lower section keeps its height and the
    // upper one grows or shrinks.
    const int32_t moved = GetDividerMove(dy);
    height_ += moved;
    divider_ += moved;
}

int32_t CFBDElemConditionalOp::GetDividerMove(int32_t dy) const {
    // With the top at 10, a base minimum of 41 and the divider at 50, a dy of -30 is held at 30
    // and gives -20; downward there is no limit here.
    return std::max(divider_ + dy, y_ + baseMinHeight_ / 2) - divider_;
}

void CFBDElemConditionalOp::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDNamedBlock::ReadFields(record);
    divider_ = ToSchemeUnits(record.GetFloat(FbdField::FBDSeparatorPos));
}

void CFBDElemConditionalOp::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDNamedBlock::WriteFields(record);
    record.SetFloat(FbdField::FBDSeparatorPos, static_cast<float>(divider_));
}

void CFBDElemConditionalOp::CreateContacts() {
    AppendLogicalInput();
}

} // namespace studio
