#pragma once
// The attributes of controller-database variables (type, size, offset and bit in the record) for reading and
// writing them in the controller. They come from the controller table of VLTagMeta through the translator's own
// loader, one per process, created on first use. Without the library, its export or its table nothing is reported
// here: every lookup answers false and the variable method that asked fails with its own message.

#include "common/DbVarKind.h"
#include "compiler/analysis/TamoVarAttrInfo.h"

#include <cstdint>

namespace netprobe {

// False when there is no table or the table has no such attribute for the kind.
bool FindControllerAttribute(common::DbVarKind kind, std::int32_t number, analysis::TamoVarAttribute& attribute);

} // namespace netprobe
