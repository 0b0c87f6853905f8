#pragma once
// The placement rules every edit of a diagram keeps: the drawing area, the containers elements lie in, and the
// elements that only make sense inside a loop block.

#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>

namespace studio {

class CFBDElement;
class CFBDElemSequenceOp;
class CFbdSchemeBuilder;

// The container an element lies in: a kind and id of a loop, IF or order block and its section; all 0 for the
// scheme itself.
struct FbdOwner {
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::int32_t section = 0;

    bool operator==(const FbdOwner&) const = default;
};

namespace FbdPlacement {

// The diagram is 6000 by 12000 units, and nothing comes nearer its edges than this.
inline constexpr std::int32_t Margin = 10;
inline constexpr std::int32_t AreaWidth = 6000;
inline constexpr std::int32_t AreaHeight = 12000;

bool IsInDrawingArea(const FbdRect& rect);
bool IsInDrawingArea(FbdPoint point);
FbdRect Shifted(const FbdRect& rect, FbdPoint offset);
// The smallest rectangle holding both.
FbdRect Union(const FbdRect& a, const FbdRect& b);
// Both corners of the inner rectangle lie inside the outer one, whose right and bottom edges are outside.
bool Encloses(const FbdRect& outer, const FbdRect& inner);
FbdOwner OwnerOf(const CFBDElement& element);
// A loop, IF or order block.
bool IsContainer(const CFBDElement& element);
bool IsIfOrOrder(const CFBDElement& element);
// The data array, the variable indexed by one, the break and the constant of a data array: each needs a loop
// block around it.
bool IsBoundToDataArray(const CFBDElement& element);
// A loop block, or an IF or order block inside one: a container that takes the elements bound to a data array.
bool AcceptsBoundElement(const CFbdSchemeBuilder& scheme, const CFBDElement& container);
// The innermost loop block around the element, null when there is none.
CFBDElemSequenceOp* FindEnclosingSequenceOp(const CFbdSchemeBuilder& scheme, const CFBDElement& element);
// 1 at the top level or for a missing element, one more for each block around it.
std::int32_t ElementLevel(const CFbdSchemeBuilder& scheme, std::int32_t kind, std::int32_t id);
// The level the element takes in its container.
std::int32_t LevelOf(const CFbdSchemeBuilder& scheme, const CFBDElement& element);

} // namespace FbdPlacement

} // namespace studio
