/*
 * A name the catalogue knows is settled by its flag alone, so a catalogue function that does not
 * number hides a project algoblock of that name.
 */
#include "compiler/analysis/AlgoblockCall.h"

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/UserUnitNamesExtractor.h"

namespace analysis {

bool IsAlgoblockCall(const std::string& name, const LibrarianCache& catalogue,
                     const UserUnitNamesExtractor& userAlgoblocks) {
    const std::optional<bool> numbering = catalogue.IsNumberingName(name);
    return numbering ? *numbering : userAlgoblocks.Contains(name);
}

} // namespace analysis
