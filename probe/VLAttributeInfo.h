#pragma once
// The attribute tables of system variables as the debugger reads them: each class loads VLTagMeta and keeps the
// table of its export, shared by every debugger object of the process (Singleton). A table that VLTagMeta could
// not build answers 0 to every lookup, and so do kinds other than the five system-variable kinds.

#include "common/DbVarKind.h"
#include "common/DllLoad.h"
#include "interfaces/VarAttrInfo.h"
#include "probe/Singleton.h"

#include <cstdint>

namespace probe {

class VLAttributeInfo {
public:
    virtual ~VLAttributeInfo() = default;
    VLAttributeInfo(const VLAttributeInfo&) = delete;
    VLAttributeInfo& operator=(const VLAttributeInfo&) = delete;

    // VT_I2, VT_I4, VT_R4, VT_BSTR, VT_BOOL or VT_UI1; 0 for every other type.
    std::int32_t GetType(common::DbVarKind kind, std::int32_t attribute) const;
    std::int32_t GetOffset(common::DbVarKind kind, std::int32_t attribute) const;
    std::int32_t GetShift(common::DbVarKind kind, std::int32_t attribute) const;
    std::int32_t GetId(common::DbVarKind kind, std::int32_t attribute) const;

protected:
    // Loads VLTagMeta and takes the table of the export; throws DllLoad::Error when either is missing.
    explicit VLAttributeInfo(const char* exportName);

private:
    const VLTagMeta* table_ = nullptr;
    common::DllLoad module_;
};

// Reached through Instance; the constructors are public only for the Singleton to make the instance.
class VLServerAttributeInfo : public Singleton<VLServerAttributeInfo>, public VLAttributeInfo {
public:
    VLServerAttributeInfo() : VLAttributeInfo(GetServerDbVarAttrInfoName) {}
};

class VLControllerAttributeInfo : public Singleton<VLControllerAttributeInfo>, public VLAttributeInfo {
public:
    VLControllerAttributeInfo() : VLAttributeInfo(GetControllerDbVarAttrInfoName) {}
};

} // namespace probe
