/*
 * Adapts the open project to the interface the type-change check works with. Variables and
 * constants are copied into the adapter by RefreshDeclarations, while functions and algoblocks
 * stay in the project manager and are handed out by reference. The two free functions at the end
 * build a short-lived adapter for one run each.
 */
#include "studio/fbd_editor/ProjectTypeCheck.h"

#include "platform/tablestore/TableStoreTable.h"
#include "studio/fbd_editor/CTypeChangeCheck.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/project/CProjectManager.h"
#include "studio/shell/PlatformVersionTable.h"

namespace studio {

// The pointer leads into the project's own file entry, so writing through it changes the project
// itself. Names must match exactly, and the first match wins.
bool* ProjectTypeCheck::TypesChangedMark(const std::string& fileName) {
    for (const auto& entry : project_.GetModel().GetFiles()) {
        if (entry->name == fileName)
            return &entry->typesChanged;
    }
    return nullptr;
}

std::vector<VariableDeclaration> ReadProjectVariables(CProjectManager& project) {
    std::vector<VariableDeclaration> variables;
    const ProjectDictionaries& dictionaries = project.GetDictionaries();
    if (dictionaries.IsCreated()) {
        for (const std::int32_t id : dictionaries.GetVariableTable()->GetRowIds()) {
            // A row that cannot be read is left out, so the list may be shorter than the table.
            if (const auto row = dictionaries.ReadVariableRow(id))
                variables.push_back({row->name, row->type, row->value, row->dimension, 0});
        }
    }
    return variables;
}

std::vector<DictionaryRow> ReadProjectConstants(CProjectManager& project) {
    std::vector<DictionaryRow> constants;
    const ProjectDictionaries& dictionaries = project.GetDictionaries();
    if (dictionaries.IsCreated()) {
        for (const std::int32_t id : dictionaries.GetConstantTable()->GetRowIds()) {
            if (const auto row = dictionaries.ReadConstantRow(id))
                constants.push_back({row->name, row->type, row->value, 0});
        }
    }
    return constants;
}

// Until this runs, the variable and constant lists are empty; afterwards they stay as read,
// whatever changes in the dictionaries, until the next call.
void ProjectTypeCheck::RefreshDeclarations() {
    variables_ = ReadProjectVariables(project_);
    constants_ = ReadProjectConstants(project_);
    project_.CollectProjectFunctions();
    project_.CollectProjectAlgoblocks();
}

const std::vector<ProjectFunctionDescription>& ProjectTypeCheck::ProjectFunctions() const {
    return project_.GetProjectFunctionList();
}

const std::vector<ProjectAlgoblockDescription>& ProjectTypeCheck::ProjectAlgoblocks() const {
    return project_.GetProjectAlgoblockList();
}

std::uint32_t ProjectTypeCheck::PlatformVersionId() const {
    return project_.GetTargetCode().m_ver;
}

std::optional<float> ProjectTypeCheck::PlatformVersionNumber() const {
    return GetPlatformVersionTable().FindVersion(static_cast<std::int32_t>(PlatformVersionId()));
}

// Only the view's state outlives the call.
void CheckSchemeTypes(CProjectManager& project, const CKeyWordsStore& keywords, CFBDEditorDoc& document,
                      FbdTypeCheckState& view) {
    ProjectTypeCheck declarations(project, keywords);
    CTypeChangeCheck(document, declarations, view).Run();
}

void FollowSchemeDeclarations(CProjectManager& project, const CKeyWordsStore& keywords, CFBDEditorDoc& document) {
    ProjectTypeCheck declarations(project, keywords);
    // A fresh state is used, so the pending lines and the check flag of a real view are not
    // touched.
    FbdTypeCheckState view;
    CTypeChangeCheck(document, declarations, view).Follow();
}

} // namespace studio
