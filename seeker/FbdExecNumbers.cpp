/*
 * Collects the run order of the elements of FBD schemes, keyed by scheme path and then by element
 * key, and answers lookups from memory. A scheme has to be added before its numbers can be found.
 */
#include "seeker/FbdExecNumbers.h"

#include "compiler/frontend/FbdDocumentReader.h"
#include "fbdformat/FbdSchemeFile.h"

namespace seeker {

bool FbdExecNumbers::AddScheme(const std::string& path) {
    frontend::FbdDocumentReader reader;
    reader.group = fbdformat::SchemeGroup;
    if (!reader.Open(path))
        return false;
    frontend::FbdElementMap elements;
    if (!reader.LoadElements(elements))
        return false;
    // Reached only after a complete load, so a failed one leaves schemes_ untouched.
    auto& numbers = schemes_[path];
    for (const auto& [key, element] : elements)
        numbers[key] = element->runOrder;
    return true;
}

std::optional<int32_t> FbdExecNumbers::Find(const std::string& path, int32_t kind, int32_t element) const {
    const auto scheme = schemes_.find(path);
    if (scheme == schemes_.end())
        return std::nullopt;
    const auto number = scheme->second.find({kind, element});
    return number == scheme->second.end() ? std::nullopt : std::optional(number->second);
}

} // namespace seeker
