#include "studio/fbd_print/FbdSchemePicture.h"

#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_paint/CDrawElementVisitorForPrintPreview.h"
#include "studio/fbd_paint/CFBDDrawContName.h"
#include "studio/fbd_paint/CFBDDrawContType.h"
#include "studio/fbd_paint/CFBDDrawRunOrder.h"
#include "studio/fbd_paint/CFBDDrawVariableValue.h"
#include "studio/fbd_paint/CFbdConnectioVisitorForPrintPreview.h"
#include "studio/fbd_paint/CFbdCrossPageConnVisitor.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"
#include "studio/fbd_paint/QtFbdPainter.h"
#include "studio/fbd_print/FbdPrintLayout.h"
#include "studio/fbd_print/FbdPrintProject.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <QPainter>
#include <optional>
#include <vector>

namespace studio {

namespace {

struct Painted {
    std::vector<CFBDElement*> elements;
    std::vector<CFBDConnection*> lines;
};

Painted WholeScheme(const CFBDEditorDoc& document) {
    Painted painted;
    if (const CFbdSchemeBuilder* scheme = document.GetSchemeBuilder()) {
        for (const auto& [key, element] : scheme->GetElementMap()) {
            painted.elements.push_back(element.get());
        }
        for (const auto& [id, line] : scheme->GetConnectionMap()) {
            painted.lines.push_back(line.get());
        }
    }
    return painted;
}

Painted Selection(const CFBDEditorDoc& document) {
    Painted painted;
    for (const auto& [element, shown] : document.Selection().GetElements()) {
        painted.elements.push_back(element);
    }
    for (const auto& [line, shown] : document.Selection().GetConnections()) {
        painted.lines.push_back(line);
    }
    return painted;
}

template <typename Visitor>
void PaintAll(const std::vector<CFBDElement*>& elements, Visitor&& visitor, FbdPainter& painter) {
    visitor.SetDC(painter);
    for (CFBDElement* element : elements) {
        element->Accept(visitor);
    }
}

} // namespace

FbdSchemePicture::FbdSchemePicture(const CFBDEditorDoc& document, std::string fileName, FbdPrintProject& project,
                                   FbdPictureOptions options)
    : document_(document), fileName_(std::move(fileName)), project_(project), options_(std::move(options)) {}

QPicture FbdSchemePicture::Render(bool selectionOnly, Layout sheets) const {
    QPicture picture;
    QPainter qpainter(&picture);
    // A picture's frame follows what is drawn: the white dot at the origin keeps it starting there.
    qpainter.setPen(Qt::white);
    qpainter.drawPoint(0, 0);
    QtFbdPainter painter(qpainter);
    // The picture is played at any scale, a preview's far below one dot of the printer to a unit: smoothed, a
    // line thinner than a pixel of the device still shows, where drawn sharp it would fall between the pixels.
    qpainter.setRenderHint(QPainter::Antialiasing);

    // The sheets over the scheme, which the markers of the lines crossing them need, are those of the printer
    // with page marking on, whatever the view shows.
    const Painted whole = WholeScheme(document_);
    CFbdPageMarginMarker& grid = CFbdPageMarginMarker::GetInstance(project_);
    grid.SetDC(painter, project_.GetScreenResolution());
    const bool marking = project_.IsPageMarking();
    project_.SetPageMarking(true);
    grid.SetBorderColor(0);
    grid.SetViewFile(fileName_);
    grid.LoadPrintSettings(true);
    // The sheets cut no element that fits on one: the scheme is laid out on them while it is painted.
    std::optional<FbdPrintLayout> layout;
    const CFbdSchemeBuilder* scheme = document_.GetSchemeBuilder();
    if (scheme != nullptr && sheets == Layout::Sheets)
        layout.emplace(*scheme, grid.GetPageSize());
    grid.SetExtentFromElements(std::vector<const CFBDElement*>(whole.elements.begin(), whole.elements.end()));
    grid.BuildGrid();
    project_.SetPageMarking(marking);

    const Painted painted = selectionOnly ? Selection(document_) : whole;
    const PrintSettings& settings = project_.GetPrintSettings();
    PaintAll(painted.elements, CDrawElementVisitorForPrintPreview(options_.environment), painter);
    if (!selectionOnly) {
        CFbdCrossPageConnVisitor markers(grid, settings);
        markers.SetDC(painter);
        for (CFBDConnection* line : painted.lines) {
            line->Accept(markers);
        }
    }
    CFbdConnectioVisitorForPrintPreview lines(settings);
    lines.SetDC(painter);
    for (CFBDConnection* line : painted.lines) {
        line->Accept(lines);
    }
    if (options_.contactTypes) {
        PaintAll(painted.elements, CFBDDrawContType(options_.environment), painter);
    }
    if (options_.contactNames) {
        PaintAll(painted.elements, CFBDDrawContName(options_.environment), painter);
    }
    if (document_.GetLoopDisplayFlag() != 0) {
        PaintAll(painted.elements, CFBDDrawRunOrder(options_.environment), painter);
    }
    if (options_.onlineValues) {
        PaintAll(painted.elements, CFBDDrawVariableValue(options_.environment), painter);
    }
    grid.SetDefaultExtent();
    qpainter.end();
    return picture;
}

QImage FbdSchemePicture::ToImage(const QPicture& picture) {
    const QRect frame = picture.boundingRect();
    QImage image(std::max(1, frame.right() + 1), std::max(1, frame.bottom() + 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

} // namespace studio
