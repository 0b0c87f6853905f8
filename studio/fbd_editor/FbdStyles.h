#pragma once
// The scheme style of a diagram document as the style sheet edits it: the values read from the selection or from
// the scheme's default style, and the sheet's changes applied, as one undo step each. A cancelled sheet calls
// neither apply, so it changes nothing.

#include "studio/fbd_editor/FbdStyleItems.h"

#include <memory>

namespace studio {

class CFBDElement;
class CFbdSchemeBuilder;
class FbdEditSteps;
class FbdSelection;

class FbdStyles {
public:
    FbdStyles(const std::unique_ptr<CFbdSchemeBuilder>& scheme, const FbdSelection& selection, FbdEditSteps& steps)
        : scheme_(scheme), selection_(selection), steps_(steps) {}

    // Per item, the first selected element's values, with the marker where the others differ.
    FbdSchemeStyle ReadSelectionStyle() const;
    // The selected elements and lines take the changed values, or their kind's defaults for a restored item; with
    // the use-as-default boxes their look becomes their kind's default.
    int ApplySelectionStyle(const FbdSchemeStyle& changes);
    // The default style without element sizes, which the sheet does not offer there.
    FbdSchemeStyle ReadDefaultStyle() const;
    // Only the default style changes: the elements in the scheme keep their own look.
    int ApplyDefaultStyle(const FbdSchemeStyle& changes);

private:
    void ApplyElementStyle(CFBDElement& element, const FbdSchemeStyle& changes);

    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
    const FbdSelection& selection_;
    FbdEditSteps& steps_;
};

} // namespace studio
