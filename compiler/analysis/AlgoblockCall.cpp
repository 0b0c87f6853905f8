#include "compiler/analysis/AlgoblockCall.h"

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/UserAlgoblockNamesExtractor.h"

namespace analysis {

bool IsAlgoblockCall(const std::string& name, const LibrarianCache& catalogue,
                     const UserAlgoblockNamesExtractor& userAlgoblocks) {
    bool named = false;
    for (int i = 0; i < catalogue.GetFunctionCount(); ++i) {
        const CachedFunction& function = catalogue.GetFunction(i);
        if (win::lstrcmpiA(function.GetName1(), name) == 0 || win::lstrcmpiA(function.GetName2(), name) == 0) {
            if (function.IsNumbering()) {
                return true;
            }
            named = true;
        }
    }
    return !named && userAlgoblocks.Contains(name);
}

} // namespace analysis
