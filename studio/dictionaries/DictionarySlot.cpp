/*
 * Takes over a non-null dictionary; the returned reference lasts until the next Replace or Reset.
 */
#include "studio/dictionaries/DictionarySlot.h"

namespace studio {

IDictionaryInt& DictionarySlot::Replace(std::unique_ptr<IDictionaryInt> dictionary) {
    dictionary_ = std::move(dictionary);
    return *dictionary_;
}

} // namespace studio
