#pragma once
// The tables whose rows belong to one object each: a line's route points, a function's pins and a data array's
// positions, each row naming its owner's table and id.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"

#include <cstdint>

namespace studio {

struct FbdOwnedTable {
    int32_t instance;
    int32_t ownerKind;
};

// In the order a load attaches them.
inline constexpr FbdOwnedTable FbdOwnedTables[] = {
    {fbdformat::FbdConnectionPointKind, fbdformat::FbdConnectionKind},
    {fbdformat::FbdContactKind, fbdformat::FbdFunctionKind},
    {fbdformat::FbdDataArrayNumberKind, fbdformat::FbdDataArrayKind},
};

// Null for a table of no owned rows.
const FbdOwnedTable* FindOwnedTable(int32_t instance);
// The id of the owner a row of the table names, or 0 when it names a table of another kind.
int32_t RowOwner(const FbdOwnedTable& table, const fbdformat::FbdRecord& row);

} // namespace studio
