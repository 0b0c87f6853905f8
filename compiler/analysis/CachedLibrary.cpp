/*
 * Searches a library's functions in the order they were added, and takes ownership of new ones.
 */
#include "compiler/analysis/CachedLibrary.h"

#include "platform/win/AnsiCase.h"

namespace analysis {

int CachedLibrary::FindFunction(const std::string& name) const {
    const std::string wanted = win::CharLowerA(name);
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        for (const std::string* candidate : {&functions_[i]->GetName1(), &functions_[i]->GetName2()}) {
            if (!candidate->empty() && win::CharLowerA(*candidate) == wanted) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// The vector holds pointers, so the returned reference survives later additions that make the
// vector reallocate.
const CachedFunction& CachedLibrary::AddFunction(std::unique_ptr<CachedFunction> function) {
    functions_.push_back(std::move(function));
    return *functions_.back();
}

} // namespace analysis
