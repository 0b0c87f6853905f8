/*
 * Answers the functions list by passing its requests on to three sources. Items, refreshes and
 * call templates go to the catalogue, the setting for typed functions is read from and written to
 * the profile, and the platform version comes from a table lookup. Nothing is cached here.
 */
#include "studio/element_dialogs/CatalogueFunctionListHost.h"

#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"
#include "studio/project/dialogs/ProjectCommands.h"
#include "studio/shell/PlatformVersionTable.h"

namespace studio {

const std::vector<CatalogueItem>& CatalogueFunctionListHost::GetItems() const {
    return catalogue_.GetAllFunctions();
}

void CatalogueFunctionListHost::RefreshProjectItems() {
    catalogue_.RefreshProjectItems();
}

// Changes the catalogue only; storing the choice in the profile takes a separate call to
// WriteShowTypedSetting.
void CatalogueFunctionListHost::SetShowTypedFunctions(int show) {
    catalogue_.SetShowTypedFunctions(show);
}

bool CatalogueFunctionListHost::FillCallTemplate(const std::string& itemName, const std::string& functionName,
                                                 const std::string& numberText, const std::string& extraInputText,
                                                 int argCount, int retCount, FunctionCallTemplate& callTemplate) {
    return catalogue_.FillCallTemplate(itemName, functionName, numberText, extraInputText, argCount, retCount,
                                       callTemplate) != 0;
}

int CatalogueFunctionListHost::ReadShowTypedSetting() const {
    return profile_.GetShowOverloadFunc();
}

void CatalogueFunctionListHost::WriteShowTypedSetting(int show) {
    profile_.SetShowOverloadFunc(show);
}

// The result is empty when the table has no version for the target's m_ver.
std::optional<float> CatalogueFunctionListHost::GetPlatformVersion() const {
    return GetPlatformVersionTable().FindVersion(static_cast<std::int32_t>(target_.m_ver));
}

} // namespace studio
