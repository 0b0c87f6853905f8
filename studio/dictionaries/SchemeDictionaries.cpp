#include "studio/dictionaries/SchemeDictionaries.h"

#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/dictionaries/DictionaryKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

namespace studio {

namespace {

template <class Kind>
IDictionaryInt& Build(DictionarySlot& slot, const CFbdSchemeBuilder& builder, DictionaryTable table,
                      IDictionaryOwner& owner) {
    const auto instance = static_cast<std::int32_t>(table);
    return slot.Replace(std::make_unique<Kind>(
        DictionaryTableHandles{builder.GetDictionaryTable(instance), builder.GetDictionaryUndo(instance)}, owner));
}

} // namespace

IDictionaryInt& SchemeDictionaries::GetVariableDictionary() {
    return Build<VariableDictionary>(slots_[0], builder_, DictionaryTable::Variables, owner_);
}

IDictionaryInt& SchemeDictionaries::GetConstantDictionary() {
    return Build<ConstantDictionary>(slots_[1], builder_, DictionaryTable::Constants, owner_);
}

IDictionaryInt& SchemeDictionaries::GetArgumentDictionary() {
    return Build<ArgumentDictionary>(slots_[2], builder_, DictionaryTable::Arguments, owner_);
}

IDictionaryInt& SchemeDictionaries::GetReturnDictionary() {
    return Build<ReturnDictionary>(slots_[3], builder_, DictionaryTable::Returns, owner_);
}

} // namespace studio
