/*
 * Builds a lookup table from the catalogue once, in the constructor, and answers every later query
 * from that copy of the names.
 */
#include "compiler/analysis/CAlgoblockNameReplacer.h"

#include "compiler/analysis/LibrarianCache.h"

namespace analysis {

CAlgoblockNameReplacer::CAlgoblockNameReplacer(const LibrarianCache& catalogue) {
    for (int i = 0; i < catalogue.GetFunctionCount(); ++i) {
        const CachedFunction& function = catalogue.GetFunction(i);
        if (function.IsNumbering() && function.IsSystem() && !function.GetName1().empty() &&
            !function.GetName2().empty()) {
            secondNames_.try_emplace(function.GetName1(), function.GetName2());
        }
    }
}

// An empty result can only mean that the name was not found, since entries with an empty second
// name are not stored.
std::string CAlgoblockNameReplacer::Replace(const std::string& name) const {
    const auto found = secondNames_.find(name);
    return found == secondNames_.end() ? std::string() : found->second;
}

} // namespace analysis
