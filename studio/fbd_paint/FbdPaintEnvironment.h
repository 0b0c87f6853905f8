#pragma once
// What the diagram painters need to know of the IDE around them: the debugger's state and the names of types.
// The view fills it from the project manager before a paint pass; the painters only read it.

#include <cstdint>
#include <functional>
#include <string>

namespace studio {

struct FbdPaintEnvironment {
    // The scheme painted is open in the active window and the debugger stands in its file: the mark of the
    // current position is red; on any other scheme it is white, which erases a mark left there.
    bool debuggedSchemeActive = false;
    // The view is showing values the debugger has just reported: values that changed since the last refresh
    // turn red.
    bool valueRefresh = false;
    // The program is debugged on the controller, which does not report loop counters.
    bool debugRemote = false;
    // The short name of a contact's data type; empty for a type without one.
    std::function<std::string(int32_t)> typeShortName;
};

} // namespace studio
