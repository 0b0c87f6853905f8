#pragma once
// The dictionaries of an open program: its variables, constants, input and output parameters over the tables
// of its scheme file, each with the undo history of its table. Every getter builds a new object over the present
// table and destroys the one it built before; the program document keeps this and tells of modifications.

#include "studio/dictionaries/DictionarySlot.h"
#include "studio/dictionaries/IDictionaryOwner.h"

#include <array>

namespace studio {

class CFbdSchemeBuilder;

class SchemeDictionaries {
public:
    // Both must outlive this.
    SchemeDictionaries(const CFbdSchemeBuilder& builder, IDictionaryOwner& owner) : builder_(builder), owner_(owner) {}

    IDictionaryInt& GetVariableDictionary();
    IDictionaryInt& GetConstantDictionary();
    IDictionaryInt& GetArgumentDictionary();
    IDictionaryInt& GetReturnDictionary();

private:
    const CFbdSchemeBuilder& builder_;
    IDictionaryOwner& owner_;
    std::array<DictionarySlot, 4> slots_;
};

} // namespace studio
