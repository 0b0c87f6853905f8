#pragma once
// One concrete function that a call of an overloaded base name may turn into: the base name followed by a
// data-type suffix ("Add" and "Add_i16").

#include <string>
#include <vector>

namespace analysis {

struct OverloadCandidate {
    // As the library or the project spells it, suffix included.
    std::string fullName;
    // Data-type codes of the parameters, in order; 0 for a library type without a language type.
    std::vector<int> paramTypes;
    // Arguments beyond the parameters are tested against the last parameter's type.
    bool repeatLast = false;
};

} // namespace analysis
