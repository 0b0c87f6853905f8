#include "sheetout/PageGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace sheetout {

namespace {

// A source resolution of 0 counts as 1, so that the scale never divides by zero.
float ScaleFactor(int deviceDpi, float scale, int sourceDpi) {
    return static_cast<float>(deviceDpi) * scale / static_cast<float>(sourceDpi == 0 ? 1 : sourceDpi);
}

// Truncated toward zero; a negative or empty size leaves nothing to print, a huge one stops at INT_MAX.
int ScaledLength(float length) {
    if (!(length > 0))
        return 0;
    if (length >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(length);
}

int PagesFor(int length, int printable) {
    return length / printable + (length % printable != 0 ? 1 : 0);
}

// The last part of a length cut into printable pieces: the remainder, or a full piece.
int LastPart(int length, int printable) {
    const int rest = length % printable;
    return rest == 0 ? printable : rest;
}

// The alignment's shift of the last part: none at the start, half the free space in the centre, all of it at the
// end; the end wins over the centre.
double AlignedShift(std::uint16_t alignment, std::uint16_t centre, std::uint16_t end, int length, int printable) {
    if (length <= 0)
        return 0;
    const int free = printable - (length - 1) % printable;
    double shift = 0;
    if (alignment & centre)
        shift = free / 2;
    if (alignment & end)
        shift = free;
    return shift;
}

} // namespace

PageGrid::PageGrid(const DeviceCaps& device, const PageSettings& settings, ImageSize image) {
    left_ = MarginPixels(settings.leftMargin, device.logPixelsX);
    top_ = MarginPixels(settings.topMargin, device.logPixelsY);
    printableWidth_ = device.horzRes - left_ - MarginPixels(settings.rightMargin, device.logPixelsX);
    printableHeight_ = device.vertRes - top_ - MarginPixels(settings.bottomMargin, device.logPixelsY);
    // Without a printable area every page would be empty: refuse before counting pages on it.
    if (printableWidth_ <= 0 || printableHeight_ <= 0)
        throw NoPrintableArea("the margins leave no printable area on the sheet");
    scaleX_ = ScaleFactor(device.logPixelsX, settings.scaleX, settings.sourceDpiX);
    scaleY_ = ScaleFactor(device.logPixelsY, settings.scaleY, settings.sourceDpiY);
    scaledWidth_ = ScaledLength(static_cast<float>(image.width) * scaleX_);
    scaledHeight_ = ScaledLength(static_cast<float>(image.height) * scaleY_);
    CountPages();
}

int PageGrid::MarginPixels(int margin, int dotsPerInch) {
    return static_cast<int>((static_cast<long long>(dotsPerInch) * margin + 1270) / 2540 * 10);
}

void PageGrid::Stretch(bool toWidth, bool toHeight, bool proportional) {
    if (!toWidth && !toHeight && !proportional)
        return;
    const double acrossRatio = static_cast<double>(scaledWidth_) / printableWidth_;
    const double downRatio = static_cast<double>(scaledHeight_) / printableHeight_;
    double ratioX = 1;
    double ratioY = 1;
    if (toWidth)
        ratioX = acrossRatio;
    if (toHeight)
        ratioY = downRatio;
    if (proportional)
        ratioX = ratioY = std::max(acrossRatio, downRatio);
    if (ratioX == 0)
        ratioX = 1;
    if (ratioY == 0)
        ratioY = 1;
    scaledWidth_ = static_cast<int>(scaledWidth_ / ratioX);
    scaledHeight_ = static_cast<int>(scaledHeight_ / ratioY);
    CountPages();
}

void PageGrid::CountPages() {
    pagesAcross_ = PagesFor(scaledWidth_, printableWidth_);
    pagesDown_ = PagesFor(scaledHeight_, printableHeight_);
}

PageGrid::Position PageGrid::Locate(int page) const {
    // An empty image has no columns; its one page position is still row 0, column 0.
    const int across = std::max(pagesAcross_, 1);
    return {page / across, page % across};
}

PageGrid::Part PageGrid::PartOf(int page) const {
    const Position at = Locate(page);
    Part part{at.column * printableWidth_, at.row * printableHeight_, printableWidth_, printableHeight_};
    if (at.column == pagesAcross_ - 1)
        part.width = LastPart(scaledWidth_, printableWidth_);
    if (at.row == pagesDown_ - 1)
        part.height = LastPart(scaledHeight_, printableHeight_);
    return part;
}

PageGrid::Offset PageGrid::AlignmentOffset(int page, const PageSettings& settings) const {
    const Position at = Locate(page);
    const bool proportional = settings.alignment & PageSettings::kStretchProportional;
    Offset offset;
    if ((!settings.stretchToWidth && at.column == pagesAcross_ - 1) || proportional)
        offset.x = AlignedShift(settings.alignment, PageSettings::kAlignCentreAcross, PageSettings::kAlignRight,
                                scaledWidth_, printableWidth_);
    if ((!settings.stretchToHeight && at.row == pagesDown_ - 1) || proportional)
        offset.y = AlignedShift(settings.alignment, PageSettings::kAlignCentreDown, PageSettings::kAlignBottom,
                                scaledHeight_, printableHeight_);
    return offset;
}

} // namespace sheetout
