/*
 * Tells which object a row belongs to, looking up the keys of the owner fields once per table and
 * reusing them for later rows.
 */
#include "studio/fbd_storage/FbdOwnedTables.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace studio {

namespace {

struct OwnerKeys {
    fbdformat::FbdFieldKey table;
    fbdformat::FbdFieldKey number;
};

// Found once: owned rows are read by the thousand.
const OwnerKeys& KeysOf(const FbdOwnedTable& table) {
    static const std::vector<OwnerKeys> keys = [] {
        std::vector<OwnerKeys> found;
        for (const FbdOwnedTable& owned : FbdOwnedTables) {
            const fbdformat::FbdTableDefinition& definition = fbdformat::SchemeTable(owned.instance);
            found.push_back(
                {{definition, fbdformat::FbdField::FBDOwnerTable}, {definition, fbdformat::FbdField::FBDOwnerNumber}});
        }
        return found;
    }();
    // The keys were filled in the order of FbdOwnedTables, so a table's position there is its
    // index here: FbdContactKind is second and uses keys[1]. The table must be one of that list.
    return keys[static_cast<std::size_t>(FindOwnedTable(table.instance) - std::begin(FbdOwnedTables))];
}

} // namespace

const FbdOwnedTable* FindOwnedTable(int32_t instance) {
    const auto* found = std::find_if(std::begin(FbdOwnedTables), std::end(FbdOwnedTables),
                                     [instance](const FbdOwnedTable& table) { return table.instance == instance; });
    return found == std::end(FbdOwnedTables) ? nullptr : found;
}

int32_t RowOwner(const FbdOwnedTable& table, const fbdformat::FbdRecord& row) {
    const OwnerKeys& keys = KeysOf(table);
    // The number means something only together with the table: 5 in a row naming another kind is
    // some other object's id.
    return row.GetInt(keys.table) == table.ownerKind ? row.GetInt(keys.number) : 0;
}

} // namespace studio
