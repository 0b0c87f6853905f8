/*
 * Fills a document's names by asking the debug manager to start an enumeration and then requesting
 * one name after another until none is found.
 */
#include "studio/debugging/watch/CAutoVariableDoc.h"

#include "studio/shell/DebugCommands.h"

#include <algorithm>

namespace studio {

using mediator::MediatorMessage;

void CAutoVariableDoc::AddNameOnce(const std::string& name) {
    if (std::find(GetNames().begin(), GetNames().end(), name) == GetNames().end())
        AddName(name);
}

bool CAutoVariableDoc::Enumerate(std::uint32_t initialCode, std::uint32_t nextCode) {
    ClearNames();
    std::int32_t result = 0;
    MediatorMessage initial(initialCode, &result, MediatorMessage::BroadcastRequest);
    Send(initial);
    // Stays 0 when nobody answers the request, which counts as no enumeration.
    if (result == 0)
        return false;
    VarEnumRequest next;
    next.found = 1;
    for (;;) {
        MediatorMessage message(nextCode, &next, MediatorMessage::BroadcastRequest);
        Send(message);
        // The check of handled ends the loop when no one answers, as found would then stay 1.
        if (message.handled == 0 || next.found == 0)
            break;
        if (!next.name.empty() && next.name.find('#') == std::string::npos)
            AddNameOnce(next.name);
    }
    return true;
}

} // namespace studio
