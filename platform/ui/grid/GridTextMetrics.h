#pragma once
// How wide and tall a text is in a font. The window measures with its own fonts; tests and the headless
// model hand in a fixed measure, so sizes are known without a display.

#include "platform/ui/grid/GridTypes.h"

#include <string_view>

namespace ui {

class GridTextMetrics {
public:
    virtual ~GridTextMetrics() = default;
    // The extent of one line of text, without any margin.
    virtual GridSize TextExtent(const GridFont& font, std::string_view text) const = 0;
};

} // namespace ui
