/*
 * Loads the attribute table in the constructor and answers lookups from it afterwards. A failure
 * does not escape as an exception: the object exists without a table, and callers learn this from
 * HasTable or from a failed lookup.
 */
#include "compiler/analysis/TamoVarAttrInfo.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/TranslationContext.h"

namespace analysis {

TamoVarAttrInfo::TamoVarAttrInfo(const std::string& libraryName, const char* exportName,
                                 frontend::MessageId unavailableErrorId) {
    try {
        library_ = common::DllLoad(libraryName);
        const auto get = reinterpret_cast<GetVarAttrInfoFunction>(library_.GetProc(exportName));
        table_ = get();
    } catch (const common::DllLoad::Error&) {
        // A null returned by the export ends in the same state as a failed load, so the single
        // test below reports either case once.
        table_ = nullptr;
    }
    if (table_ == nullptr) {
        frontend::ReportError(frontend::Error(unavailableErrorId));
    }
}

// The table belongs to the library, which DllLoad frees after it.
TamoVarAttrInfo::~TamoVarAttrInfo() = default;

bool TamoVarAttrInfo::GetAttribute(common::DbVarKind kind, std::int32_t number, TamoVarAttribute& attribute) const {
    return CopyVarAttribute(table_, static_cast<std::int32_t>(kind), number, attribute);
}

std::optional<int> TamoVarAttrInfo::AttributeValueType(int dbVarKind, std::int32_t attributeNumber) const {
    TamoVarAttribute attribute;
    if (!GetAttribute(static_cast<common::DbVarKind>(dbVarKind), attributeNumber, attribute)) {
        return std::nullopt;
    }
    return attribute.type;
}

} // namespace analysis
