#pragma once
// Several properties of one cell set or read at once; the mask says which fields count.

#include "platform/ui/grid/GridTypes.h"

#include <cstdint>
#include <string>

namespace ui {

enum GridItemMask : unsigned {
    ItemText = 0x001,
    ItemImage = 0x002,
    ItemData = 0x004,
    ItemState = 0x008,
    ItemBackColour = 0x010,
    ItemTextColour = 0x020,
    ItemFormat = 0x040,
    ItemFont = 0x080,
    ItemMargin = 0x100,
};

struct GV_ITEM {
    int row = 0;
    int col = 0;
    unsigned mask = 0;
    std::uint32_t state = 0;
    std::uint32_t format = 0;
    int image = -1;
    COLORREF backColour = CLR_DEFAULT;
    COLORREF textColour = CLR_DEFAULT;
    std::intptr_t data = 0;
    GridFont font;
    unsigned margin = 0;
    std::string text;
};

} // namespace ui
