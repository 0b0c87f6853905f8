#pragma once
// What the translator keeps of a project file: the target, the controller-database folder, the source files
// and the project's dictionaries of constants, variables and arrays as declaration nodes.

#include "compiler/frontend/AnsiByteLess.h"
#include "compiler/frontend/ArrayInfo.h"
#include "compiler/frontend/ConstantInfo.h"
#include "compiler/frontend/VariableInfo.h"
#include "interfaces/VLTargetCode.h"
#include "platform/win/AnsiCompare.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace common {
class CPrivateProfileFile;
}

namespace frontend {

class ProjectSettings {
public:
    template <class Info> using Dictionary = std::map<std::string, std::unique_ptr<Info>, win::AnsiLessNoCase>;

    // Reads every part of the file, reporting each duplicate dictionary name it meets (ConstantNotUnique,
    // VariableNotUnique and ArrayNotUnique at the entry's table and entry ids); true only when all parts succeeded. A
    // missing file, a version other than 4, 6 or 7, a missing name or type and an unknown type name fail without a
    // message; a file stored in UTF-8 fails with a line that says so, which counts as no error.
    bool Read(const std::string& projectFilePath);

    // The project file's folder with its trailing '/', empty for a file named without a folder.
    const std::string& Folder() const { return folder_; }
    const std::string& ProjectFile() const { return projectFile_; }
    const VLTargetCode& Target() const { return target_; }
    bool VariableCheck() const { return variableCheck_; }
    const std::string& ControllerDbFolder() const { return controllerDbFolder_; }
    // The source file names relative to the folder, with '/' between folders, in code-page byte order.
    const std::set<std::string, AnsiByteLess>& Files() const { return files_; }
    // The three dictionaries share one name space: a name is in at most one of them, in any letter case.
    const Dictionary<ConstantInfo>& Constants() const { return constants_; }
    const Dictionary<VariableInfo>& Variables() const { return variables_; }
    const Dictionary<ArrayInfo>& Arrays() const { return arrays_; }

    // The data-type code of a project type name (BOOL, INT, INT8, INT16, INT32, INT64, REAL, REAL32, REAL64,
    // STRING in any letter case); none for any other name.
    static std::optional<int> TypeCode(std::string_view typeName);

private:
    // Where a dictionary's entries lie and the error of a name declared twice.
    struct DictionaryKeys;
    struct EntryHead {
        int32_t id;
        std::string name;
        int typeCode;
    };

    void Clear();
    bool ReadTarget(const common::CPrivateProfileFile& file);
    void ReadPaths(const common::CPrivateProfileFile& file);
    bool ReadFiles(const common::CPrivateProfileFile& file);
    bool ReadConstants(const common::CPrivateProfileFile& file);
    bool ReadVariables(const common::CPrivateProfileFile& file);
    bool ReadArrays(const common::CPrivateProfileFile& file);
    // The id, name and type of a dictionary's entry; none where the dictionary's reading ends: a missing name, a
    // name declared before (reported at the entry's table and entry ids), a missing or unknown type.
    std::optional<EntryHead> ReadEntryHead(const common::CPrivateProfileFile& file, const DictionaryKeys& keys,
                                           int32_t tableId, int32_t index) const;
    bool IsDeclared(const std::string& name) const;

    int32_t version_ = 0;
    std::string folder_;
    std::string projectFile_;
    VLTargetCode target_{};
    bool variableCheck_ = false;
    std::string controllerDbFolder_;
    std::set<std::string, AnsiByteLess> files_;
    Dictionary<ConstantInfo> constants_;
    Dictionary<VariableInfo> variables_;
    Dictionary<ArrayInfo> arrays_;
};

} // namespace frontend
