/*
 * Connects the IDE frame to the project model: queries, project commands and debug calls arrive
 * here and are passed on to the model, the debug session or the added handlers. Initialize must
 * run first, since it stores the frame and its document manager, creates the model with its
 * callbacks and builds the project pane. Most getters give the base class's answer, zero or an
 * empty text when the model, an open project or the session they need is absent. Opening, making
 * and closing a project also update the watch panes, the trees and the frame, in an order that
 * matters because the watch panes can be loaded and saved only while a project is open.
 */
#include "studio/project/views/CIdeProjectManager.h"

#include "studio/project/ProjectDebugSession.h"
#include "studio/project/views/CProjectViewDictionary.h"
#include "studio/project/views/CProjectViewFile.h"
#include "studio/project/views/CProjectViewStructure.h"
#include "studio/project/views/PlainProgramDoc.h"
#include "studio/project/views/ProjectWindowTexts.h"
#include "studio/shell/CBar.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CVLTarget.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/DebuggingWing.h"

#include <QMdiArea>
#include <QTabWidget>
#include <filesystem>

namespace studio {

namespace texts = project_window_texts;

namespace {

// The output tabs a project command starts anew: translation, debug, find and journal.
constexpr std::int32_t AllOutputTabs = 1 | 2 | 4 | 8;

} // namespace

// Commands are registered before there is a frame or a model. That works because the state
// functions look at the members only when a command is queried, not here.
CIdeProjectManager::CIdeProjectManager(RememberProject remember) : remember_(std::move(remember)) {
    RegisterCommands();
}

// The trees belong to the tab widget in the frame's docking bar, so they are detached from the
// manager here rather than deleted.
CIdeProjectManager::~CIdeProjectManager() {
    for (CProjectView* tree : std::initializer_list<CProjectView*>{structureTree_, fileTree_, dictionaryTree_}) {
        if (tree != nullptr) {
            tree->SetProjectManager(nullptr);
        }
    }
    // The listener captures this manager, so it must be removed before the manager goes; otherwise
    // the next document event would call into a destroyed object.
    if (documents_ != nullptr) {
        documents_->RemoveListener(documentListener_);
    }
}

// The model already exists when the pane is made, because the trees are refreshed for the first
// time at the end of CreateProjectPane. A false result means that only the pane is missing; the
// frame, the listener and the model stay set.
bool CIdeProjectManager::Initialize(CMainFrame& frame) {
    frame_ = &frame;
    documents_ = &frame.GetDocuments();
    // Program files of a kind without an editor are shown read only.
    for (const std::int32_t kind : {FbdDocument, TextDocument}) {
        // A template registered earlier for the same kind is kept, so a real editor takes
        // precedence over the read-only one.
        if (!documents_->HasTemplate(kind)) {
            documents_->AddTemplate(PlainProgramDoc::MakeTemplate(kind));
        }
    }
    documentListener_ = documents_->AddListener(
        [this](DocumentEvent event, CProgramDoc& document) { OnDocumentEvent(event, document); });
    // The callbacks below read dialogs_ each time they are called, so a dialog replaced later
    // through GetDialogs takes effect without rebuilding the model.
    dialogs_ = ProjectWindowDialogs::Windows(&frame);
    ProjectEnvironment environment;
    environment.catalogue = &frame.GetTarget();
    // The model receives a plain pointer to headers_. That member is declared before project_ and
    // is therefore destroyed after it, an order to keep when members are moved.
    environment.headers = &headers_;
    environment.chooseProjectFile = [this] { return dialogs_.chooseProjectFile(); };
    // A dialog that is not set counts as a refusal: the callback answers false and leaves the
    // settings untouched.
    environment.askNewProjectSettings = [this](ProjectSettings& settings) {
        return dialogs_.askNewProjectSettings && dialogs_.askNewProjectSettings(settings);
    };
    environment.askMissingPlatform = [this](const VLTargetCode& preselected, MissingPlatformChoice& choice) {
        return dialogs_.askMissingPlatform && dialogs_.askMissingPlatform(preselected, choice);
    };
    environment.closeDocuments = [this] { return CloseAllDocuments(); };
    project_ = std::make_unique<CProjectManager>(std::move(environment));
    return CreateProjectPane(frame);
}

bool CIdeProjectManager::CreateProjectPane(CMainFrame& frame) {
    CBar* bar = frame.CreateDockingBar(texts::PaneTitle, Qt::LeftDockWidgetArea, 1, 260);
    if (bar == nullptr) {
        return false;
    }
    tabs_ = new QTabWidget(bar);
    // The object name is the id as decimal text: 0xE900 becomes "59648". Code that looks the tabs
    // up by name must build it the same way.
    tabs_->setObjectName(QString::number(PaneTabsId));
    tabs_->setTabPosition(QTabWidget::South);
    // All three tabs stay in sight, however narrow the pane.
    tabs_->setUsesScrollButtons(false);
    tabs_->setStyleSheet(
        QStringLiteral("QTabBar::tab { font-size: 14px; } QTabBar::tab:selected { font-weight: 600; }"));
    structureTree_ = new CProjectViewStructure(tabs_);
    fileTree_ = new CProjectViewFile(tabs_);
    dictionaryTree_ = new CProjectViewDictionary(tabs_);
    tabs_->addTab(structureTree_, CProjectView::ImageIcon(CProjectView::ProjectImage), QString::fromUtf8("Проект"));
    tabs_->addTab(fileTree_, CProjectView::ImageIcon(CProjectView::FbdImage), QString::fromUtf8("Файлы"));
    tabs_->addTab(dictionaryTree_, CProjectView::ImageIcon(CProjectView::VariablesImage), QString::fromUtf8("Словари"));
    tabs_->setCurrentIndex(0);
    // Each tree gets its manager before UpdateProjectViews below refreshes it for the first time.
    for (CProjectView* tree : std::initializer_list<CProjectView*>{structureTree_, fileTree_, dictionaryTree_}) {
        tree->SetProjectManager(this);
    }
    bar->setWidget(tabs_);
    UpdateProjectViews();
    return true;
}

COutputComponent* CIdeProjectManager::Output() const {
    return frame_ == nullptr ? nullptr : frame_->GetOutputComponent();
}

// This asks only whether the model exists, not whether a project is open, so after Initialize the
// model's code is returned even with no project loaded. The path getters below do require an open
// project.
const VLTargetCode& CIdeProjectManager::GetTargetCode() const {
    return project_ ? project_->GetTargetCode() : ShellProjectManager::GetTargetCode();
}

const std::string& CIdeProjectManager::GetProjectFilePath() const {
    return IsProjectOpen() ? project_->GetProjectFilePath() : ShellProjectManager::GetProjectFilePath();
}

const std::string& CIdeProjectManager::GetProjectFolder() const {
    return IsProjectOpen() ? project_->GetProjectFolder() : ShellProjectManager::GetProjectFolder();
}

const std::string& CIdeProjectManager::GetProjectDbPath() const {
    return IsProjectOpen() ? project_->Values().dbPath : ShellProjectManager::GetProjectDbPath();
}

bool CIdeProjectManager::IsRemoteDebugging() const {
    return IsProjectOpen() && project_->Values().debugRemote != 0;
}

int CIdeProjectManager::GetRollingOutputMode() const {
    return debugSession_ != nullptr ? debugSession_->GetRollingOutputMode()
                                    : ShellProjectManager::GetRollingOutputMode();
}

// Without a session the mode is dropped, not kept for a later one. It is narrowed to a byte, so
// callers must stay within 0 to 255; 256 would arrive as 0.
void CIdeProjectManager::SetRollingOutputMode(int mode) {
    if (debugSession_ != nullptr) {
        debugSession_->SetRollingOutputMode(static_cast<std::uint8_t>(mode));
    }
}

std::string CIdeProjectManager::GetFrameTitle() const {
    return project_ ? project_->GetMainFrameTitle() : ShellProjectManager::GetFrameTitle();
}

// The trees are null until the pane has been created, so calling this earlier does nothing.
void CIdeProjectManager::UpdateProjectViews() {
    for (CProjectView* tree : std::initializer_list<CProjectView*>{structureTree_, fileTree_, dictionaryTree_}) {
        if (tree != nullptr) {
            tree->Refresh();
        }
    }
}

// The units are rebuilt first so that the trees are refreshed afterwards, not before. Without a
// model only the refresh is done.
void CIdeProjectManager::RebuildUnitsAndRefresh(int flag) {
    if (project_) {
        GetModel().RebuildUnits(flag);
    }
    UpdateProjectViews();
}

// What follows every change of the open project: the trees, the frame's caption and the platform box.
bool CIdeProjectManager::OpenProject(const std::string& path) {
    if (!project_) {
        return false;
    }
    // The tabs are cleared before the attempt, so messages written while opening remain visible.
    // The mask is 1 + 2 + 4 + 8 = 15.
    if (COutputComponent* output = Output()) {
        output->ClearTabs(AllOutputTabs);
    }
    const bool opened = project_->OpenProject(path);
    // The path remembered is the one the model reports, not the argument, which is empty when the
    // menu command calls this.
    if (opened && IsProjectOpen() && remember_) {
        remember_(project_->GetProjectFilePath());
    }
    // From here on the steps run after a failed attempt too, so the window shows whatever the
    // model now holds. LoadWatchPanes checks for itself that a project is open.
    LoadWatchPanes();
    RebuildUnitsAndRefresh(0);
    if (frame_ != nullptr) {
        frame_->UpdateTitle();
        frame_->UpdateCommands();
        frame_->UpdatePlatformComboItems();
    }
    return opened && IsProjectOpen();
}

// On failure only the trees are refreshed and nothing is remembered. The path is taken from the
// model, since the caller supplies none.
bool CIdeProjectManager::NewProject() {
    if (!project_ || !project_->NewProject()) {
        UpdateProjectViews();
        return false;
    }
    if (remember_) {
        remember_(project_->GetProjectFilePath());
    }
    LoadWatchPanes();
    UpdateProjectViews();
    if (frame_ != nullptr) {
        frame_->UpdateTitle();
        frame_->UpdateCommands();
        frame_->UpdatePlatformComboItems();
    }
    return true;
}

// With no project open there is nothing to close, which counts as success. Otherwise true is
// returned only when the model has really closed the project.
bool CIdeProjectManager::CloseProject() {
    if (!IsProjectOpen()) {
        return true;
    }
    // This question comes first because it can refuse: at this point neither the session nor the
    // watch panes have been touched.
    if (dictionaryWindowCloser_ && !dictionaryWindowCloser_()) {
        return false;
    }
    // The pointer is a QPointer and turns null by itself when the window is destroyed, so a window
    // that is already gone is skipped.
    if (crossReferences_) {
        crossReferences_->close();
    }
    if (debugSession_ != nullptr) {
        debugSession_->StopDebug();
    }
    // Saving has to come before the close: SaveWatchPanes does nothing once no project is open,
    // and the tabs would be lost.
    SaveWatchPanes();
    const bool closed = project_->CloseProject();
    // The tabs are emptied only after a successful close; if the model refuses, they still belong
    // to the open project.
    if (closed && frame_ != nullptr && frame_->GetWatchPanes() != nullptr) {
        frame_->GetWatchPanes()->RemoveAllTabs();
    }
    UpdateProjectViews();
    if (frame_ != nullptr) {
        frame_->UpdateTitle();
        frame_->UpdateCommands();
    }
    return closed;
}

// Call this only after Initialize, as the model is read directly. The stored integers become
// flags, any non-zero value counting as true.
DiagramViewOptions CIdeProjectManager::GetViewOptions() const {
    const ProjectValues& values = project_->Values();
    return {values.showGrid != 0,    values.attachToGrid != 0,  values.pageMarking != 0,
            values.verticalGridStep, values.horisontalGridStep, static_cast<std::uint32_t>(values.gridColor)};
}

// The reverse of GetViewOptions: flags are stored as 1 or 0, and the colour changes only its
// signedness, so 0xFFFFFFFF is kept as -1 and reads back as the same colour.
void CIdeProjectManager::SetViewOptions(const DiagramViewOptions& options) {
    project_->SetShowGrid(options.showGrid ? 1 : 0);
    project_->SetAttachToGrid(options.attachToGrid ? 1 : 0);
    project_->SetPageMarking(options.pageMarking ? 1 : 0);
    project_->SetVerticalGridStep(options.verticalGridStep);
    project_->SetHorisontalGridStep(options.horisontalGridStep);
    project_->SetGridColor(static_cast<std::int32_t>(options.gridColor));
}

// The watch panes are saved only after the project file has been written; if that fails, they are
// left alone.
bool CIdeProjectManager::WriteProjectFile() {
    if (!IsProjectOpen() || !project_->WriteProjectFile(0)) {
        return false;
    }
    SaveWatchPanes();
    return true;
}

// Stricter than IsDebugging, which asks the model: here the session itself must be both debugging
// and running.
bool CIdeProjectManager::IsDebugSessionActive() const {
    return debugSession_ != nullptr && debugSession_->IsDebugging() && debugSession_->IsRunning();
}

void CIdeProjectManager::PauseDebug() {
    if (debugSession_ != nullptr) {
        debugSession_->PauseDebug();
    }
}

void CIdeProjectManager::RunProgram() {
    if (debugSession_ != nullptr) {
        debugSession_->RunProgram();
    }
}

std::string CIdeProjectManager::GetDebugFile() const {
    return debugSession_ != nullptr && debugSession_->IsDebugging() ? debugSession_->GetDebugFile() : std::string();
}

int CIdeProjectManager::GetHandMode() const {
    return project_->Values().handMode;
}

int CIdeProjectManager::GetStepTime() const {
    return IsProjectOpen() ? project_->Values().stepTime : 0;
}

int CIdeProjectManager::GetCycleTime() const {
    return IsProjectOpen() ? project_->Values().cycleTime : 0;
}

// The count done comes from the session, while the count set comes from the project's values. This
// one therefore needs both a session and an open project, and gives 0 otherwise.
int CIdeProjectManager::GetCyclesDone() const {
    return debugSession_ != nullptr && IsProjectOpen() ? debugSession_->GetCyclesDone() : 0;
}

int CIdeProjectManager::GetCyclesSet() const {
    return IsProjectOpen() ? project_->Values().cycleCount : 0;
}

bool CIdeProjectManager::IsValueRefresh() const {
    return debugSession_ != nullptr && debugSession_->IsValueRefresh();
}

void CIdeProjectManager::SetValueRefresh(bool refresh) {
    if (debugSession_ != nullptr) {
        debugSession_->SetValueRefresh(refresh);
    }
}

// Any non-zero argument becomes true for the session, so 5 and 1 act alike. The second parameter
// is ignored.
void CIdeProjectManager::RefreshWatchPanes(int argument, int) {
    if (debugSession_ != nullptr) {
        debugSession_->RefreshDebugViews(true, argument != 0);
    }
}

void CIdeProjectManager::WriteDebugValue(int referenceClass, const std::string& name, int prefixKind, int number,
                                         int attribute, int index, int valueType, const std::string& valueText) {
    if (debugSession_ != nullptr)
        debugSession_->WriteVariableValue(referenceClass, name, prefixKind, number, attribute, index, valueType,
                                          valueText);
}

// The reference's attribute travels in `number`; the word after it means nothing to the session.
void CIdeProjectManager::WriteDebugValueEx(int referenceClass, const std::string& name, int prefixKind,
                                           const std::string& indexName, int number, int, int valueType,
                                           const std::string& valueText) {
    if (debugSession_ != nullptr)
        debugSession_->WriteIndexedVariableValue(referenceClass, name, prefixKind, indexName, number, valueType,
                                                 valueText);
}

// Without a session the text is left as the caller passed it, so the caller should set it
// beforehand.
void CIdeProjectManager::GetDebugVariableValue(int databaseKind, int number, std::string& text) {
    if (debugSession_ != nullptr)
        debugSession_->ReadDbVariableValue(databaseKind, number, text);
}

void CIdeProjectManager::LoadWatchPanes() {
    if (frame_ != nullptr && frame_->GetWatchPanes() != nullptr && IsProjectOpen()) {
        frame_->GetWatchPanes()->Load();
    }
}

void CIdeProjectManager::SaveWatchPanes() {
    if (frame_ != nullptr && frame_->GetWatchPanes() != nullptr && IsProjectOpen()) {
        frame_->GetWatchPanes()->Save();
    }
}

// Goes straight to the added handlers, past the manager's own command table. If none of them takes
// the command, nothing happens.
void CIdeProjectManager::ShowProjectProperties() {
    ForwardCommand(CommandId::ProjectProperties);
}

// The handler is kept as a plain pointer and is not owned, so it must stay alive as long as
// commands are dispatched here. The frame is asked to update because the new handler may change
// which commands are available.
void CIdeProjectManager::AddCommandHandler(ui::CommandTarget* handler) {
    handlers_.push_back(handler);
    if (frame_ != nullptr) {
        frame_->UpdateCommands();
    }
}

// The first handler to return true ends the search: if two handlers accept the same id, only the
// one added earlier runs it.
bool CIdeProjectManager::ForwardCommand(std::uint32_t id) {
    for (ui::CommandTarget* handler : handlers_) {
        if (handler->OnCommand(id)) {
            return true;
        }
    }
    return false;
}

// The file and project commands are the manager's own; the others go to the handlers added to it.
bool CIdeProjectManager::OnCommand(std::uint32_t id) {
    return ui::CommandTarget::OnCommand(id) || ForwardCommand(id);
}

// Uses the same order as OnCommand, so a command's state comes from the same place that would
// carry it out. False means nobody knows the id.
bool CIdeProjectManager::OnUpdateCommand(std::uint32_t id, ui::CommandState& state) {
    if (ui::CommandTarget::OnUpdateCommand(id, state)) {
        return true;
    }
    for (ui::CommandTarget* handler : handlers_) {
        if (handler->OnUpdateCommand(id, state)) {
            return true;
        }
    }
    return false;
}

void CIdeProjectManager::RegisterCommands() {
    const auto editing = [this] { return IsProjectOpen() && !IsDebugging(); };
    // Any active window in the workbook counts here, not only one showing a program document.
    const auto childActive = [this] {
        return frame_ != nullptr && frame_->GetWorkbook()->activeSubWindow() != nullptr;
    };
    const auto whileEditing = [editing] { return ui::CommandState{editing(), false}; };
    Handle(
        CommandId::FileNew, [this] { NewFile({}); }, whileEditing);
    Handle(
        CommandId::FileOpen, [this] { OpenFiles({}); }, whileEditing);
    Handle(
        CommandId::SaveAll, [this] { SaveAll(0); }, whileEditing);
    Handle(
        CommandId::FileSave, [this] { SaveActiveDocument(); },
        [editing, childActive] {
            return ui::CommandState{editing() && childActive(), false};
        });
    // Needs an active program document, whereas plain saving above is enabled for any active
    // window.
    Handle(
        CommandId::FileSaveAs, [this] { SaveActiveDocumentAs(); },
        [this, editing] {
            return ui::CommandState{editing() && GetActiveProgramDoc() != nullptr, false};
        });
    // Closing a window requires an open project but not editing, so it stays available while
    // debugging.
    Handle(
        CommandId::FileClose, [this] { CloseDocument({}, {}, true); },
        [this, childActive] {
            return ui::CommandState{IsProjectOpen() && childActive(), false};
        });
    // The frame's own rules decide these commands' states.
    Handle(CommandId::NewProject, [this] { NewProject(); });
    Handle(CommandId::OpenProject, [this] { OpenProject({}); });
    Handle(CommandId::SaveProject, [this] { WriteProjectFile(); });
    Handle(CommandId::CloseProject, [this] { CloseProject(); });
}

} // namespace studio
