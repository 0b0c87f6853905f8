/*
 * Maps a dictionary category to its table; global and local dictionaries of the same sort share
 * one table id.
 */
#include "studio/dictionaries/DictionaryCategory.h"

namespace studio {

DictionaryTable TableOfCategory(DictionaryCategory category) {
    switch (category) {
    case DictionaryCategory::GlobalVariables:
    case DictionaryCategory::LocalVariables:
        return DictionaryTable::Variables;
    case DictionaryCategory::GlobalConstants:
    case DictionaryCategory::LocalConstants:
        return DictionaryTable::Constants;
    case DictionaryCategory::InputParameters:
        return DictionaryTable::Arguments;
    case DictionaryCategory::OutputParameters:
        return DictionaryTable::Returns;
    }
    // Zero is no enumerator of DictionaryTable, so callers can test for it by comparing with
    // DictionaryTable{}.
    return DictionaryTable{};
}

} // namespace studio
