#pragma once
// The tables a scheme file of format version 6 stores in other layouts than the current format: comments end before
// the fields that place them in a block, and expressions before their pattern code. Versions 7 and 8 store every
// table in its current layout.

#include "fbdformat/FbdTableDefinition.h"
#include "platform/tablestore/TableStoreDb.h"

#include <cstdint>

namespace fbdformat {

// The layout of the table of the instance in a version-6 file; throws std::out_of_range for an id no table has.
const FbdTableDefinition& SchemeTableV6(int32_t instance);

// The definitions a version-6 file's tables were created from.
tablestore::TableStoreDb::DefinitionSource SchemeDefinitionsV6();

} // namespace fbdformat
