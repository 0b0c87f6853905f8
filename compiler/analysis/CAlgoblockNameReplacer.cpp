#include "compiler/analysis/CAlgoblockNameReplacer.h"

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/frontend/ProjectSettings.h"

namespace analysis {

CAlgoblockNameReplacer& CAlgoblockNameReplacer::Instance() {
    static CAlgoblockNameReplacer replacer;
    return replacer;
}

void CAlgoblockNameReplacer::Build(const frontend::ProjectSettings& settings) {
    if (built_) {
        return;
    }
    const LibrarianCache catalogue(settings.Target());
    Build(catalogue);
}

void CAlgoblockNameReplacer::Build(const LibrarianCache& catalogue) {
    if (built_) {
        return;
    }
    built_ = true;
    for (int i = 0; i < catalogue.GetFunctionCount(); ++i) {
        const CachedFunction& function = catalogue.GetFunction(i);
        if (function.IsNumbering() && function.IsSystem() && !function.GetName1().empty() &&
            !function.GetName2().empty()) {
            secondNames_.try_emplace(function.GetName1(), function.GetName2());
        }
    }
}

std::string CAlgoblockNameReplacer::Replace(const std::string& name) const {
    const auto found = secondNames_.find(name);
    return found == secondNames_.end() ? std::string() : found->second;
}

} // namespace analysis
