#pragma once
// The application: prepares the process, starts the debugger thread, makes sure only one IDE runs for the
// user, creates and shows the main frame; on exit stops the debugger thread and releases what it started.

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/RecentFileList.h"
#include "studio/shell/PrinterDefaults.h"
#include "studio/shell/documents/DocumentTemplate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win {
class NamedMutex;
}

namespace studio {

class CMainFrame;
class DebuggerThreadControl;
class ShellProjectManager;
class UserInterfaceMediator;

class CEditorApp : public ui::CommandTarget {
public:
    static constexpr const char* RegistryKey = "Tamo\\Velmor\\FBD\\v2.0";
    static constexpr const char* SingleInstanceMutex = "G2_VLDE_OPTIONS_V04";
    static constexpr int DebuggerStopTimeoutMs = 10000;
    static constexpr std::size_t RecentFileCount = 4;

    // Makes the frame's project manager once the application exists.
    using ProjectManagerFactory = std::function<std::unique_ptr<ShellProjectManager>(CEditorApp&)>;

    // The printers come from the catalogue given, the system's by default; without a factory the frame gets
    // the shell's project manager, which never opens a project.
    CEditorApp();
    explicit CEditorApp(std::unique_ptr<PrinterCatalog> printers, ProjectManagerFactory projectManagers = {});
    ~CEditorApp() override;

    // False ends the program with GetExitCode after ExitInstance.
    bool InitInstance();
    int ExitInstance();
    bool CheckSingleInstance();

    // The printer that page setup and printing start from; false when the system has none.
    bool GetPrinterDeviceDefaults(PrintDialogRecord& record);
    PrinterDefaults& GetPrinterDefaults() { return printerDefaults_; }
    // A project that opened goes to the top of the recent-file list.
    void AddToRecentFileList(const std::string& path);
    // Opens the project of the recent-file entry; an entry whose project does not open leaves the list.
    void OnOpenRecentProject(std::size_t index);
    // The project named on the command line, opened as a recent-file entry is; false when it does not open.
    bool OpenProjectFromCommandLine(const std::string& path);

    int GetExitCode() const { return exitCode_; }
    CMainFrame* GetMainFrame() const { return frame_.get(); }
    ui::ApplicationProfile& GetProfile() { return profile_; }

    // A kind of documents, registered with the frame's document manager; those with a filter open by file name.
    void AddDocTemplate(DocumentTemplate documentTemplate);
    // False when no kind fits the file, or, after telling the user, when it cannot be read.
    bool OpenDocumentFile(const std::string& path);

private:
    void RegisterCommands();
    void OnFileOpen();

    ui::ApplicationProfile profile_{RegistryKey};
    ui::RecentFileList recentFiles_{profile_, RecentFileCount};
    std::unique_ptr<PrinterCatalog> printers_;
    ProjectManagerFactory projectManagers_;
    PrinterDefaults printerDefaults_;
    std::unique_ptr<UserInterfaceMediator> userInterfaceMediator_;
    std::unique_ptr<DebuggerThreadControl> debuggerThread_;
    std::unique_ptr<win::NamedMutex> singleInstance_;
    std::unique_ptr<CMainFrame> frame_;
    int exitCode_ = 0;
};

} // namespace studio
