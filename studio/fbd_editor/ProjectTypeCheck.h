#pragma once
// The type-change check over the open project: its files' marks, its dictionaries' variables and constants, its
// functions and algoblocks with their interfaces, and its platform.

#include "studio/fbd_editor/TypeCheckProject.h"

namespace studio {

class CFBDEditorDoc;
class CProjectManager;
struct FbdTypeCheckState;

class ProjectTypeCheck : public TypeCheckProject {
public:
    // Both must outlive this.
    ProjectTypeCheck(CProjectManager& project, const CKeyWordsStore& keywords)
        : project_(project), keywords_(keywords) {}

    bool* TypesChangedMark(const std::string& fileName) override;
    void RefreshDeclarations() override;
    const std::vector<VariableDeclaration>& ProjectVariables() const override { return variables_; }
    const std::vector<DictionaryRow>& ProjectConstants() const override { return constants_; }
    const std::vector<ProjectFunctionDescription>& ProjectFunctions() const override;
    const std::vector<ProjectAlgoblockDescription>& ProjectAlgoblocks() const override;
    const CKeyWordsStore& KeyWords() const override { return keywords_; }
    std::uint32_t PlatformVersionId() const override;
    std::optional<float> PlatformVersionNumber() const override;

private:
    CProjectManager& project_;
    const CKeyWordsStore& keywords_;
    std::vector<VariableDeclaration> variables_;
    std::vector<DictionaryRow> constants_;
};

// The variables of the project's dictionary, in its order; none while the dictionary is not created.
std::vector<VariableDeclaration> ReadProjectVariables(CProjectManager& project);
// The constants of the project's dictionary, in its order; none while the dictionary is not created.
std::vector<DictionaryRow> ReadProjectConstants(CProjectManager& project);

// Runs the check of the document's scheme as its view's activation does.
void CheckSchemeTypes(CProjectManager& project, const CKeyWordsStore& keywords, CFBDEditorDoc& document,
                      FbdTypeCheckState& view);
// Brings the elements an undo or a redo gave back in line with the declarations, as CTypeChangeCheck::Follow does.
void FollowSchemeDeclarations(CProjectManager& project, const CKeyWordsStore& keywords, CFBDEditorDoc& document);

} // namespace studio
