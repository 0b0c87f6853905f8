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
#include <vector>

namespace tools {

namespace {

using studio::CFBDElement;
using studio::FbdRect;

// Room around the scheme for the contacts, which reach out of their elements, and their labels.
constexpr int32_t Margin = 30;

FbdRect Extent(const studio::FbdScheme& scheme) {
    FbdRect extent{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 0};
    const auto take = [&extent](int32_t x, int32_t y) {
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
    if (extent.left > extent.right)
        return {0, 0, 0, 0};
    return {std::max(0, extent.left - Margin), std::max(0, extent.top - Margin), extent.right + Margin,
            extent.bottom + Margin};
}

// Outer containers first, so that a block's frame never hides what lies in it.
std::vector<CFBDElement*> InPaintOrder(const studio::FbdScheme& scheme) {
    std::vector<CFBDElement*> elements;
    for (const auto& [key, element] : scheme.GetElementMap())
        elements.push_back(element.get());
    std::stable_sort(elements.begin(), elements.end(),
                     [](const CFBDElement* a, const CFBDElement* b) { return a->GetLevel() < b->GetLevel(); });
    return elements;
}

} // namespace

QImage FbdSchemePicture::Paint(const studio::FbdScheme& scheme) {
    const FbdRect extent = Extent(scheme);
    QImage image(std::max(1, extent.right - extent.left), std::max(1, extent.bottom - extent.top),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qpainter(&image);
    qpainter.translate(-extent.left, -extent.top);
    studio::QtFbdPainter painter(qpainter);

    const studio::FbdPaintEnvironment environment;
    const std::vector<CFBDElement*> elements = InPaintOrder(scheme);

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
