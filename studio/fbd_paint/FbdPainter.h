#pragma once
// The one surface the diagram painters draw on. It speaks the notions of the stored styles (pens by style and
// width, hatched brushes, fonts by cell height and weight, text formats, an inverting raster operation for drag
// outlines); one implementation maps them onto a real device, so the same painters serve a window, an image, a
// picture and a printer. Coordinates are scheme units; a rectangle holds its left and top edges but not its right
// and bottom ones, and colours are red in the low byte, then green, then blue.

#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace studio {

// How DrawText lays a text out in its rectangle; the values combine.
namespace FbdTextFormat {
constexpr uint32_t Left = 0;
constexpr uint32_t Center = 1;
constexpr uint32_t Right = 2;
// Centres vertically, but only a single line.
constexpr uint32_t VCenter = 4;
constexpr uint32_t WordBreak = 16;
constexpr uint32_t SingleLine = 32;
constexpr uint32_t NoClip = 256;
} // namespace FbdTextFormat

enum class FbdPenStyle { None, Solid, Dash, Dot };

struct FbdDrawPen {
    FbdPenStyle style = FbdPenStyle::Solid;
    // 0 draws the thinnest line the device has.
    int32_t width = 0;
    int32_t color = 0;
    // The line of a rectangle or ellipse lies inside its bounds instead of centred on them.
    bool insideFrame = false;

    bool operator==(const FbdDrawPen&) const = default;
};

enum class FbdBrushStyle {
    Hollow,
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross,
    Solid
};

struct FbdDrawBrush {
    FbdBrushStyle style = FbdBrushStyle::Hollow;
    int32_t color = 0;

    bool operator==(const FbdDrawBrush&) const = default;
};

struct FbdDrawFont {
    std::string face;
    // Cell height in scheme units; a negative height gives the height of the characters alone.
    int32_t height = 0;
    // 100 (thin) to 900 (black); 400 is regular.
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    // Tenths of a degree, counter-clockwise: 900 writes upwards.
    int32_t escapement = 0;

    bool operator==(const FbdDrawFont&) const = default;
};

// How drawn lines meet what lies beneath: copied over it, or inverting it so that drawing twice restores it.
enum class FbdRasterOp { CopyPen, NotXorPen };

struct FbdSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const FbdSize&) const = default;
};

class FbdPainter {
public:
    virtual ~FbdPainter() = default;

    // Pen, brush, font, text colour and raster operation; Restore brings back those of the matching Save.
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void SetPen(const FbdDrawPen& pen) = 0;
    virtual void SetBrush(const FbdDrawBrush& brush) = 0;
    virtual void SetFont(const FbdDrawFont& font) = 0;
    virtual void SetTextColor(int32_t color) = 0;
    // Returns the operation in force before.
    virtual FbdRasterOp SetRasterOp(FbdRasterOp op) = 0;

    // Outlined in the pen and filled with the brush.
    virtual void Rectangle(const FbdRect& rect) = 0;
    virtual void Ellipse(const FbdRect& rect) = 0;
    // Filled with a colour, no outline, whatever pen and brush are in force.
    virtual void FillRect(const FbdRect& rect, int32_t color) = 0;
    virtual void Polyline(std::span<const FbdPoint> points) = 0;
    // UTF-8 text in the font and text colour, over a transparent background. A single "&" is a mnemonic prefix
    // that underlines the next character, "&&" one ampersand.
    virtual void DrawText(std::string_view text, const FbdRect& rect, uint32_t format) = 0;
    // The extent of one line of text in the font, every character counted as written.
    virtual FbdSize MeasureText(std::string_view text) = 0;
};

} // namespace studio
