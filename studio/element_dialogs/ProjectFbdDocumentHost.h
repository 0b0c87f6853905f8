#pragma once
// What a diagram document needs of the IDE's project: the IDE's mode, the target platform, the shared keyword
// store, the project's modified flag and the closing of a project file; and what its element dialogs need: the
// catalogue of functions, read once for the project's target, the project's procedures, and the database page's
// settings: the project's database folder and long-name choice, and the attribute lists the host keeps and reads
// for each page.

#include "interfaces/VLTargetCode.h"
#include "studio/debugging/ServerByCom.h"
#include "studio/debugging/VariableRegistry.h"
#include "studio/element_dialogs/FbdDialogSources.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/shell/mediator/MAbonent.h"

#include <array>
#include <functional>
#include <memory>

namespace ui {
class ApplicationProfile;
}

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
    // Where the database page remembers a reported missing common database; it must outlive this.
    void SetApplicationProfile(ui::ApplicationProfile& profile) { profile_ = &profile; }

    int GetIdeMode() const override;
    bool IsDebugRunning() const override;
    bool IsRemoteDebug() const override;
    void RefreshDebugViews() override;
    std::int32_t GetRunTimeSystem() const override;
    bool SendToValueUpdater(std::uint32_t code, void* data) override;
    std::uint32_t GetPlatformVersionId() const override;
    const CKeyWordsStore& GetKeyWords() const override { return words_; }
    void SetProjectModified() override;
    void CloseProjectFile(const std::string& fileName) override;
    void CheckTypes(CFBDEditorDoc& document, FbdTypeCheckState& view) override;
    void FollowDeclarations(CFBDEditorDoc& document) override;
    void MarkTypesChanged() override;
    bool GetAttachToGrid() const override;
    int GetHorisontalGridStep() const override;
    int GetVerticalGridStep() const override;

    FunctionListHost* GetFunctionList() override;
    std::vector<ProcedureEntry> CollectProcedures() override;
    DbPageSettings GetDatabasePageSettings() override;
    std::vector<VariableDeclaration> CollectProjectVariables() override;
    std::vector<DictionaryRow> CollectProjectConstants() override;
    void LoadDbPositions() override;
    std::optional<std::string> FindDbPosition(int32_t variableType, int32_t variableNumber) override;

private:
    // The project's database folder, a relative one taken from the project's folder.
    std::string ControllerFolder() const;
    void WriteLongNameFlags();
    // Refills the registry's attribute lists of the target's database: for a workstation those of the database the
    // SCADA server serves, for a controller those of the data folder's attribute database.
    void ReadAttributes();

    CProjectManager& project_;
    CKeyWordsStore& words_;
    FileCloser closer_;
    ProjectCommands* commands_ = nullptr;
    ui::ApplicationProfile* profile_ = nullptr;
    debugging::CVariableList registry_;
    // The one reader of the server's database for the session: it knows what it has loaded and whether to report
    // quietly.
    debugging::ServerByCom serverReader_;
    // The project's long-name choice by list code, as the database page reads and changes it.
    std::array<bool, 5> longNames_{};
    // Read for one target; another target reads it anew.
    VLTargetCode catalogueTarget_{0, 0, 0};
    std::unique_ptr<CFBDFuncAlgoblockInserter> catalogue_;
    std::unique_ptr<CatalogueFunctionListHost> functionList_;
    mediator::MAbonent sender_;
};

} // namespace studio
