#pragma once
// The scheme style sheet's tables and the document's style values, one into the other: what the selection or the
// scheme's default style shows is stored in the pages before they open, and after OK the values the user changed
// come back as the changes the document applies, with the items marked to take the scheme's default style.

#include "studio/fbd_editor/FbdStyleItems.h"

namespace studio {

class FontPageValues;
class StylePageValues;

void StoreSchemeStyle(const FbdSchemeStyle& shown, StylePageValues& colours, FontPageValues& fonts);

// Only the items with a changed value or a use-default mark; the use-as-default boxes are left false.
FbdSchemeStyle ReadStyleChanges(const StylePageValues& colours, const FontPageValues& fonts);

} // namespace studio
