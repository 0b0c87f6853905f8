#pragma once
namespace sheetout {

// What the page arithmetic needs to know of a device: its resolution and the size of its drawable area, in
// device pixels.

struct DeviceCaps {
    int logPixelsX = 0;
    int logPixelsY = 0;
    int horzRes = 0;
    int vertRes = 0;
};

// The size in pixels of the image to be cut into pages.
struct ImageSize {
    int width = 0;
    int height = 0;
};

} // namespace sheetout
