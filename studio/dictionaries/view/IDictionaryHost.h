#pragma once
// What a dictionary view is bound to: the program document for a program's dictionaries, the project manager for
// the project's. The view asks it for the dictionary of a category whenever it needs one, tells it of changes,
// and writes the lines of a whole check to its output under its file name.

#include "studio/dictionaries/CDictionaryVeryfier.h"
#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/dictionaries/IDictionaryOwner.h"

#include <string>

namespace studio {

class IDictionaryInt;
class ProjectOutput;

class IDictionaryHost : public IDictionaryOwner {
public:
    // A new object over the present table of the category, which ends the life of the one given before; null when
    // the host has no dictionary of that category.
    virtual IDictionaryInt* FetchDictionary(DictionaryCategory category) = 0;
    // Where the lines of a whole check go; null for none.
    virtual ProjectOutput* GetOutput() = 0;
    virtual CDictionaryVeryfier::Owner GetOutputOwner() const = 0;
    // The file name (with extension) the output lines name and lead to.
    virtual std::string GetFileName() const = 0;
    // A type of the dictionary was changed: every scheme of the project checks its lines at its next activation.
    virtual void TypesChanged() {}
};

} // namespace studio
