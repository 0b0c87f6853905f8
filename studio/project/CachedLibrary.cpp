/*
 * Fills a library's function list and searches it by either of a function's two names.
 */
#include "studio/project/CachedLibrary.h"

#include "platform/win/AnsiCompare.h"

namespace studio {

int CachedLibrary::FindFunction(const std::string& name) const {
    for (std::size_t index = 0; index < functions_.size(); ++index) {
        const CachedFunction& function = functions_[index];
        // Unset names are skipped, so an empty search text finds nothing.
        const auto matches = [&name](const std::string& own) { return !own.empty() && win::lstrcmpiA(own, name) == 0; };
        if (matches(function.GetName1()) || matches(function.GetName2())) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void CachedLibrary::AddFunction(CachedFunction::Properties properties, std::vector<CachedFuncArg> arguments,
                                std::vector<CachedFuncRet> results) {
    // The new function keeps a pointer to this library; growing the list may invalidate references
    // from GetFunction.
    functions_.emplace_back(std::move(properties), std::move(arguments), std::move(results), *this);
}

} // namespace studio
