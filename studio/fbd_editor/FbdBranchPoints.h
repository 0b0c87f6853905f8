#pragma once
// The dots where lines leaving the same output part.

#include "studio/fbd_model/FbdScheme.h"

namespace studio {

// Empties every line's branch points, then gives each line of two that leave the same output contact the point
// where it parts from the other.
void UpdateBranchPoints(const FbdConnectionMap& lines);

} // namespace studio
