#pragma once
// The application: prepares the process, starts the debugger thread, makes sure only one IDE runs for the
// user, creates and shows the main frame; on exit stops the debugger thread and releases what it started.

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/RecentFileList.h"
#include "studio/shell/DocumentTemplate.h"
#include "studio/shell/PrinterDefaults.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class DebuggerThread;
class UserInterfaceMediator;
namespace win {
class NamedMutex;
}

class CEditorApp : public ui::CommandTarget {
public:
    static constexpr std::uint32_t FileOpen = 57601;

    static constexpr const char* RegistryKey = "Tamo\\Velmor\\FBD\\v2.0";
    static constexpr const char* SingleInstanceMutex = "G2_VLDE_OPTIONS_V04";
    static constexpr int DebuggerStopTimeoutMs = 10000;
    static constexpr std::size_t RecentFileCount = 4;
    static constexpr std::uint32_t HelpCommand = 0xE146;
    static constexpr std::uint32_t PrintSetupCommand = 0xE106;

    // The printers come from the catalogue given, the system's by default.
    CEditorApp();
    explicit CEditorApp(std::unique_ptr<PrinterCatalog> printers);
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

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override;

    int GetExitCode() const { return exitCode_; }
    CMainFrame* GetMainFrame() const { return frame_.get(); }
    ui::ApplicationProfile& GetProfile() { return profile_; }

    // The kinds of documents opened by file name; the first whose extension fits opens a file.
    void AddDocTemplate(std::unique_ptr<DocumentTemplate> documentTemplate);
    // False when no kind fits the file, or, after telling the user, when it cannot be read.
    bool OpenDocumentFile(const std::string& path);

private:
    void OnFileOpen();

    ui::ApplicationProfile profile_{RegistryKey};
    ui::RecentFileList recentFiles_{profile_, RecentFileCount};
    std::unique_ptr<PrinterCatalog> printers_;
    PrinterDefaults printerDefaults_;
    std::unique_ptr<UserInterfaceMediator> userInterfaceMediator_;
    std::unique_ptr<DebuggerThread> debuggerThread_;
    std::unique_ptr<win::NamedMutex> singleInstance_;
    std::unique_ptr<CMainFrame> frame_;
    std::vector<std::unique_ptr<DocumentTemplate>> templates_;
    int exitCode_ = 0;
};
