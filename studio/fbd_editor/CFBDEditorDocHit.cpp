// The hit tests by which the view learns what lies under the pointer, and the selection of everything.

#include "studio/fbd_editor/CFBDEditorDoc.h"

namespace studio {

using FbdPlacement::IsContainer;
using FbdPlacement::OwnerOf;

// Finds the first match in the order of the map's keys. Containers are left to FindContainerAt, as
// they would otherwise hide the members inside them. On a miss ref keeps its old content.
int CFBDEditorDoc::HitElement(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const {
    if (!builder_)
        return 0;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        // With includeSelected false, elements in the selection are ignored, so one being dragged
        // doesn't hide what lies beneath it.
        if ((includeSelected || !element->IsMoving()) && !IsContainer(*element) && element->HitTest(x, y)) {
            ref.kind = key.kind;
            ref.id = key.id;
            ref.element = element.get();
            return 1;
        }
    }
    return 0;
}

// The same search over the lines. A hit fills ref.line and leaves ref.element alone, so callers
// tell the two apart by kind.
int CFBDEditorDoc::HitConnection(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const {
    if (!builder_)
        return 0;
    for (const auto& [id, line] : builder_->GetConnectionMap()) {
        if ((includeSelected || !line->IsInSelection()) && line->HitSegment(x, y)) {
            ref.kind = fbdformat::FbdConnectionKind;
            ref.id = id;
            ref.line = line.get();
            return 1;
        }
    }
    return 0;
}

int CFBDEditorDoc::HitResizeHandle(std::int32_t x, std::int32_t y, FbdElementRef& ref) {
    // Cleared up front so that a miss reads as no handle. Only selected elements with a nonzero
    // shown value are asked.
    resizeHandle_ = 0;
    for (const auto& [element, shown] : selectedElements_) {
        if (shown == 0)
            continue;
        if (const std::int32_t handle = element->HitResizeHandle(x, y); handle != CFBDElement::NoHandle) {
            resizeHandle_ = handle;
            ref.kind = element->GetKind();
            ref.id = element->GetId();
            ref.element = element;
            return 1;
        }
    }
    return 0;
}

// Containers are searched too, unlike in HitElement. On a miss contact isn't written, so the
// caller must set it beforehand.
int CFBDEditorDoc::HitContact(std::int32_t x, std::int32_t y, CFBDContact*& contact, bool includeSelected) const {
    if (!builder_)
        return 0;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if (!includeSelected && element->IsMoving())
            continue;
        if (CFBDContact* found = element->HitContact(x, y)) {
            contact = found;
            return 1;
        }
    }
    return 0;
}

// Finds the innermost container under the point and fills ref with what a new member would need:
// its level, section and the section's rectangle.
int CFBDEditorDoc::FindContainerAt(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const {
    if (!builder_)
        return 0;
    CFBDElement* found = nullptr;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if (!IsContainer(*element) || (!includeSelected && element->IsMoving()) || !element->HitTest(x, y))
            continue;
        // Nested containers all contain the point, and the deepest wins. With levels 0 and 1 under
        // the pointer, level 1 is taken and ref.level becomes 2. On equal levels the first one
        // found stays.
        if (found == nullptr || element->GetLevel() > found->GetLevel())
            found = element.get();
    }
    if (found == nullptr)
        return 0;
    ref.kind = found->GetKind();
    ref.id = found->GetId();
    ref.element = found;
    ref.level = found->GetLevel() + 1;
    // The section has to be known first, because the next line asks for its rectangle.
    ref.section = found->HitSectionDivider(x, y);
    ref.sectionRect = found->GetSectionDividerRect(ref.section);
    return 1;
}

// Compares only elements with the same owner; members of other containers don't count. Without a
// builder there are no elements, so the area is free.
bool CFBDEditorDoc::IsAreaFree(const FbdRect& rect, const FbdOwner& owner, bool includeSelected) const {
    if (!builder_)
        return true;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if ((includeSelected || !element->IsMoving()) && OwnerOf(*element) == owner && element->IntersectsRect(rect))
            return false;
    }
    return true;
}

// The bounds must cover all the rectangles, or an element that meets one of them could be filtered
// out. With rectangles spanning 0 to 10 and 90 to 100, an element at 40 to 50 meets the bounds but
// neither rectangle, so the area is free.
bool CFBDEditorDoc::IsAreaFree(const std::vector<FbdRect>& rects, const FbdRect& bounds, const FbdOwner& owner,
                               bool includeSelected) const {
    if (!builder_)
        return true;
    // Only the elements near the rectangles are worth comparing with each of them.
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if ((!includeSelected && element->IsMoving()) || !element->IntersectsRect(bounds) || OwnerOf(*element) != owner)
            continue;
        for (const FbdRect& rect : rects) {
            if (element->IntersectsRect(rect))
                return false;
        }
    }
    return true;
}

// Kind 0 stands for no element and gives false without a lookup, as does an id that isn't found.
bool CFBDEditorDoc::IsElementMoving(std::int32_t kind, std::int32_t id) const {
    // The in-selection flag mirrors the membership of the selection.
    const CFBDElement* element = kind != 0 ? FindElement(kind, id) : nullptr;
    return element != nullptr && element->IsMoving();
}

void CFBDEditorDoc::SelectAll() {
    if (!builder_)
        return;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        element->SetSelected(true);
        element->SetMoving(true);
        // The value 1 marks the element as shown, which HitResizeHandle requires. The flags on the
        // element and the map entry must agree, so they are set together.
        selectedElements_[element.get()] = 1;
    }
    for (const auto& [id, line] : builder_->GetConnectionMap()) {
        // Both ends follow because the elements at both ends are now selected, so a move shifts
        // the whole line.
        line->SetSourceFollowing(true);
        line->SetDestinationFollowing(true);
        SelectConnection(line.get(), true);
    }
}

} // namespace studio
