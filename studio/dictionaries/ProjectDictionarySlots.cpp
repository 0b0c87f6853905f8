/*
 * Builds the project's variable and constant dictionaries: each call takes the table and undo
 * handles the project holds at that moment, wraps them in a new object and hands it to that kind's
 * slot.
 */
#include "studio/dictionaries/ProjectDictionarySlots.h"

#include "studio/dictionaries/DictionaryKinds.h"
#include "studio/project/ProjectDictionaries.h"

namespace studio {

IDictionaryInt& ProjectDictionarySlots::CreateVariableDictionary() {
    return variables_.Replace(std::make_unique<VariableDictionary>(
        DictionaryTableHandles{tables_.GetVariableTable(), tables_.GetVariableUndo()}, owner_));
}

IDictionaryInt& ProjectDictionarySlots::CreateConstantDictionary() {
    return constants_.Replace(std::make_unique<ConstantDictionary>(
        DictionaryTableHandles{tables_.GetConstantTable(), tables_.GetConstantUndo()}, owner_));
}

} // namespace studio
