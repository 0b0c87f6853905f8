#pragma once
// The dictionaries of an open program: its variables, constants, input and output parameters over the tables
// of its scheme file, each with the undo history of its table. Every getter builds a new object over the present
// table and destroys the one it built before; the program document keeps this and tells of modifications.

#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/dictionaries/DictionarySlot.h"
#include "studio/dictionaries/IDictionaryOwner.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CFbdSchemeBuilder;

// One row of a program's dictionary as its elements read it: the name and the type as the table stores them.
struct SchemeDictionaryEntry {
    DictionaryTable table;
    std::int32_t id = 0;
    std::string name;
    std::string type;

    bool operator==(const SchemeDictionaryEntry&) const = default;
};

class SchemeDictionaries {
public:
    // Both must outlive this.
    SchemeDictionaries(const CFbdSchemeBuilder& builder, IDictionaryOwner& owner) : builder_(builder), owner_(owner) {}

    IDictionaryInt& GetVariableDictionary();
    IDictionaryInt& GetConstantDictionary();
    IDictionaryInt& GetArgumentDictionary();
    IDictionaryInt& GetReturnDictionary();

    // Every row of the four tables in the order of the tables and the rows; read through objects of its own, so
    // that those handed out stay. A table the scheme lacks gives no rows.
    std::vector<SchemeDictionaryEntry> ReadEntries() const;
    // The row of the table that still has the name `from` (ignoring case) takes the name `to` as one step of the
    // table's history under the caption, through an object of its own; false when the row is gone or named
    // otherwise now, nothing then changed.
    bool RenameRow(DictionaryTable table, std::int32_t id, const std::string& from, const std::string& to,
                   const std::string& caption);

private:
    const CFbdSchemeBuilder& builder_;
    IDictionaryOwner& owner_;
    std::array<DictionarySlot, 4> slots_;
};

} // namespace studio
