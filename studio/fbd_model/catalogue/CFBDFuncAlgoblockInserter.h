#pragma once
// The catalogue of everything a function element can call: the functions of the libraries the library core offers
// for the project's target, grouped by base name and counts, and the project's own functions and algoblocks; and
// the call template of a chosen function. Failures are told by a result of 0, never by a message.
//
// A library often carries one function per data type under typed names ("Add_i16", "Add_r32") and sometimes a
// generic one under the plain name: the typed names are cut to their base, and functions of one base name with
// equal argument and result counts form one group, shown under the base name.

#include "compiler/analysis/LibrarianCache.h"
#include "studio/fbd_model/FunctionCallTemplate.h"
#include "studio/fbd_model/catalogue/CatalogueItem.h"

#include <memory>
#include <string>
#include <vector>

namespace studio {

class CProjectManager;

class CFBDFuncAlgoblockInserter {
public:
    static constexpr const char* AllFunctionsName = "...";
    static constexpr const char* ProjectFunctionsName = "Функции проекта";
    static constexpr const char* ProjectAlgoblocksName = "Алгоблоки проекта";

    // Reads the libraries of the target and builds the items. Without a project manager the project's items are
    // there, empty.
    CFBDFuncAlgoblockInserter(const VLTargetCode& target, CProjectManager* project);
    virtual ~CFBDFuncAlgoblockInserter() = default;

    // Reads the libraries of the target again and, when that succeeds, rebuilds the items; a failed read leaves
    // the items, and the library records they point to, as they were. The read's result, 0 on failure.
    int LoadLibraries(const VLTargetCode& target);
    const std::vector<CatalogueItem>& GetAllFunctions() const { return items_; }
    const analysis::LibrarianCache& GetLibraryCatalogue() const { return *libraries_; }
    int Rebuild();
    // The project's units are collected and read again for the one item.
    int RefreshProjectFunctions();
    int RefreshProjectAlgoblocks();
    // Both project items anew, after the library items.
    int RefreshProjectItems();

    // The name without the first type suffix of the list found past its first character.
    static std::string StripTypeSuffix(const std::string& name);
    static CatalogueKey MakeKey(const std::string& name, int argCount, int retCount) {
        return {name, argCount, retCount};
    }
    // The state of the function-list dialog's check box that shows the typed members of each group.
    void SetShowTypedFunctions(int show) { showTypedFunctions_ = show; }
    int GetShowTypedFunctions() const { return showTypedFunctions_; }

    // The first item of the short name, ignoring case; false when there is none.
    bool FindItem(const std::string& shortName, CatalogueItem& item) const;
    // The template of the call of the function chosen in the item under the counts of its group; 0 when the item,
    // the group or the function's interface is not found.
    int FillCallTemplate(const std::string& itemName, const std::string& functionName, const std::string& numberText,
                         const std::string& extraInputText, int argCount, int retCount,
                         FunctionCallTemplate& callTemplate) const;
    int FillInputs(const CatalogueFunction& member, FunctionCallTemplate& callTemplate) const;
    int FillOutputs(const CatalogueFunction& member, FunctionCallTemplate& callTemplate) const;
    static std::int32_t VariantTypeToContactType(std::uint16_t type);

private:
    const CatalogueItem* FindItemEntry(const std::string& shortName) const;
    // The item of a project member, when a project manager can read its interface.
    const CatalogueItem* FindProjectItem(const CatalogueFunction& member) const;
    CatalogueGroups BuildLibraryMap(const CatalogueItem& item) const;
    CatalogueItem MakeProjectFunctionsItem() const;
    CatalogueItem MakeProjectAlgoblocksItem() const;
    CatalogueGroups BuildProjectFunctionMap() const;
    CatalogueGroups BuildProjectAlgoblockMap() const;
    void Refresh(const char* shortName, CatalogueGroups (CFBDFuncAlgoblockInserter::*build)() const);

    // The inputs, with any extra ones, or the outputs of a library function.
    int FillLibraryContacts(const CatalogueFunction& member, bool inputs, FunctionCallTemplate& callTemplate) const;
    // The inputs or the outputs of a project function or algoblock.
    int FillProjectContacts(const CatalogueFunction& member, bool inputs, FunctionCallTemplate& callTemplate) const;

    CProjectManager* project_;
    std::unique_ptr<analysis::LibrarianCache> libraries_;
    // The next read goes here, so that a failed one leaves the records the items point to alone.
    std::unique_ptr<analysis::LibrarianCache> nextLibraries_;
    std::vector<CatalogueItem> items_;
    int showTypedFunctions_ = 0;
};

} // namespace studio
