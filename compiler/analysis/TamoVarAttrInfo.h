#pragma once
// An attribute table of system variables, taken from the library VLTagMeta: for a variable kind and an
// attribute number, the attribute's name, value type and place. The library stays loaded while the table is
// used. Its two loaders, ControllerDbVarAttrLoader and ServerDbVarAttrLoader, each exist once per process; the
// semantic analysis takes the attribute types from the one of the target.

#include "common/DbVarKind.h"
#include "common/DllLoad.h"
#include "compiler/analysis/AttributeTypeSource.h"
#include "compiler/frontend/MessageId.h"
#include "interfaces/VarAttrInfo.h"

#include <cstdint>
#include <string>

namespace analysis {

using TamoVarAttribute = VarAttribute;

class TamoVarAttrInfo : public AttributeTypeSource {
public:
    ~TamoVarAttrInfo() override;
    TamoVarAttrInfo(const TamoVarAttrInfo&) = delete;
    TamoVarAttrInfo& operator=(const TamoVarAttrInfo&) = delete;

    // False when there is no table or the table does not know the attribute for the kind.
    bool GetAttribute(common::DbVarKind kind, std::int32_t number, TamoVarAttribute& attribute) const;
    bool HasTable() const { return table_ != nullptr; }

    std::optional<int> AttributeValueType(int dbVarKind, std::int32_t attributeNumber) const override;

protected:
    // Loads the library, calls the export and keeps its table. When the library, the export or the table is
    // missing, reports the error `unavailableErrorId` without position and stays without table.
    TamoVarAttrInfo(const std::string& libraryName, const char* exportName, frontend::MessageId unavailableErrorId);

private:
    common::DllLoad library_;
    VLTagMeta* table_ = nullptr;
};

} // namespace analysis
