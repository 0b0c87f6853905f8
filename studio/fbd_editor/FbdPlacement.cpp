/*
 * Answers the geometric and nesting questions that decide whether an element may lie somewhere.
 * The rectangle helpers are plain arithmetic, while the nesting ones climb from an element to its
 * owner by kind and id through the scheme until the owner kind is 0. Nothing here changes the
 * scheme or keeps state, so results hold only until an owner changes.
 */
#include "studio/fbd_editor/FbdPlacement.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <algorithm>

namespace studio::FbdPlacement {

namespace {

// The pattern of a constant that names a data array's entry.
constexpr std::int32_t DataArrayConstantPattern = 4;

} // namespace

// The margin lines themselves are allowed: x may run from 10 to 5990 and y from 10 to 11990, so a
// right edge at 5991 fails.
bool IsInDrawingArea(const FbdRect& rect) {
    return rect.left >= Margin && rect.top >= Margin && rect.right <= AreaWidth - Margin &&
           rect.bottom <= AreaHeight - Margin;
}

bool IsInDrawingArea(FbdPoint point) {
    return point.x >= Margin && point.x <= AreaWidth - Margin && point.y >= Margin && point.y <= AreaHeight - Margin;
}

FbdRect Shifted(const FbdRect& rect, FbdPoint offset) {
    return {rect.left + offset.x, rect.top + offset.y, rect.right + offset.x, rect.bottom + offset.y};
}

FbdRect Union(const FbdRect& a, const FbdRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Encloses(const FbdRect& outer, const FbdRect& inner) {
    return outer.Contains(inner.left, inner.top) && outer.Contains(inner.right, inner.bottom);
}

FbdOwner OwnerOf(const CFBDElement& element) {
    return {element.GetOwnerKind(), element.GetOwnerId(), element.GetOwnerSection()};
}

bool IsContainer(const CFBDElement& element) {
    return IsContainerKind(element.GetKind());
}

bool IsIfOrOrder(const CFBDElement& element) {
    return element.GetKind() == fbdformat::FbdConditionalOpKind || element.GetKind() == fbdformat::FbdBlockOrderKind;
}

bool IsBoundToDataArray(const CFBDElement& element) {
    switch (element.GetKind()) {
    case fbdformat::FbdDataArrayKind:
    case fbdformat::FbdVariableDAKind:
    case fbdformat::FbdBreakKind:
        return true;
    case fbdformat::FbdConstantKind:
        // The cast relies on the kind tested by this case; other constants are free to lie
        // anywhere.
        return static_cast<const CFBDElemConstant&>(element).GetParameters().pattern == DataArrayConstantPattern;
    default:
        return false;
    }
}

bool AcceptsBoundElement(const CFbdSchemeBuilder& scheme, const CFBDElement& container) {
    return container.GetKind() == fbdformat::FbdSequenceOpKind ||
           (IsIfOrOrder(container) && FindEnclosingSequenceOp(scheme, container) != nullptr);
}

// The climb begins at the element's owner, so a loop block is never its own answer;
// AcceptsBoundElement therefore tests the container's kind first. An owner that cannot be found
// ends the search with null.
CFBDElemSequenceOp* FindEnclosingSequenceOp(const CFbdSchemeBuilder& scheme, const CFBDElement& element) {
    for (const CFBDElement* member = &element; member->GetOwnerKind() != 0;) {
        CFBDElement* owner = scheme.FindElement(member->GetOwnerKind(), member->GetOwnerId());
        if (owner == nullptr)
            return nullptr;
        if (owner->GetKind() == fbdformat::FbdSequenceOpKind)
            return static_cast<CFBDElemSequenceOp*>(owner);
        member = owner;
    }
    return nullptr;
}

std::int32_t ElementLevel(const CFbdSchemeBuilder& scheme, std::int32_t kind, std::int32_t id) {
    std::int32_t level = 1;
    for (const CFBDElement* element = scheme.FindElement(kind, id); element != nullptr && element->GetOwnerKind() != 0;
         element = scheme.FindElement(element->GetOwnerKind(), element->GetOwnerId())) {
        ++level;
    }
    return level;
}

// For an element in an IF block that lies in a top-level loop, ElementLevel gives 2 for the IF
// block, so the element gets 3. The element's stored level is not read, which allows this to be
// used for setting it.
std::int32_t LevelOf(const CFbdSchemeBuilder& scheme, const CFBDElement& element) {
    return element.GetOwnerKind() == 0 ? 1 : ElementLevel(scheme, element.GetOwnerKind(), element.GetOwnerId()) + 1;
}

} // namespace studio::FbdPlacement
