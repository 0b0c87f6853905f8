#pragma once
// The grid of sheets that an image covers on a device: the image is scaled from its own resolution to the
// device's and cut into parts of the printable area (the sheet less the margins). Pages count row by row.

#include "sheetout/DeviceCaps.h"
#include "sheetout/PageSettings.h"

#include <stdexcept>

namespace sheetout {

class PageGrid {
public:
    // The margins leave no printable width or height on the sheet.
    class NoPrintableArea : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Position {
        int row = 0;
        int column = 0;
    };

    // A page's part of the scaled image, in device pixels of the image.
    struct Part {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    struct Offset {
        double x = 0;
        double y = 0;
    };

    PageGrid(const DeviceCaps& device, const PageSettings& settings, ImageSize image);

    // A margin in 0.1 mm as device pixels, rounded to the nearest multiple of 10.
    static int MarginPixels(int margin, int dotsPerInch);

    // The print dialog's stretching: to the sheet's width, height, or proportionally into one page.
    void Stretch(bool toWidth, bool toHeight, bool proportional);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int PrintableWidth() const { return printableWidth_; }
    int PrintableHeight() const { return printableHeight_; }
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    int ScaledWidth() const { return scaledWidth_; }
    int ScaledHeight() const { return scaledHeight_; }
    int PagesAcross() const { return pagesAcross_; }
    int PagesDown() const { return pagesDown_; }

    Position Locate(int page) const;
    Part PartOf(int page) const;

    // Where the print dialog moves a page's part inside the printable area for the alignment flags: only the
    // last column (row) moves, unless the image is stretched proportionally, and not when stretched to that side.
    Offset AlignmentOffset(int page, const PageSettings& settings) const;

private:
    void CountPages();

    int left_ = 0;
    int top_ = 0;
    int printableWidth_ = 0;
    int printableHeight_ = 0;
    float scaleX_ = 0;
    float scaleY_ = 0;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
    int pagesAcross_ = 0;
    int pagesDown_ = 0;
};

} // namespace sheetout
