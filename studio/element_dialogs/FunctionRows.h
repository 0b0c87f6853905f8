#pragma once
// The rows of the functions list: one per name of each function of a catalogue item, and, on request, one per name
// of each typed variant. Rows are keyed by name in byte order, so a name given twice keeps the row added last.

#include "studio/fbd_model/catalogue/CatalogueItem.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

struct FunctionRow {
    std::string description;
    // What the catalogue finds the function by, besides its name.
    int argCount = 0;
    int retCount = 0;
    // The function's flags, which a function with typed variants takes from its first variant.
    int isNumbering = 0;
    int isArgsCountIndefinite = 0;
};

using FunctionRows = std::map<std::string, FunctionRow, AnsiByteLess>;

// Typed variants are listed only when asked for and only for a function that has more than one.
FunctionRows BuildFunctionRows(const CatalogueItem& item, bool showTyped);

// The item names as the library list shows them: all but the last two (the project's own functions and algoblocks)
// in byte order of the name, then those two.
std::vector<std::string> LibraryListNames(const std::vector<CatalogueItem>& items);

// The algoblock number typed: none (empty) or 1..32767.
bool IsAlgoblockNumberAccepted(std::string_view text);

// The typed variants are offered on platforms after version 7.11.
bool PlatformOffersTypedFunctions(float version);

} // namespace studio
