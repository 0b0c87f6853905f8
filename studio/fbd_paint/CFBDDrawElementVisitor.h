#pragma once
// Paints each element of a scheme: the frame with its contacts, the selection handles, the breakpoint and the
// debugger's current-position marks, and the caption of its kind. The painters of the overlay layers derive from
// it and fall back on it for the kinds they do not label.

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdStyleGroups.h"
#include "studio/fbd_paint/FbdPaintEnvironment.h"
#include "studio/fbd_paint/FbdPainter.h"

#include <array>
#include <string_view>

namespace studio {

class CFBDElement;

class CFBDDrawElementVisitor : public CFBDSchemeVisitorDefault {
public:
    // The text formats for the stored alignments 0, 1 and 2, and for any other value.
    using AlignmentFormats = std::array<uint32_t, 4>;

    explicit CFBDDrawElementVisitor(const FbdPaintEnvironment& environment);

    void SetDC(FbdPainter& painter) { painter_ = &painter; }

#define FBD_ELEMENT_KIND(Kind) void Visit##Kind(CFBDElem##Kind* element) override;
#include "studio/fbd_model/FbdElementKinds.def"

    static uint32_t FormatFor(int32_t alignment, const AlignmentFormats& formats);
    // The width at which a function or an expression element shows its whole name or text on one line, clear of
    // the labels of its contact types: the text's extent in the element's text font, the caption's margins and
    // the labels' reach. 0 for the other kinds.
    static int32_t CaptionWidth(FbdPainter& painter, const CFBDElement& element,
                                const FbdPaintEnvironment& environment);

protected:
    void DrawFrame(const CFBDElement& element);
    void DrawFunctionFrame(const CFBDElemFunction& element);

    FbdPainter& Painter() const { return *painter_; }
    const FbdPaintEnvironment& Environment() const { return environment_; }

private:
    // Frame and contacts, from the first input to draw; the hidden number input of a numbered function is skipped.
    void DrawFrameFrom(const CFBDElement& element, bool numbered, const CFBDElemFunction* function);
    void DrawCurrentPosition(const CFBDElement& element);
    void DrawSelectionHandles(const CFBDElement& element);
    void DrawBreakpoint(const CFBDElement& element);
    void DrawCaption(const CFBDElement& element, const FbdFont& font, int32_t commentedColor, std::string_view text,
                     const FbdRect& rect, uint32_t format);

    const FbdPaintEnvironment& environment_;
    FbdPainter* painter_ = nullptr;
};

} // namespace studio
