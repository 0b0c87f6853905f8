#pragma once
// How a variable of the controller or server database is named in a diagram: a prefix by its table, its number,
// and for the tables of inputs, outputs and manual input its attribute.

#include <cstdint>
#include <string>
#include <string_view>

namespace studio {

// "ВА", "АВ", "ВД", "ДВ", "РВ", "ПВ", "ПЦ", "ПЛ" for the types 1 to 8; empty for any other type.
std::string_view DbVariablePrefix(int32_t variableType);
// ".а3" for attribute 3 of a type that shows attributes (1 to 5); empty for no attribute (−1) or another type.
std::string DbAttributeSuffix(int32_t variableType, int32_t attributeNumber);

} // namespace studio
