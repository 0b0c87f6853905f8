#pragma once
// What the collaborators of the diagram document ask of its editing: each change they make ends as one undo step
// of the scheme, and the elements they resize keep their lines attached.

#include "studio/fbd_model/FbdGeometry.h"

namespace studio {

class CFBDElement;

class FbdEditSteps {
public:
    // Closes the change as one undo step under the caption: the document is modified, a shown run order follows.
    virtual void CommitEdit(const char* caption) = 0;
    // Adds the change to the last undo step, as a part of the same edit.
    virtual void JoinEdit() = 0;
    // The dots where lines branch, after lines were added, moved or removed.
    virtual bool UpdateBranchPoints() = 0;
    // With commit false the caller writes the element and closes the step under its own caption.
    virtual int ResizeElement(CFBDElement* element, FbdPoint sizeChange, bool commit) = 0;
    // Resizes by the bottom right corner, as the user's drag of that handle does, without an undo step.
    int ResizeFromCorner(CFBDElement& element, FbdPoint sizeChange);

protected:
    ~FbdEditSteps() = default;
};

} // namespace studio
