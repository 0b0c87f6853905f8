/*
 * Measures the area a scheme covers, refuses it if the image would be too large, then paints
 * elements, connections and names in three passes over one painter. The measured extent sets both
 * the image size and the shift from scheme coordinates to pixels. The element pointers passed
 * between the steps are borrowed from the scheme.
 */
#include "tools/FbdSchemePicture.h"

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_paint/CFBDDrawContName.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"
#include "studio/fbd_paint/QtFbdPainter.h"

#include <QPainter>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace tools {

namespace {

using studio::CFBDElement;
using studio::FbdRect;

// Room around the scheme for the contacts, which reach out of their elements, and their labels.
constexpr int32_t Margin = 30;

// What the scheme covers with its margin, in 64 bits: a damaged scheme's coordinates may lie at the ends of the
// 32-bit range, where the margin would overflow.
struct Extent {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

Extent ExtentOf(const studio::FbdScheme& scheme) {
    // Left and top start at the maximum so that the first point taken replaces them.
    Extent extent{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), 0, 0};
    const auto take = [&extent](std::int64_t x, std::int64_t y) {
        extent = {std::min(extent.left, x), std::min(extent.top, y), std::max(extent.right, x),
                  std::max(extent.bottom, y)};
    };
    for (const auto& [key, element] : scheme.GetElementMap()) {
        const FbdRect rect = element->GetRect();
        take(rect.left, rect.top);
        take(rect.right, rect.bottom);
    }
    for (const auto& [id, line] : scheme.GetConnectionMap()) {
        for (const auto& point : line->GetPoints())
            take(point.x, point.y);
    }
    // Each point taken leaves left at or below right, so this holds only for a scheme without
    // elements and line points.
    if (extent.left > extent.right)
        return {};
    // A lone element from (100, 50) to (200, 90) gives 70, 20, 230, 120, a picture of 160 x 100.
    // Left and top stop at 0, so what lies at negative coordinates is cut off.
    return {std::max<std::int64_t>(0, extent.left - Margin), std::max<std::int64_t>(0, extent.top - Margin),
            extent.right + Margin, extent.bottom + Margin};
}

// Outer containers first, so that a block's frame never hides what lies in it.
std::vector<CFBDElement*> InPaintOrder(const studio::FbdScheme& scheme) {
    std::vector<CFBDElement*> elements;
    for (const auto& [key, element] : scheme.GetElementMap())
        elements.push_back(element.get());
    // Stable, so that elements of equal level keep the order of the scheme's map.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const CFBDElement* a, const CFBDElement* b) { return a->GetLevel() < b->GetLevel(); });
    return elements;
}

} // namespace

QImage FbdSchemePicture::Paint(const studio::FbdScheme& scheme) {
    const Extent extent = ExtentOf(scheme);
    // An empty scheme has a zero extent; the minimum of 1 still gives it an image, one white
    // pixel.
    const std::int64_t width = std::max<std::int64_t>(1, extent.right - extent.left);
    const std::int64_t height = std::max<std::int64_t>(1, extent.bottom - extent.top);
    // 8192 x 8192 is exactly the largest area and passes. Past this check both sides fit the casts
    // to int below.
    if (width > LargestSide || height > LargestSide || width * height > LargestArea)
        throw TooLarge("the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than " + std::to_string(LargestSide) + " a side or " +
                       std::to_string(LargestArea) + " in all");
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qpainter(&image);
    qpainter.translate(static_cast<qreal>(-extent.left), static_cast<qreal>(-extent.top));
    studio::QtFbdPainter painter(qpainter);

    const studio::FbdPaintEnvironment environment;
    const std::vector<CFBDElement*> elements = InPaintOrder(scheme);

    // Later passes paint over earlier ones, so the order of the three visitors decides what stays
    // visible where they overlap.
    studio::CFBDDrawElementVisitor frames(environment);
    frames.SetDC(painter);
    for (CFBDElement* element : elements)
        element->Accept(frames);
    studio::CFbdDrawConnectionVisitor lines;
    lines.SetDC(painter);
    for (const auto& [id, line] : scheme.GetConnectionMap())
        line->Accept(lines);
    studio::CFBDDrawContName names(environment);
    names.SetDC(painter);
    for (CFBDElement* element : elements)
        element->Accept(names);
    return image;
}

} // namespace tools
