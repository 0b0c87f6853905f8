#pragma once
// A measure that needs no fonts: every character is 7 pixels wide and every line 13 pixels tall.

#include "platform/ui/grid/GridTextMetrics.h"

namespace ui::gridtest {

class FixedTextMetrics : public GridTextMetrics {
public:
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 13;

    GridSize TextExtent(const GridFont&, std::string_view text) const override {
        int characters = 0;
        for (const char byte : text)
            characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return {characters * CharWidth, LineHeight};
    }
};

} // namespace ui::gridtest
