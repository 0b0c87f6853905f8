#pragma once
// What the page-setup dialog shows and returns: margins in 1/100 mm, the printer's orientation and paper codes.
// The printer's settings come from the application's default printer.

#include <cstdint>

namespace studio {

struct PrinterSetup {
    std::uint16_t paper = 9;
    std::uint16_t orientation = 1;
};

struct PageSetupValues {
    static constexpr int DefaultMargin = 1000; // 10 mm

    int left = DefaultMargin;
    int top = DefaultMargin;
    int right = DefaultMargin;
    int bottom = DefaultMargin;
    PrinterSetup printer;

    // The sheet in 1/100 mm, turned by the orientation.
    int PaperWidth() const;
    int PaperHeight() const;
};

} // namespace studio
