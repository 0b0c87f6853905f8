#pragma once
// Whether a called name is an algoblock: a catalogue function of that name flagged as numbering, or, when the
// catalogue has no function of that name at all, one of the project's own algoblocks.

#include <string>

namespace analysis {

class LibrarianCache;
class UserUnitNamesExtractor;

bool IsAlgoblockCall(const std::string& name, const LibrarianCache& catalogue,
                     const UserUnitNamesExtractor& userAlgoblocks);

} // namespace analysis
