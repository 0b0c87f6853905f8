#pragma once
// Copy and paste of a diagram document through the copy buffer: the selection goes into the buffer, and the
// buffer comes back as new elements and lines, with new ids, at a point of the scheme.

#include "studio/fbd_editor/FbdCommandState.h"
#include "studio/fbd_editor/FbdElementRef.h"
#include "studio/fbd_editor/FbdPlacement.h"

#include <memory>

namespace studio {

class CFBDBuffer;
class CFbdSchemeBuilder;
class FbdEditSteps;
class FbdHitTests;
class FbdSelection;

class FbdCopyPaste {
public:
    // The buffer is the one all diagram documents of the run share, or a test's own.
    FbdCopyPaste(const std::unique_ptr<CFbdSchemeBuilder>& scheme, FbdSelection& selection, const FbdHitTests& hits,
                 FbdEditSteps& steps, CFBDBuffer& buffer);

    // The buffer takes copies of the selected elements and lines, its earlier contents gone.
    int CopySelection();
    FbdCommandState GetCopyState() const;
    FbdCommandState GetPasteState() const;
    // The buffer's top-left corner lands on the point.
    int PasteAt(FbdElementRef& ref, FbdPoint point);
    // The copies moved by the offset; ref receives the last element pasted, which with the others is selected.
    int Paste(FbdElementRef& ref, FbdPoint point, FbdPoint offset);
    // owner receives the container under the point that the copies would join.
    int CanPaste(FbdPoint point, FbdPoint offset, FbdOwner& owner) const;

private:
    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
    FbdSelection& selection_;
    const FbdHitTests& hits_;
    FbdEditSteps& steps_;
    CFBDBuffer& buffer_;
};

} // namespace studio
