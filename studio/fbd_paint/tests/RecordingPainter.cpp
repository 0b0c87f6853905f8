/*
 * Turns each drawing call into one line of text, so tests compare strings instead of pixels. Small
 * helpers spell out styles, colours and rectangles, and their wording is part of what the tests
 * expect. Besides the list it keeps just the state that later answers depend on: the font height
 * for measuring and the raster operation handed back on a change, both saved and restored
 * together.
 */
#include "RecordingPainter.h"

#include <cstdlib>

namespace studio::testing {

namespace {

const char* PenStyleText(FbdPenStyle style) {
    switch (style) {
    case FbdPenStyle::None:
        return "none";
    case FbdPenStyle::Dash:
        return "dash";
    case FbdPenStyle::Dot:
        return "dot";
    case FbdPenStyle::Solid:
        break;
    }
    return "solid";
}

const char* BrushStyleText(FbdBrushStyle style) {
    // Indexed by the enum's numeric value, so the names must stand in its order and a new style
    // needs its name at the same position.
    constexpr const char* Names[] = {"hollow",    "horizontal", "vertical",  "fdiagonal",
                                     "bdiagonal", "cross",      "diagcross", "solid"};
    return Names[static_cast<int>(style)];
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: a two-letter
        // Cyrillic word takes 4 bytes and counts as 2.
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace

std::string ColorText(int32_t color) {
    // Red sits in the lowest byte: 0x0000ff gives "255,0,0" and 0xff0000 gives "0,0,255".
    return std::to_string(color & 0xff) + "," + std::to_string((color >> 8) & 0xff) + "," +
           std::to_string((color >> 16) & 0xff);
}

std::string RectText(const FbdRect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

void RecordingPainter::Save() {
    ++depth_;
    saved_.emplace_back(fontHeight_, op_);
    calls.push_back("Save");
}

void RecordingPainter::Restore() {
    // Goes down even when nothing was saved, so one Restore too many shows as a negative depth,
    // while the font height and operation stay as they are.
    --depth_;
    if (!saved_.empty()) {
        fontHeight_ = saved_.back().first;
        op_ = saved_.back().second;
        saved_.pop_back();
    }
    calls.push_back("Restore");
}

void RecordingPainter::SetPen(const FbdDrawPen& pen) {
    calls.push_back(std::string("Pen ") + PenStyleText(pen.style) + " " + std::to_string(pen.width) + " " +
                    ColorText(pen.color) + (pen.insideFrame ? " inside" : ""));
}

void RecordingPainter::SetBrush(const FbdDrawBrush& brush) {
    calls.push_back(std::string("Brush ") + BrushStyleText(brush.style) + " " + ColorText(brush.color));
}

void RecordingPainter::SetFont(const FbdDrawFont& font) {
    fontHeight_ = font.height;
    std::string call = "Font " + font.face + " " + std::to_string(font.height) + " " + std::to_string(font.weight);
    if (font.italic)
        call += " italic";
    if (font.underline)
        call += " underline";
    if (font.strikeout)
        call += " strikeout";
    if (font.escapement != 0)
        call += " turned " + std::to_string(font.escapement);
    calls.push_back(call);
}

void RecordingPainter::SetTextColor(int32_t color) {
    calls.push_back("SetTextColor " + ColorText(color));
}

FbdRasterOp RecordingPainter::SetRasterOp(FbdRasterOp op) {
    calls.push_back(op == FbdRasterOp::NotXorPen ? "RasterOp notxor" : "RasterOp copy");
    const FbdRasterOp previous = op_;
    op_ = op;
    return previous;
}

void RecordingPainter::Rectangle(const FbdRect& rect) {
    calls.push_back("Rectangle " + RectText(rect));
}

void RecordingPainter::Ellipse(const FbdRect& rect) {
    calls.push_back("Ellipse " + RectText(rect));
}

void RecordingPainter::FillRect(const FbdRect& rect, int32_t color) {
    calls.push_back("Fill " + RectText(rect) + " " + ColorText(color));
}

void RecordingPainter::Polyline(std::span<const FbdPoint> points) {
    std::string call = "Polyline";
    for (const FbdPoint& point : points)
        call += " " + std::to_string(point.x) + "," + std::to_string(point.y);
    calls.push_back(call);
}

void RecordingPainter::DrawText(std::string_view text, const FbdRect& rect, uint32_t format) {
    calls.push_back("Text \"" + std::string(text) + "\" " + RectText(rect) + " " + std::to_string(format));
}

FbdSize RecordingPainter::MeasureText(std::string_view text) {
    // "2.1" in a font of height 9 measures 18 by 9; a negative height counts by its size, and
    // before any SetFont the height is 0.
    return {static_cast<int32_t>(6 * CharacterCount(text)), std::abs(fontHeight_)};
}

std::vector<std::string> Only(const std::vector<std::string>& calls, std::string_view prefix) {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        // Matching from the start of the call keeps "Text" from also finding "SetTextColor".
        if (call.starts_with(prefix))
            found.push_back(call);
    }
    return found;
}

} // namespace studio::testing
