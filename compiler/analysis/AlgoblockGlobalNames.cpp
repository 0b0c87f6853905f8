/*
 * Defines the fixed names and builds the state function names around a family name: "bool" gives
 * _#save_algoblock_bool_state_val#_ and _#restore_algoblock_bool_state_val#_.
 */
#include "compiler/analysis/AlgoblockGlobalNames.h"

namespace analysis::AlgoblockGlobalNames {

const std::string AlgoblockNumber = "_#ALGOBLOCK_NUMBER#_";
const std::string GetUniqueAlgoblockNum = "_#get_unique_algoblock_num#_";
const std::string ConvertAlgoblockNumToUniqueAlgoblockNum = "_#convert_algoblock_num_to_unique_algoblock_num#_";

std::string SaveStateFunction(std::string_view family) {
    return "_#save_algoblock_" + std::string(family) + "_state_val#_";
}

std::string RestoreStateFunction(std::string_view family) {
    return "_#restore_algoblock_" + std::string(family) + "_state_val#_";
}

} // namespace analysis::AlgoblockGlobalNames
