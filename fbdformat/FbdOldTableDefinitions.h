#pragma once
// The tables of scheme files of the older format versions 3 to 8. Every record those versions changed is the
// leading part of the current record of its table: the same fields at the same offsets, only fewer of them. The
// records they left as they are keep the current definition.

#include "fbdformat/FbdTableDefinition.h"
#include "platform/tablestore/TableStoreDb.h"

#include <cstdint>
#include <span>

namespace fbdformat {

constexpr int32_t OldestSchemeVersion = 3;
constexpr int32_t NewestOldSchemeVersion = 8;

// The definition of a table as the version stores it: null for a table that version has not, and
// std::out_of_range thrown for a version outside 3 to 8.
const FbdTableDefinition* FindOldSchemeTable(int32_t version, int32_t instance);
// The same; std::out_of_range thrown for a table that version has not.
const FbdTableDefinition& OldSchemeTable(int32_t version, int32_t instance);
// The instances of the version's element and dictionary tables in the order its reader loads them; the
// properties table is not among them.
std::span<const int32_t> OldSchemeTables(int32_t version);

// The definitions the store of a file of that version creates its tables from.
tablestore::TableStoreDb::DefinitionSource OldSchemeDefinitions(int32_t version);

} // namespace fbdformat
