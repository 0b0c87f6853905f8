#pragma once
// The title of a platform column of the binding grid: the names of its run-time system, version and operating
// system as the target catalogue gives them.

#include "shelf/CTargetCode.h"
#include "shelf/LibrarianDat.h"

#include <string>

namespace shelfdesk {

// "ТКС 1.00 Windows"; a part the catalogue does not name is shown by its code, so that a catalogue with gaps in
// its name tables still shows every column.
std::string PlatformTitle(const shelf::LibrarianDat& catalogue, const shelf::CTargetCode& code);

} // namespace shelfdesk
