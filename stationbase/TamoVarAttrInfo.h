#pragma once
// The editor's view of the attribute table of controller-database variables: what one attribute of a kind is
// called, its VARTYPE and where its field lies in the record. ControllerDbVarAttrLoader takes the table from the
// library VLTagMeta, which keeps it for as long as it stays loaded.

#include "common/DbVarKind.h"
#include "common/DllLoad.h"
#include "interfaces/VarAttrInfo.h"

#include <cstdint>

namespace stationbase {

using AttributeInfo = VarAttribute;

class TamoVarAttrInfo {
public:
    // Attribute numbers the views look for; a table's numbers above it are never shown.
    static constexpr std::int32_t HighestAttribute = 150;

    explicit TamoVarAttrInfo(const VLTagMeta* table) : table_(table) {}
    virtual ~TamoVarAttrInfo() = default;
    TamoVarAttrInfo(const TamoVarAttrInfo&) = delete;
    TamoVarAttrInfo& operator=(const TamoVarAttrInfo&) = delete;

    bool HasTable() const { return table_ != nullptr; }
    // False when there is no table or it lacks the attribute.
    bool GetAttribute(common::DbVarKind kind, std::int32_t number, AttributeInfo& info) const;

protected:
    TamoVarAttrInfo() = default;
    void SetTable(const VLTagMeta* table) { table_ = table; }

private:
    const VLTagMeta* table_ = nullptr;
};

class ControllerDbVarAttrLoader : public TamoVarAttrInfo {
public:
    // Loads VLTagMeta and takes its controller table; throws DllLoad::Error when the library or its export is
    // missing. HasTable is false when the library could not read its attribute database.
    ControllerDbVarAttrLoader();

private:
    common::DllLoad library_;
};

} // namespace stationbase
