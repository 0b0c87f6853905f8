#pragma once
// The project's dictionaries of global variables and constants over the project manager's two tables. Every
// call builds a new object over the present table and destroys the one built before: the tables are made anew
// whenever the project file is read.

#include "studio/dictionaries/DictionarySlot.h"
#include "studio/dictionaries/IDictionaryOwner.h"

namespace studio {

class ProjectDictionaries;

class ProjectDictionarySlots {
public:
    // Both must outlive this.
    ProjectDictionarySlots(const ProjectDictionaries& tables, IDictionaryOwner& owner)
        : tables_(tables), owner_(owner) {}

    // Throw IDictionaryInt::TableMismatch while the project has no tables.
    IDictionaryInt& CreateVariableDictionary();
    IDictionaryInt& CreateConstantDictionary();

private:
    const ProjectDictionaries& tables_;
    IDictionaryOwner& owner_;
    DictionarySlot variables_;
    DictionarySlot constants_;
};

} // namespace studio
