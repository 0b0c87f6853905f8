#pragma once
// What differs between the project's own functions and its algoblocks as the catalogue lists them and fills their
// call templates: the project manager's operations that collect and read them, their lists of inputs and outputs,
// and how a call names them.

#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"
#include "studio/project/CProjectManager.h"

namespace studio {

template <typename Description> struct ProjectUnitKind;

template <> struct ProjectUnitKind<ProjectFunctionDescription> {
    static constexpr auto Collect = &CProjectManager::CollectProjectFunctions;
    static constexpr auto List = &CProjectManager::GetProjectFunctionList;
    static constexpr auto GetInterface = &CProjectManager::GetFunctionInterface;
    static constexpr auto ReadInterface = &CProjectManager::ReadFunctionInterface;
    static constexpr auto Inputs = &ProjectFunctionDescription::Arguments;
    static constexpr auto Outputs = &ProjectFunctionDescription::Returns;
    static constexpr auto DeclaredInputCount = &ProjectFunctionDescription::DeclaredArgCount;
    // What the members call their item; it is found again ignoring case.
    static constexpr const char* Library = CFBDFuncAlgoblockInserter::ProjectFunctionsName;
    static constexpr bool IsAlgoblock = false;
};

template <> struct ProjectUnitKind<ProjectAlgoblockDescription> {
    static constexpr auto Collect = &CProjectManager::CollectProjectAlgoblocks;
    static constexpr auto List = &CProjectManager::GetProjectAlgoblockList;
    static constexpr auto GetInterface = &CProjectManager::GetAlgoblockInterface;
    static constexpr auto ReadInterface = &CProjectManager::ReadAlgoblockInterface;
    static constexpr auto Inputs = &ProjectAlgoblockDescription::Inputs;
    static constexpr auto Outputs = &ProjectAlgoblockDescription::Outputs;
    static constexpr auto DeclaredInputCount = &ProjectAlgoblockDescription::DeclaredInputCount;
    static constexpr const char* Library = "алгоблоки проекта";
    // An algoblock is called with its number.
    static constexpr bool IsAlgoblock = true;
};

} // namespace studio
