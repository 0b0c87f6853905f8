/*
 * Carries the application from start to exit around one main frame. InitInstance prepares locale,
 * debugger thread and settings, builds the frame, checks for another running instance, and only
 * then publishes and shows the frame. ExitInstance takes this down again and copes with a start
 * that stopped halfway. Command handlers are registered in the constructor, before a frame exists,
 * so code they reach has to reckon with a null frame. Projects that open are put on the
 * recent-file list, from which the frame's menu is refreshed.
 */
#include "studio/shell/CEditorApp.h"

#include "common/Logs.h"
#include "platform/ui/MessageService.h"
#include "platform/win/NamedMutex.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/DebuggingWing.h"
#include "studio/shell/QtPrinterCatalog.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/SideProgramLauncher.h"
#include "studio/shell/UserInterfaceMediator.h"

#include <QFileDialog>
#include <QScreen>
#include <chrono>
#include <clocale>
#include <system_error>

namespace studio {

CEditorApp::CEditorApp() : CEditorApp(std::make_unique<QtPrinterCatalog>()) {}

// The printer defaults are built from *printers_, so printers_ must stay declared before
// printerDefaults_ in the class: members are initialised in that order.
CEditorApp::CEditorApp(std::unique_ptr<PrinterCatalog> printers, ProjectManagerFactory projectManagers)
    : printers_(std::move(printers)), projectManagers_(std::move(projectManagers)), printerDefaults_(*printers_) {
    RegisterCommands();
}

// Defined here because the unique_ptr members need their types complete, and the header only
// forward-declares them.
CEditorApp::~CEditorApp() = default;

bool CEditorApp::InitInstance() {
    // Numbers are written and read with a decimal point whatever the user's regional settings.
    std::setlocale(LC_ALL, "");
    // Must follow the LC_ALL call, which sets the numeric category too. Reversed, a locale with a
    // decimal comma would write 1.5 as 1,5.
    std::setlocale(LC_NUMERIC, "C");

    userInterfaceMediator_ = std::make_unique<UserInterfaceMediator>();

    // The start function is optional; without it debuggerThread_ stays null and ExitInstance has
    // nothing to stop.
    if (const DebuggingWing& wing = GetDebuggingWing(); wing.startDebuggerThread) {
        debuggerThread_ = wing.startDebuggerThread();
    }

    // The variable pickers report a missing common database once per run.
    profile_.WriteProfileInt("DB_COMMON", "FileNotFound", 0);
    recentFiles_.ReadList();

    // The factory runs while frame_ is still null, so it must not rely on GetMainFrame.
    frame_ = std::make_unique<CMainFrame>(profile_, projectManagers_ ? projectManagers_(*this)
                                                                     : std::make_unique<ShellProjectManager>());
    // On failure the frame has been constructed but not created or published; ExitInstance
    // destroys it.
    if (!CheckSingleInstance()) {
        exitCode_ = 1;
        return false;
    }
    SetMainFrame(frame_.get());
    frame_->SetApplicationTarget(this);
    frame_->SetPrinterDefaults(printerDefaults_);
    if (!frame_->OnCreate()) {
        return false;
    }
    frame_->SetRecentFileList(recentFiles_);
    PrintDialogRecord printer;
    GetPrinterDeviceDefaults(printer);
    // Without a window manager (a virtual display) nothing maximises the frame but its own size.
    frame_->resize(frame_->screen()->availableSize());
    frame_->showMaximized();
    return true;
}

bool CEditorApp::GetPrinterDeviceDefaults(PrintDialogRecord& record) {
    return printerDefaults_.GetPrinterDeviceDefaults(record);
}

void CEditorApp::AddToRecentFileList(const std::string& path) {
    recentFiles_.Add(path);
    if (frame_) {
        frame_->UpdateRecentFileMenu();
    }
}

void CEditorApp::OnOpenRecentProject(std::size_t index) {
    if (index >= recentFiles_.GetCount()) {
        return;
    }
    // A copy, because Add and Remove change the list while the path is still needed.
    const std::string path = recentFiles_.GetPath(index);
    if (frame_ && frame_->OpenProjectByPath(path)) {
        AddToRecentFileList(path);
        return;
    }
    recentFiles_.Remove(index);
    if (frame_) {
        frame_->UpdateRecentFileMenu();
    }
}

// Unlike a recent-file entry, a path that does not open leaves the list untouched.
bool CEditorApp::OpenProjectFromCommandLine(const std::string& path) {
    if (!frame_ || !frame_->OpenProjectByPath(path)) {
        return false;
    }
    AddToRecentFileList(path);
    return true;
}

void CEditorApp::RegisterCommands() {
    const auto enabled = [] { return ui::CommandState{true, false}; };
    // The command's distance from the first one is the list index: FirstCommand + 2 opens entry 2.
    // Commands beyond the current count stay enabled, and OnOpenRecentProject ignores them.
    for (std::uint32_t id = ui::RecentFileList::FirstCommand; id <= ui::RecentFileList::LastCommand; ++id) {
        Handle(
            id, [this, id] { OnOpenRecentProject(id - ui::RecentFileList::FirstCommand); }, enabled);
    }
    Handle(
        CommandId::FileOpen, [this] { OnFileOpen(); },
        [this] {
            // OnFileOpen dereferences the frame without a test, so this condition must keep
            // testing it.
            return ui::CommandState{frame_ && !frame_->GetDocuments().GetFilters().empty(), false};
        });
    // The frame carries page setup out; the application only keeps it enabled.
    Handle(CommandId::PageSetup, {}, enabled);
    // Help is the frame's command; the framework's own help command does nothing.
    Handle(CommandId::Help, [] {});
}

// File > Open for the registered kinds of documents, while no project manager takes the command.
void CEditorApp::OnFileOpen() {
    QStringList filters;
    for (const std::string& filter : frame_->GetDocuments().GetFilters()) {
        filters << QString::fromStdString(filter);
    }
    const QString path = QFileDialog::getOpenFileName(frame_.get(), QString(), QString(), filters.join(";;"));
    if (!path.isEmpty()) {
        OpenDocumentFile(path.toStdString());
    }
}

// Owning the mutex marks the running instance, and it is held until ExitInstance. A mutex that
// cannot be created is treated like one held elsewhere: the user is told and the start ends.
bool CEditorApp::CheckSingleInstance() {
    try {
        singleInstance_ = std::make_unique<win::NamedMutex>(SingleInstanceMutex);
    } catch (const std::system_error&) {
        singleInstance_.reset();
    }
    if (singleInstance_ && singleInstance_->Wait(std::chrono::milliseconds(1))) {
        return true;
    }
    ui::GetMessageService().Show(ShellTexts::AlreadyRunning, ShellTexts::ApplicationTitle,
                                 ui::MessageIcon::Exclamation);
    // Dropped so that ExitInstance does not release a mutex this process never acquired.
    singleInstance_.reset();
    return false;
}

// Needs the frame, whose document manager stores the template; before InitInstance has built it,
// the call has no effect.
void CEditorApp::AddDocTemplate(DocumentTemplate documentTemplate) {
    if (!frame_) {
        return;
    }
    frame_->GetDocuments().AddTemplate(std::move(documentTemplate));
    // The application opens files of its kinds while no project manager does.
    frame_->UpdateCommands();
}

bool CEditorApp::OpenDocumentFile(const std::string& path) {
    if (!frame_ || !frame_->GetDocuments().CanOpenFile(path)) {
        return false;
    }
    if (frame_->GetDocuments().OpenDocumentFile(path) != nullptr) {
        return true;
    }
    ui::GetMessageService().Show("Не удалось открыть файл " + path, ShellTexts::ApplicationTitle,
                                 ui::MessageIcon::Exclamation);
    return false;
}

// The order matters: the debugger thread is stopped while frame and mediator still exist, the side
// programs are closed before the frame that owns their launcher goes, and the mutex is released
// last, so a new instance cannot start during the teardown.
int CEditorApp::ExitInstance() {
    // A timeout is only logged; the teardown goes on regardless.
    if (debuggerThread_ && !debuggerThread_->Stop(std::chrono::milliseconds(DebuggerStopTimeoutMs))) {
        common::WriteFbdLog("The debugger thread did not end within 10 s; it ends with the process.");
    }
    SetMainFrame(nullptr);
    // The side programs this IDE started end with it; those of other instances stay.
    if (frame_) {
        frame_->GetSideProgramLauncher().CloseAll();
    }
    frame_.reset();
    userInterfaceMediator_.reset();
    std::setlocale(LC_ALL, "");
    if (singleInstance_) {
        singleInstance_->Release();
    }
    return exitCode_;
}

} // namespace studio
