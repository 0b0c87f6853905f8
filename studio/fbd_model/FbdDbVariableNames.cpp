/*
 * Builds the parts of a database variable's name from its type number, giving empty text for types
 * outside the range.
 */
#include "studio/fbd_model/FbdDbVariableNames.h"

#include <array>

namespace studio {

namespace {

constexpr std::array<std::string_view, 8> Prefixes{"ВА", "АВ", "ВД", "ДВ", "РВ", "ПВ", "ПЦ", "ПЛ"};
constexpr int32_t LastTypeWithAttributes = 5;

} // namespace

std::string_view DbVariablePrefix(int32_t variableType) {
    if (variableType < 1 || variableType > static_cast<int32_t>(Prefixes.size()))
        return {};
    // Types count from 1 and the array from 0, so type 3 reads index 2, "ВД".
    return Prefixes[static_cast<std::size_t>(variableType - 1)];
}

std::string DbAttributeSuffix(int32_t variableType, int32_t attributeNumber) {
    // Type 6 has a prefix but gets no suffix.
    if (attributeNumber == -1 || variableType < 1 || variableType > LastTypeWithAttributes)
        return {};
    return ".а" + std::to_string(attributeNumber);
}

} // namespace studio
