#pragma once
// Where the semantic analysis learns the value type of a system variable's attribute: the attribute table of the
// controller database or of the server database, whichever the target uses.

#include <cstdint>
#include <optional>

namespace analysis {

class AttributeTypeSource {
public:
    virtual ~AttributeTypeSource() = default;

    // The VARTYPE of the attribute's value; none when variables of the kind (a DbVarKind code) have no attribute of
    // that number.
    virtual std::optional<int> AttributeValueType(int dbVarKind, int32_t attributeNumber) const = 0;
};

} // namespace analysis
