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

// The rows of one table; the name and the type sit in the given columns of its kind.
template <class Kind>
void ReadRows(const CFbdSchemeBuilder& builder, DictionaryTable table, IDictionaryOwner& owner,
              std::uint32_t nameColumn, std::vector<SchemeDictionaryEntry>& entries) {
    const auto instance = static_cast<std::int32_t>(table);
    try {
        const Kind dictionary(DictionaryTableHandles{builder.GetDictionaryTable(instance), nullptr}, owner);
        const auto text = [&](std::int32_t id, std::uint32_t column) {
            DictionaryValue value;
            const std::string* stored =
                dictionary.GetValue(id, column, value) ? std::get_if<std::string>(&value) : nullptr;
            return stored != nullptr ? *stored : std::string();
        };
        for (const std::int32_t id : dictionary.GetRowIds())
            entries.push_back({table, id, text(id, nameColumn), text(id, nameColumn + 1)});
    } catch (const IDictionaryInt::Error&) {
        // A scheme without the table declares nothing in it.
    }
}

} // namespace

std::vector<SchemeDictionaryEntry> SchemeDictionaries::ReadEntries() const {
    std::vector<SchemeDictionaryEntry> entries;
    ReadRows<VariableDictionary>(builder_, DictionaryTable::Variables, owner_, 0, entries);
    ReadRows<ConstantDictionary>(builder_, DictionaryTable::Constants, owner_, 0, entries);
    ReadRows<ArgumentDictionary>(builder_, DictionaryTable::Arguments, owner_, 1, entries);
    ReadRows<ReturnDictionary>(builder_, DictionaryTable::Returns, owner_, 1, entries);
    return entries;
}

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
