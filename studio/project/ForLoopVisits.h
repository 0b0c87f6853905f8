#pragma once
// The counter a FOR loop of a diagram shows while it is debugged. The debugger reports a loop as the place of
// execution at each of its passes, but not which pass it is: the counter is counted from the reports, with the
// order in which the loops of the file were last reported telling a new entry into a loop from its next pass.

#include "studio/shell/documents/CProgramDoc.h"

#include <cstdint>
#include <vector>

namespace studio {

// The loop's counter after one more report of it; `visited` (the file's loops, the one reported last at the end)
// is brought up to date.
std::uint32_t CountLoopVisit(std::vector<std::int32_t>& visited, std::int32_t number, const LoopCounter& loop);

} // namespace studio
