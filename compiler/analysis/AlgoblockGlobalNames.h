#pragma once
// The names that the algoblock transformations put into the tree: the hidden instance-number input of a converted
// algoblock and the built-in functions that number instances and keep their state. The code generator and the
// built-in registry know the same functions by these names.

#include <string>
#include <string_view>

namespace analysis::AlgoblockGlobalNames {

// The hidden input "Цел16" of a converted algoblock; also the first and last part of generated FOR variables.
extern const std::string AlgoblockNumber;
// Yields the instance number of an automatically numbered call.
extern const std::string GetUniqueAlgoblockNum;
// Yields the instance number of an explicitly numbered call.
extern const std::string ConvertAlgoblockNumToUniqueAlgoblockNum;

// The save and the restore function of a family of state values: "bool", "int8", "integer", "int16", "int32",
// "real", "real32" or "real64".
std::string SaveStateFunction(std::string_view family);
std::string RestoreStateFunction(std::string_view family);

} // namespace analysis::AlgoblockGlobalNames
