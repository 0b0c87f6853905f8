#pragma once
// What the function catalogue lists: items (a library, all functions, the project's functions, the project's
// algoblocks), in each item groups of functions under one name and counts, and in each group the callable members.
// Everything is held by value but the library records, which belong to the library catalogue.

#include <map>
#include <string>
#include <string_view>

namespace analysis {
class CachedLibrary;
}

namespace studio {

struct CatalogueKey {
    std::string Name;
    int ArgCount = 0;
    int RetCount = 0;
};

// Names compared ignoring letter case, as the Windows Cyrillic code page folds and orders them; then the smaller
// argument count, then the smaller result count. Names that differ in case alone, with equal counts, are one key.
struct CatalogueKeyLess {
    bool operator()(const CatalogueKey& left, const CatalogueKey& right) const;
};

// Member names in the byte order of the Windows Cyrillic code page, letter case counting.
struct AnsiByteLess {
    bool operator()(std::string_view left, std::string_view right) const;
};

struct CatalogueFunction {
    std::string Name2;
    std::string Name1;
    std::string Description;
    // The library's name, or the project item's name that finds the member's item again.
    std::string Library;
    int IsNumbering = 0;
    int IsArgsCountIndefinite = 0;
    int IsProjectFunction = 0;
    int IsProjectAlgoblock = 0;
    // The inputs a project function or algoblock was read with.
    int DeclaredArgCount = 0;

    bool operator==(const CatalogueFunction&) const = default;
};

struct CatalogueGroup {
    std::string Name2;
    std::string Name1;
    std::string Description;
    // By the member's full name.
    std::map<std::string, CatalogueFunction, AnsiByteLess> Members;
};

using CatalogueGroups = std::map<CatalogueKey, CatalogueGroup, CatalogueKeyLess>;

struct CatalogueItem {
    // Null but for a library's item.
    const analysis::CachedLibrary* Library = nullptr;
    // Shown in the list, and the key the item is found by.
    std::string ShortName;
    std::string Description;
    int Count = 0;
    int Reserved = 0;
    CatalogueGroups Groups;
};

} // namespace studio
