#pragma once
// The names of one tab of the automatic-variables pane, which the debugger itself offers.

#include "studio/debugging/watch/CVariableDoc.h"

namespace studio {

class CAutoVariableDoc : public CVariableDoc {
public:
    using CVariableDoc::CVariableDoc;

    // Appends the name unless an equal one is there.
    void AddNameOnce(const std::string& name);
    // Replaces the names by those the debug manager enumerates with the two requests; names with "#" are the
    // debugger's own and are left out. False when the debugger offers no enumeration, the names then empty.
    bool Enumerate(std::uint32_t initialCode, std::uint32_t nextCode);
};

} // namespace studio
