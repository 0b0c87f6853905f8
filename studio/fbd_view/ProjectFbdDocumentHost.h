#pragma once
// What a diagram document needs of the IDE's project: the IDE's mode, the target platform, the shared keyword
// store, the project's modified flag and the closing of a project file; and what its element dialogs need: the
// catalogue of functions, read once for the project's target, and the project's procedures.

#include "interfaces/VLTargetCode.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_view/FbdDialogSources.h"
#include "studio/shell/mediator/MAbonent.h"

#include <functional>
#include <memory>

namespace studio {

class CatalogueFunctionListHost;
class CFBDFuncAlgoblockInserter;
class CProjectManager;
class ProjectCommands;

class ProjectFbdDocumentHost : public FbdDocumentHost, public FbdDialogSources {
public:
    // Closes the project's document of the file name, asking to save it first.
    using FileCloser = std::function<void(const std::string& fileName)>;

    // The project and the store must outlive this. Made on the user-interface thread, which sends through it.
    ProjectFbdDocumentHost(CProjectManager& project, CKeyWordsStore& words, FileCloser closer);
    ~ProjectFbdDocumentHost() override;
    // The commands whose profile keeps the functions list's setting; the list is offered only once they are set.
    void SetProjectCommands(ProjectCommands& commands) { commands_ = &commands; }

    int GetIdeMode() const override;
    bool IsDebugRunning() const override;
    bool IsRemoteDebug() const override;
    std::int32_t GetRunTimeSystem() const override;
    bool SendToValueUpdater(std::uint32_t code, void* data) override;
    std::uint32_t GetPlatformVersionId() const override;
    const CKeyWordsStore& GetKeyWords() const override { return words_; }
    void SetProjectModified() override;
    void CloseProjectFile(const std::string& fileName) override;
    void CheckTypes(CFBDEditorDoc& document, FbdTypeCheckState& view) override;
    void MarkTypesChanged() override;

    FunctionListHost* GetFunctionList() override;
    std::vector<ProcedureEntry> CollectProcedures() override;

private:
    CProjectManager& project_;
    CKeyWordsStore& words_;
    FileCloser closer_;
    ProjectCommands* commands_ = nullptr;
    // Read for one target; another target reads it anew.
    VLTargetCode catalogueTarget_{0, 0, 0};
    std::unique_ptr<CFBDFuncAlgoblockInserter> catalogue_;
    std::unique_ptr<CatalogueFunctionListHost> functionList_;
    mediator::MAbonent sender_;
};

} // namespace studio
