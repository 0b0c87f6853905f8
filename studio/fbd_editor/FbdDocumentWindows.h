#pragma once
// The two windows of a diagram document, which the view layer makes: the scheme frame with the diagram view and
// the dictionary frame with the dictionary grid. The document decides when each is shown and closed.

#include "studio/fbd_model/FbdGeometry.h"
#include "studio/shell/documents/DocumentState.h"

#include <cstdint>

namespace studio {

class CChildFrame;
class CFBDElement;

class FbdDocumentWindows {
public:
    virtual ~FbdDocumentWindows() = default;

    // Makes the frame of the state's page (0 the scheme, else a dictionary page) or brings it up; the dictionary
    // frame shows the page the state names. False when it cannot be made.
    virtual bool ShowPage(const FrameState& state) = 0;
    // Null while the frame is closed.
    virtual CChildFrame* GetSchemeFrame() const = 0;
    virtual CChildFrame* GetDictionaryFrame() const = 0;
    virtual bool HasSchemeFrame() const = 0;
    virtual bool HasDictionaryFrame() const = 0;
    virtual void DestroySchemeFrame() = 0;
    virtual void DestroyDictionaryFrame() = 0;
    // The dictionary grid's check before it closes, asking the user; false when the page stays open.
    virtual bool CheckDictionaryBeforeClose() = 0;
    // The dictionary grid's whole verification with its errors reported; true without a dictionary frame.
    virtual bool VerifyDictionary() = 0;
    virtual void ActivateScheme() = 0;
    // While debugging: repaints the diagram view; scrolls it so that the element shows, which only repaints when
    // it already shows.
    virtual void RedrawScheme() = 0;
    virtual void EnsureElementVisible(const CFBDElement& element) = 0;
    // The part of the scheme the diagram view shows, and its display options.
    virtual FbdRect GetVisibleArea() const = 0;
    virtual std::int32_t GetDisplayOptions() const = 0;
    // Scrolls the diagram view so that the point of the scheme lies in the middle, repaints it and gives it the
    // keyboard focus.
    virtual void CenterSchemeOn(FbdPoint point) = 0;
    // Selects the dictionary grid's row of the record of the dictionary table; false when the grid has none.
    virtual bool SelectDictionaryRow(int table, int record) = 0;
    // The dictionary grid shows its rows anew after the document changed them behind it.
    virtual void ReloadDictionary() = 0;
    // The notice that a line would join an output and an input of types that do not convert.
    virtual void ShowTypeConversion(int /*outputType*/, int /*inputType*/) {}
};

} // namespace studio
