#pragma once
// Breakpoints on diagram elements: which kinds stop the program, and the entries the project keeps for them.

#include "studio/shell/documents/DocumentState.h"

#include <cstdint>

namespace studio {

class CFBDElement;

// Comments, data arrays and block orders are never executed, so they take no breakpoint.
bool TakesBreakpoint(std::int32_t kind);

// The entry of a diagram element: no text line, no failure. A cleared entry (set false) asks to remove it.
BreakpointEntry ElementBreakpoint(const CFBDElement& element, bool set, bool enabled);

} // namespace studio
