#pragma once
// The elements of a diagram follow the rows of its dictionaries: a row renamed takes the variables, array
// variables, constants and expressions that read it along, as one undo step of the scheme; an undo or a redo of
// such a step takes the rows back or forth again, so that the two never part.

#include "studio/dictionaries/SchemeDictionaries.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace studio {

class CFbdSchemeBuilder;
class FbdDocumentHost;
class FbdDocumentWindows;
class FbdEditSteps;

class FbdDictionaryRenames {
public:
    // The document's slots of the scheme, of its dictionaries and of its windows, each empty while it has none.
    FbdDictionaryRenames(const std::unique_ptr<CFbdSchemeBuilder>& scheme,
                         const std::unique_ptr<SchemeDictionaries>& dictionaries, FbdDocumentWindows* const& windows,
                         FbdDocumentHost& host, FbdEditSteps& steps)
        : scheme_(scheme), dictionaries_(dictionaries), windows_(windows), host_(host), steps_(steps) {}

    // What the dictionaries declare, as DictionaryChanged compares it next.
    void RememberEntries();
    // A row renamed takes its readers along, unless another row still declares the old name; a changed
    // declaration makes the project's schemes check their types.
    void DictionaryChanged();
    // After the scheme went back over a step that renamed elements after their rows, or forth over one.
    void AfterUndo() { CarryRenames(done_, undone_, true); }
    void AfterRedo() { CarryRenames(undone_, done_, false); }
    // A new step of the scheme ends what could be redone.
    void StepCommitted() { undone_.clear(); }
    // Another scheme: no step is left to carry.
    void Forget();

private:
    // A row renamed, which a step of the scheme carried to the elements that read it.
    struct Rename {
        DictionaryTable table;
        std::int32_t id;
        std::string from;
        std::string to;
    };
    using RenameSteps = std::vector<std::vector<Rename>>;

    // The elements that read the old name of a row of the table now read the new one; false when none did.
    bool RenameReaders(DictionaryTable table, const std::string& from, const std::string& to);
    // The rows take the names the elements read again, each as a step of its dictionary.
    void CarryRenames(RenameSteps& taken, RenameSteps& kept, bool back);

    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
    const std::unique_ptr<SchemeDictionaries>& dictionaries_;
    FbdDocumentWindows* const& windows_;
    FbdDocumentHost& host_;
    FbdEditSteps& steps_;
    std::vector<SchemeDictionaryEntry> entries_;
    // The renames of the scheme's rename steps that can be undone, and of those that can be redone, in their order.
    RenameSteps done_;
    RenameSteps undone_;
    // While the rows are renamed here, after an undo or a redo of the scheme: the elements stay.
    bool renamingRows_ = false;
};

} // namespace studio
