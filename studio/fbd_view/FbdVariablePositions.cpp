/*
 * Maps variable elements to their position texts, taking all texts of one call from a single
 * source, the debugger or the host's database lists. An element left out of the map is one that
 * was not asked about, while one asked about without an answer gets the unknown mark. The keys are
 * element pointers, so the map is good only while those objects live.
 */
#include "studio/fbd_view/FbdVariablePositions.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/FbdScheme.h"
#include "studio/fbd_view/FbdViewHost.h"

namespace studio {

namespace {

// The pattern of a variable of the controller's or the server's database.
constexpr int32_t DbVariablePattern = 1;
// The database tables whose lists hold positions.
constexpr int32_t FirstListedType = 1;
constexpr int32_t LastListedType = 5;

} // namespace

FbdPositionTexts CollectVariablePositions(const FbdScheme& scheme, FbdViewHost& host) {
    const bool fromDebugger =
        host.GetIdeMode() == IdeModeDebug && host.IsControllerTarget() && host.IsRemoteDebugging();
    // The lists are loaded once, ahead of the lookups in the loop; the debugger's answers do not
    // need them.
    if (!fromDebugger)
        host.LoadDbPositions();
    FbdPositionTexts texts;
    for (const auto& [key, element] : scheme.GetElementMap()) {
        if (key.kind != fbdformat::FbdVariableKind)
            continue;
        const auto& parameters = static_cast<const CFBDElemVariable&>(*element).GetParameters();
        std::string text;
        if (fromDebugger) {
            if (parameters.pattern != DbVariablePattern)
                continue;
            text = host.GetDebuggerPosition(parameters.variableType, parameters.variableNumber);
        } else {
            // Both limits belong to the range: type 5 is looked up, type 6 gets no entry at all.
            if (parameters.variableType < FirstListedType || parameters.variableType > LastListedType)
                continue;
            text = host.FindDbPosition(parameters.variableType, parameters.variableNumber).value_or("");
        }
        texts[element.get()] = text.empty() ? UnknownPositionText : text;
    }
    return texts;
}

} // namespace studio
