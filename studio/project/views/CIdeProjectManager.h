#pragma once
// The project manager of the IDE: it owns the open project (the project model with its file, profile and
// dictionaries) and the project window with its three trees; it opens, saves and closes the program documents of
// the project's files through the frame's document manager.
// It carries out the project and file commands of the frame; commands it does not handle itself go to the
// handlers added with AddCommandHandler, in the order they were added.

#include "studio/project/CProjectManager.h"
#include "studio/project/views/ProjectPrintBatch.h"
#include "studio/project/views/ProjectWindowDialogs.h"
#include "studio/project/views/TargetUnitHeaderReader.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/documents/DocumentManager.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMdiArea;
class QTabWidget;

namespace studio {

class COutputComponent;
class CProjectViewDictionary;
class CProjectViewFile;
class CProjectViewStructure;
class ProjectDebugSession;

class CIdeProjectManager : public ShellProjectManager {
public:
    static constexpr const char* NoProjectLabel = "Проект не загружен";
    static constexpr int PaneTabsId = 0xE900;

    // Told the path of every project that was made or opened, for the recent-file list.
    using RememberProject = std::function<void(const std::string& path)>;
    // Opens the project's dictionary window on a category (256 variables, 512 constants) and, when given, shows
    // the row of that record id.
    using DictionaryWindowOpener = std::function<void(std::int32_t category, std::optional<std::int32_t> row)>;
    // The structure tree's commands on a unit (translate 33044, debug 35037).
    using UnitCommandHandler = std::function<bool(std::uint32_t id, const UnitKey& unit)>;

    explicit CIdeProjectManager(RememberProject remember = {});
    ~CIdeProjectManager() override;

    void AddCommandHandler(ui::CommandTarget* handler);
    void SetDictionaryWindowOpener(DictionaryWindowOpener opener) { dictionaryWindow_ = std::move(opener); }
    // Closes the project's dictionary windows before the project closes; false keeps the project open.
    void SetDictionaryWindowCloser(std::function<bool()> closer) { dictionaryWindowCloser_ = std::move(closer); }
    void SetUnitCommandHandler(UnitCommandHandler handler) { unitCommands_ = std::move(handler); }
    // The cross-reference window the IDE made; closing the project closes it, and no other window.
    void SetCrossReferenceWindow(QWidget* window) { crossReferences_ = window; }
    ProjectWindowDialogs& GetDialogs() { return dialogs_; }

    // What the shell asks.
    bool Initialize(CMainFrame& frame) override;
    bool OpenProject(const std::string& path) override;
    bool CloseProject() override;
    bool IsProjectOpen() const override { return project_ && project_->IsProjectOpen(); }
    bool IsDebugging() const override { return project_ && project_->IsDebugging(); }
    const VLTargetCode& GetTargetCode() const override;
    const std::string& GetProjectFilePath() const override;
    const std::string& GetProjectFolder() const override;
    const std::string& GetProjectDbPath() const override;
    bool IsRemoteDebugging() const override;
    int GetRollingOutputMode() const override;
    void SetRollingOutputMode(int mode) override;
    std::string GetFrameTitle() const override;
    bool FindFile(const std::string& fileName) const override { return HasFile(fileName); }
    void GoToError(const std::string& fileName, const CErrorInfo* place) override;
    bool WriteProjectFile() override;
    // The diagram view options of the open project, kept in its project file.
    DiagramViewOptions GetViewOptions() const override;
    void SetViewOptions(const DiagramViewOptions& options) override;
    // The page settings kept in the project file for the active program document's file.
    bool GetActivePageSettings(FilePageSettings& settings) const override;
    bool GetFilePageSettings(const std::string& fileName, FilePageSettings& settings) const override;
    bool StoreActivePageSettings(const FilePageSettings& settings) override;
    std::vector<std::string> GetFileNames() const override;
    PrintBatchHost* GetPrintBatchHost() override { return IsProjectOpen() ? &printBatch_ : nullptr; }
    // The debugging session, which the debug commands own; null without them.
    void SetDebugSession(ProjectDebugSession* session) { debugSession_ = session; }
    bool IsDebugSessionActive() const override;
    void PauseDebug() override;
    void RunProgram() override;
    int GetHandMode() const override;
    int GetStepTime() const override;
    int GetCycleTime() const override;
    int GetCyclesDone() const override;
    int GetCyclesSet() const override;
    std::string GetDebugFile() const override;
    bool IsValueRefresh() const override;
    void SetValueRefresh(bool refresh) override;
    void RefreshWatchPanes(int argument, int value) override;
    void WriteDebugValue(int referenceClass, const std::string& name, int prefixKind, int number, int attribute,
                         int index, int valueType, const std::string& valueText) override;
    void WriteDebugValueEx(int referenceClass, const std::string& name, int prefixKind, const std::string& indexName,
                           int number, int word, int valueType, const std::string& valueText) override;
    void GetDebugVariableValue(int databaseKind, int number, std::string& text) override;
    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override;

    // The project.
    CProjectManager& GetProject() { return *project_; }
    CProjectModel& GetModel() { return project_->GetModel(); }
    const std::string& GetProjectName() const { return project_->GetProjectName(); }
    const std::string& GetProjectTitle() const { return project_->GetProjectTitle(); }
    void SetModified(bool modified) { project_->SetModified(modified); }
    bool NewProject();
    void ShowProjectProperties();
    void UpdateProjectViews();
    void RebuildUnitsAndRefresh(int flag);

    // The file commands. A preset document kind (16 or 32) comes from the file tree's group.
    bool NewFile(const FrameState& preset);
    bool OpenFiles(const FrameState& preset);
    // The names to add, copied into the project folder where needed, with their frame state; nothing when the
    // engineer cancels.
    std::optional<std::pair<std::vector<std::string>, FrameState>> ChooseFilesToAdd();
    bool SaveActiveDocument();
    bool SaveActiveDocumentAs();
    bool SaveAll(int checkFlag);
    CProgramDoc* OpenDocument(const std::string& fileName, const FrameState& state, bool activate);
    CProgramDoc* OpenDocumentAtLine(const std::string& fileName, const FrameState& state, std::int32_t line);
    // An empty name closes the active document's window.
    bool CloseDocument(const std::string& fileName, const FrameState& state, bool ask);
    bool RemoveFile(const std::string& fileName);
    bool HasFile(const std::string& fileName) const;
    CProgramDoc* FindDocument(const std::string& fileName) const;
    CProgramDoc* GetActiveProgramDoc() const;
    // The file entry of the active program document; null without one.
    ProjectFileEntry* GetActiveFileEntry() const;
    void OpenDictionaryWindow(const std::string& projectName, const FrameState& state);
    void ShowFileProperties(const std::string& fileName);
    void ShowProgramProperties(const UnitKey& unit);
    // The properties of the unit a scheme file holds, or of the file when it holds none.
    void ShowUnitOrFileProperties(const std::string& fileName);
    bool RunUnitCommand(std::uint32_t id, const UnitKey& unit);
    // A document whose last window closed: it leaves the project's file entry.
    void DocumentClosed(CProgramDoc* document);

    QTabWidget* GetPaneTabs() const { return tabs_; }
    CProjectViewStructure* GetStructureTree() const { return structureTree_; }
    CProjectViewFile* GetFileTree() const { return fileTree_; }
    CProjectViewDictionary* GetDictionaryTree() const { return dictionaryTree_; }

private:
    bool CreateProjectPane(CMainFrame& frame);
    // The frame's output window; null before Initialize.
    COutputComponent* Output() const;
    // What the document manager tells of a document of the project's files.
    void OnDocumentEvent(DocumentEvent event, CProgramDoc& document);
    // The file of that name in the project folder, its letter case as on disk.
    std::string FilePath(const std::string& fileName) const;
    bool FileExists(const std::string& fileName) const;
    // Saves and closes every open document; false when the engineer keeps one open.
    bool CloseAllDocuments();
    bool ForwardCommand(std::uint32_t id);
    // The watch panes' tabs and names from the project file just opened or made, and back into it.
    void LoadWatchPanes();
    void SaveWatchPanes();
    void RegisterCommands();
    void ShowProperties(const ProgramPropertiesRequest& request, const std::string& fileName);
    ProgramPropertiesRequest DescribeProject(const std::string& name, const FrameState& state) const;
    // The file copied into the project folder when the engineer allows it; false when it is skipped.
    bool CopyIntoProject(const std::string& path);
    bool AskReplace(const char* question, const std::string& name) const;

    RememberProject remember_;
    ProjectWindowDialogs dialogs_;
    // Text functions' declarations need the target's type names to give the functions list their contacts.
    TargetUnitHeaderReader headers_;
    std::unique_ptr<CProjectManager> project_;
    CMainFrame* frame_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CProjectViewStructure* structureTree_ = nullptr;
    CProjectViewFile* fileTree_ = nullptr;
    CProjectViewDictionary* dictionaryTree_ = nullptr;
    DocumentManager* documents_ = nullptr;
    int documentListener_ = 0;
    std::vector<ui::CommandTarget*> handlers_;
    DictionaryWindowOpener dictionaryWindow_;
    std::function<bool()> dictionaryWindowCloser_;
    UnitCommandHandler unitCommands_;
    QPointer<QWidget> crossReferences_;
    ProjectPrintBatch printBatch_{*this};
    ProjectDebugSession* debugSession_ = nullptr;
};

} // namespace studio
