#pragma once
// What the type-change check needs of the project: whether the scheme's file is due a check, the declarations it
// compares with, the keyword store that codes their types and the platform that judges the lines.

#include "studio/fbd_editor/FbdDeclarations.h"
#include "studio/project/ProjectUnitInterfaces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace studio {

class CKeyWordsStore;

class TypeCheckProject {
public:
    virtual ~TypeCheckProject() = default;

    // The types-changed mark of the project's file of that name; null for a scheme that is no file of the project.
    virtual bool* TypesChangedMark(const std::string& fileName) = 0;
    // Reads the project's variables, constants, functions and algoblocks anew.
    virtual void RefreshDeclarations() = 0;
    virtual const std::vector<VariableDeclaration>& ProjectVariables() const = 0;
    virtual const std::vector<DictionaryRow>& ProjectConstants() const = 0;
    virtual const std::vector<ProjectFunctionDescription>& ProjectFunctions() const = 0;
    virtual const std::vector<ProjectAlgoblockDescription>& ProjectAlgoblocks() const = 0;
    virtual const CKeyWordsStore& KeyWords() const = 0;
    virtual std::uint32_t PlatformVersionId() const = 0;
    // The platform's version number when the platform table knows it.
    virtual std::optional<float> PlatformVersionNumber() const = 0;
};

} // namespace studio
