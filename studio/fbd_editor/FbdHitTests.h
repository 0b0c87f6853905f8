#pragma once
// The hit tests of a diagram: what lies under a point of the scheme, and whether a place is free. The view asks
// them under the pointer; the edits ask them where they put elements.

#include "studio/fbd_editor/FbdElementRef.h"
#include "studio/fbd_editor/FbdPlacement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace studio {

class CFBDContact;
class CFbdSchemeBuilder;

class FbdHitTests {
public:
    // The scheme slot of the document, empty while it has no scheme.
    explicit FbdHitTests(const std::unique_ptr<CFbdSchemeBuilder>& scheme) : scheme_(scheme) {}

    // Objects in the selection count only with includeSelected; each answers 1 for a hit, 0 for none.
    int HitElement(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const;
    int HitConnection(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const;
    int HitContact(std::int32_t x, std::int32_t y, CFBDContact*& contact, bool includeSelected) const;
    // The innermost loop, IF or order block under the point, with the section there.
    int FindContainerAt(std::int32_t x, std::int32_t y, FbdElementRef& ref, bool includeSelected) const;
    // No element of the owner overlaps the rectangle.
    bool IsAreaFree(const FbdRect& rect, const FbdOwner& owner, bool includeSelected) const;
    // No element of the owner overlaps any of the rectangles, which lie within bounds.
    bool IsAreaFree(const std::vector<FbdRect>& rects, const FbdRect& bounds, const FbdOwner& owner,
                    bool includeSelected) const;

private:
    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
};

} // namespace studio
