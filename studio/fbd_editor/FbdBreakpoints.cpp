/*
 * Tells by an element's kind whether it can hold a breakpoint, and packs an element's kind and id
 * with two flags into the entry the project keeps.
 */
#include "studio/fbd_editor/FbdBreakpoints.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElement.h"

namespace studio {

bool TakesBreakpoint(std::int32_t kind) {
    switch (kind) {
    case fbdformat::FbdFunctionKind:
    case fbdformat::FbdVariableKind:
    case fbdformat::FbdConstantKind:
    case fbdformat::FbdExitKind:
    case fbdformat::FbdMessageKind:
    case fbdformat::FbdProcedureCallKind:
    case fbdformat::FbdSequenceOpKind:
    case fbdformat::FbdVariableDAKind:
    case fbdformat::FbdConditionalOpKind:
    case fbdformat::FbdBreakKind:
    case fbdformat::FbdExpressionKind:
        return true;
    // A kind not listed above is refused, so a new executable kind must be added to the list.
    default:
        return false;
    }
}

BreakpointEntry ElementBreakpoint(const CFBDElement& element, bool set, bool enabled) {
    BreakpointEntry entry;
    entry.elementType = element.GetKind();
    entry.elementNumber = element.GetId();
    // The two flags are stored independently: set with enabled false gives reserved 1 and state 0.
    entry.reserved = set ? 1 : 0;
    entry.state = enabled ? 1 : 0;
    return entry;
}

} // namespace studio
