/*
 * Looks a variable up in the translator's shared attribute table; a missing table and a missing
 * entry both come back as false.
 */
#include "netprobe/ControllerAttributes.h"

#include "compiler/analysis/ControllerDbVarAttrLoader.h"

namespace netprobe {

bool FindControllerAttribute(common::DbVarKind kind, std::int32_t number, analysis::TamoVarAttribute& attribute) {
    const analysis::ControllerDbVarAttrLoader* table = analysis::ControllerDbVarAttrLoader::Instance();
    return table != nullptr && table->GetAttribute(kind, number, attribute);
}

} // namespace netprobe
