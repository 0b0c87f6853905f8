#include "studio/fbd_view/FbdNameDrag.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/shell/IdeMode.h"

namespace studio {

std::optional<std::string> NameDragText(const CFBDElement& element, int ideMode) {
    if (ideMode != IdeModeDebug)
        return std::nullopt;
    switch (element.GetKind()) {
    case fbdformat::FbdVariableKind: {
        // The name the online values go by, as a watch pane asks for it.
        std::string name;
        if (static_cast<const CFBDElemVariable&>(element).GetShortDbName(name))
            return name;
        return element.GetText();
    }
    case fbdformat::FbdConstantKind:
    case fbdformat::FbdDataArrayKind:
    case fbdformat::FbdVariableDAKind:
        return element.GetText();
    default:
        return std::nullopt;
    }
}

} // namespace studio
