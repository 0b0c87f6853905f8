/*
 * Answers attribute lookups from a table that VLTagMeta supplies. The constructor loads the
 * library and calls the export once; a lookup then maps the kind to the table's number and passes
 * the request on.
 */
#include "probe/VLAttributeInfo.h"

#include "platform/com/VarType.h"

namespace probe {

namespace {

// Only the five kinds reach the table; any other is asked as kind 0.
std::int32_t TableKind(common::DbVarKind kind) {
    return common::FindDbVarKind(kind) != nullptr ? static_cast<std::int32_t>(kind) : 0;
}

} // namespace

// The table pointer comes from the loaded library, so module_ is kept beside it for as long as
// lookups are made.
VLAttributeInfo::VLAttributeInfo(const char* exportName) : module_(VLTagMetaLibrary) {
    table_ = reinterpret_cast<GetVarAttrInfoFunction>(module_.GetProc(exportName))();
}

std::int32_t VLAttributeInfo::GetType(common::DbVarKind kind, std::int32_t attribute) const {
    if (table_ == nullptr) {
        return 0;
    }
    // A type outside the six below, VT_R8 for instance, becomes 0, so callers need no branch for
    // it.
    const std::int32_t type = table_->GetType(TableKind(kind), attribute);
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_BSTR:
    case VT_BOOL:
    case VT_UI1:
        return type;
    default:
        return 0;
    }
}

std::int32_t VLAttributeInfo::GetOffset(common::DbVarKind kind, std::int32_t attribute) const {
    return table_ != nullptr ? table_->GetOffset(TableKind(kind), attribute) : 0;
}

std::int32_t VLAttributeInfo::GetShift(common::DbVarKind kind, std::int32_t attribute) const {
    return table_ != nullptr ? table_->GetShift(TableKind(kind), attribute) : 0;
}

std::int32_t VLAttributeInfo::GetId(common::DbVarKind kind, std::int32_t attribute) const {
    return table_ != nullptr ? table_->GetId(TableKind(kind), attribute) : 0;
}

} // namespace probe
