#pragma once
// The debug manager as far as the shell needs it until the debugging front end takes its place: a subscriber
// on the debugger thread that serves no request yet.

#include "studio/shell/mediator/MAbonent.h"

namespace studio {

class CDebugManager : public mediator::MAbonent {
public:
    // Subscribes on the constructing thread, the debugger thread.
    CDebugManager();
};

} // namespace studio
