/*
 * Gives access to a program's four dictionary tables in two ways. The getters build a dictionary
 * over a table with its undo history and keep it in a slot, so the reference they return lasts
 * until the same getter runs again. Reading all rows and renaming one go through short-lived local
 * dictionaries, which leaves the objects in the slots alone. The template argument chooses the
 * dictionary class, and the enum value chooses the table in the builder.
 */
#include "studio/dictionaries/SchemeDictionaries.h"

#include "platform/win/AnsiCompare.h"
#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/dictionaries/DictionaryKinds.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <algorithm>

namespace studio {

namespace {

// The new dictionary is constructed before Replace is entered, so when its constructor throws, the
// slot still holds the former object.
template <class Kind>
IDictionaryInt& Build(DictionarySlot& slot, const CFbdSchemeBuilder& builder, DictionaryTable table,
                      IDictionaryOwner& owner) {
    // The enum value is the table's own number in the scheme, for example 322 for the input
    // parameters.
    const auto instance = static_cast<std::int32_t>(table);
    return slot.Replace(std::make_unique<Kind>(
        DictionaryTableHandles{builder.GetDictionaryTable(instance), builder.GetDictionaryUndo(instance)}, owner));
}

// Gives "" both for a cell that cannot be read and for one that holds something other than text.
// The pointer looks into the local value, so the text is copied out before returning.
std::string TextOf(const IDictionaryInt& dictionary, std::int32_t id, std::uint32_t column) {
    DictionaryValue value;
    const std::string* stored = dictionary.GetValue(id, column, value) ? std::get_if<std::string>(&value) : nullptr;
    return stored != nullptr ? *stored : std::string();
}

// The rows of one table; the name and the type sit in the given columns of its kind.
template <class Kind>
void ReadRows(const CFbdSchemeBuilder& builder, DictionaryTable table, IDictionaryOwner& owner,
              std::uint32_t nameColumn, std::vector<SchemeDictionaryEntry>& entries) {
    const auto instance = static_cast<std::int32_t>(table);
    try {
        // The undo handle is null because nothing is written through this object.
        const Kind dictionary(DictionaryTableHandles{builder.GetDictionaryTable(instance), nullptr}, owner);
        for (const std::int32_t id : dictionary.GetRowIds())
            entries.push_back({table, id, TextOf(dictionary, id, nameColumn), TextOf(dictionary, id, nameColumn + 1)});
    } catch (const IDictionaryInt::Error&) {
        // A scheme without the table declares nothing in it.
    }
}

// The checks run before the write: the id must still be among the rows and the stored name must
// equal from, in either case. With from "speed" a row now called "SPEED" is renamed, while one
// called "Level" is left as it is.
template <class Kind>
bool RenameIn(const CFbdSchemeBuilder& builder, DictionaryTable table, IDictionaryOwner& owner,
              std::uint32_t nameColumn, std::int32_t id, const std::string& from, const std::string& to,
              const std::string& caption) {
    const auto instance = static_cast<std::int32_t>(table);
    try {
        Kind dictionary(
            DictionaryTableHandles{builder.GetDictionaryTable(instance), builder.GetDictionaryUndo(instance)}, owner);
        const auto& ids = dictionary.GetRowIds();
        if (std::find(ids.begin(), ids.end(), id) == ids.end() ||
            !win::EqualNoCase(TextOf(dictionary, id, nameColumn), from) || !dictionary.SetValue(id, nameColumn, to))
            return false;
        // The change becomes one undo step here, and the result of the commit is the caller's
        // answer.
        return dictionary.CommitStep(caption);
    } catch (const IDictionaryInt::Error&) {
        return false;
    }
}

} // namespace

// The number passed is the column of the name, with the type right after it: 0 and 1 for variables
// and constants, 1 and 2 for both kinds of parameters.
std::vector<SchemeDictionaryEntry> SchemeDictionaries::ReadEntries() const {
    std::vector<SchemeDictionaryEntry> entries;
    ReadRows<VariableDictionary>(builder_, DictionaryTable::Variables, owner_, 0, entries);
    ReadRows<ConstantDictionary>(builder_, DictionaryTable::Constants, owner_, 0, entries);
    ReadRows<ArgumentDictionary>(builder_, DictionaryTable::Arguments, owner_, 1, entries);
    ReadRows<ReturnDictionary>(builder_, DictionaryTable::Returns, owner_, 1, entries);
    return entries;
}

bool SchemeDictionaries::RenameRow(DictionaryTable table, std::int32_t id, const std::string& from,
                                   const std::string& to, const std::string& caption) {
    switch (table) {
    case DictionaryTable::Variables:
        return RenameIn<VariableDictionary>(builder_, table, owner_, 0, id, from, to, caption);
    case DictionaryTable::Constants:
        return RenameIn<ConstantDictionary>(builder_, table, owner_, 0, id, from, to, caption);
    case DictionaryTable::Arguments:
        return RenameIn<ArgumentDictionary>(builder_, table, owner_, 1, id, from, to, caption);
    case DictionaryTable::Returns:
        return RenameIn<ReturnDictionary>(builder_, table, owner_, 1, id, from, to, caption);
    }
    return false;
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
