/*
 * Answers the grid's questions about names from the keyword store; a word and a prefix go through
 * the same lookup.
 */
#include "studio/dictionaries/view/KeyWordReservedNames.h"

#include "studio/shell/CKeyWordsStore.h"

#include <string>

namespace studio {

bool KeyWordReservedNames::IsKeyWord(std::string_view name) const {
    return words_.IsKeyWord(std::string(name)) != 0;
}

bool KeyWordReservedNames::IsSystemPrefix(std::string_view prefix) const {
    return words_.IsKeyWord(std::string(prefix)) != 0;
}

} // namespace studio
