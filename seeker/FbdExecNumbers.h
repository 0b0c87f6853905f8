#pragma once
// The execution numbers of the elements of every scheme read, by scheme path (ignoring case) and by the element's
// kind code and number: the position pair that the syntax tree carries for whatever an element made.

#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace seeker {

class FbdExecNumbers {
public:
    void Clear() { schemes_.clear(); }
    // False when the scheme cannot be opened or one of its element tables cannot be read.
    bool AddScheme(const std::string& path);
    std::optional<int32_t> Find(const std::string& path, int32_t kind, int32_t element) const;

private:
    std::map<std::string, std::map<std::pair<int32_t, int32_t>, int32_t>, win::AnsiLessNoCase> schemes_;
};

} // namespace seeker
