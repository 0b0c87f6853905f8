// A stand-in for VLTagMeta that cannot build its tables.

#include "interfaces/VarAttrInfo.h"

extern "C" __attribute__((visibility("default"))) VLTagMeta* GetControllerDbVarAttrInfo() {
    return nullptr;
}

extern "C" __attribute__((visibility("default"))) VLTagMeta* GetServerDbVarAttrInfo() {
    return nullptr;
}
