#pragma once
// The main window of the IDE: tabbed program windows, four customisable toolbars, the status bar and the
// docking panes (project, output, watch, automatic watch). The frame has two toolbar modes, edit and debug,
// each with its own saved layout of toolbars and panes.

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/LayoutStore.h"
#include "studio/shell/CVLTarget.h"
#include "studio/shell/PrinterDefaults.h"
#include "studio/shell/QtPrinterCatalog.h"
#include "studio/shell/ToolbarCustomization.h"
#include "studio/shell/documents/DocumentManager.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
namespace ui {
class RecentFileList;
} // namespace ui

namespace studio {

class CBar;
class CVLPrint;
class IdeGridPrinting;
class COutputComponent;
class ShellProjectManager;
class RecentFilesMenu;
class SideProgramLauncher;
class ZoomableView;
struct FrameConditions;
class WatchPanes;

class CMainFrame : public QMainWindow, public ui::CommandTarget {
    Q_OBJECT
public:
    enum ToolbarMode { EditMode = 1, DebugMode = 2 };

    static constexpr const char* EditLayout = "IDE_VELMOR_2_TOOLBARMODE_EDIT";
    static constexpr const char* DebugLayout = "IDE_VELMOR_2_TOOLBARMODE_DEBUG";
    static constexpr int LinePane = 37903;

    // The project manager is the frame's; the profile holds the saved layouts.
    CMainFrame(ui::ApplicationProfile& profile, std::unique_ptr<ShellProjectManager> projectManager);
    ~CMainFrame() override;

    // Builds the toolbars, the status bar and the panes and restores the layouts; false when a part of the
    // frame cannot be made.
    bool OnCreate();

    CBar* CreateDockingBar(const std::string& title, Qt::DockWidgetArea area, int row, int size);
    // The first pane whose title equals the given one, ignoring case.
    CBar* FindDockingBar(const std::string& title) const;
    // Shows the pane when hidden, hides it when shown; the variables pane stays hidden outside debugging.
    void ToggleDockingBar(const std::string& title);
    void SetToolbarMode(int mode);
    int GetToolbarMode() const { return toolbarMode_; }
    void ShowStepTimeCombo(int milliseconds);
    void ShowCycleTimeCombo(int milliseconds);
    void ShowCycleCounterCombo(int done, int total);
    void UpdatePlatformComboItems();
    // Selects the zoom in every zoom box; the diagram view calls it when its zoom changes.
    void SelectZoomComboItem(int index);
    void UpdateTitle();
    void SetTitleText(const std::string& text);
    // The caret's place in the status bar, shown for the view `owner` while its window stays the active one: the
    // pane is emptied when another window, or none, becomes active.
    void SetLinePaneText(const std::string& text, const QWidget* owner);
    QString GetLinePaneText() const;
    // Brings the enabled and checked states of the menu commands and toolbar buttons up to date; called on
    // the events that change them, never on a timer.
    void UpdateCommands();
    // Carries a command out through the active view, its document, the frame and the application.
    bool ExecuteCommand(std::uint32_t id);
    // The application's place at the end of the command chain.
    void SetApplicationTarget(ui::CommandTarget* application);
    // The application's printer choice, which page setup and printing start from and the print dialog keeps;
    // a frame without an application has a choice of its own over the system's printers.
    void SetPrinterDefaults(PrinterDefaults& printers);
    PrinterDefaults& GetPrinterDefaults() { return *printerDefaults_; }

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override;

    // Opens the project at the path; false when it does not open or there is no project manager.
    bool OpenProjectByPath(const std::string& path);
    // The File menu ends with the entries of the list, brought up to date whenever the menu opens.
    void SetRecentFileList(const ui::RecentFileList& list);
    void UpdateRecentFileMenu();

    // The arrangement of the toolbars' buttons, which the customisation sheet edits; applying rebuilds the
    // toolbars whose buttons changed.
    ToolbarCustomization& GetToolbarCustomization() { return customization_; }
    void ApplyToolbarCustomization();

    // The side programs this frame started; the application closes them on exit.
    SideProgramLauncher& GetSideProgramLauncher() { return *launcher_; }
    void SetSideProgramLauncher(std::unique_ptr<SideProgramLauncher> launcher);

    ShellProjectManager* GetProjectManager() const { return projectManager_.get(); }
    // The open documents, whose windows are in the workbook.
    DocumentManager& GetDocuments() { return documents_; }
    // The area of the program windows.
    QMdiArea* GetWorkbook() const { return workbook_; }
    COutputComponent* GetOutputComponent() const { return output_; }
    // The watch panes of the debugging wing; none without the wing.
    WatchPanes* GetWatchPanes() const { return watchPanes_.get(); }
    CVLTarget& GetTarget() { return target_; }
    CVLPrint& GetPrintHelper() { return *print_; }
    ui::ApplicationProfile& GetProfile() { return profile_; }
    QToolBar* GetToolbar(std::uint32_t id) const;
    // The action of the command's toolbar buttons; null before a button showed it or a key was given to it.
    QAction* GetCommand(std::uint32_t id) const;
    // The menu item of the command; null for a command no menu offers.
    QAction* GetMenuCommand(std::uint32_t id) const;
    // The action of the command's toolbar buttons, made on first use; it also carries the keys of a command no
    // menu offers, so they act while no toolbar shows it.
    QAction* CommandAction(std::uint32_t command);
    // The first box of the command; GetCombos gives every one, a box per toolbar place.
    QComboBox* GetCombo(std::uint32_t command) const;
    std::vector<QComboBox*> GetCombos(std::uint32_t command) const;
    const std::vector<CBar*>& GetDockingBars() const { return bars_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateToolbars();
    void CreateStatusBar();
    void ForgetLinePaneOfOtherWindows(QMdiSubWindow* active);
    void KeepDocumentAreaFirst();
    void CreateMenus();
    void RegisterCommands();
    FrameConditions CurrentState(std::uint32_t id) const;
    // Learns again what changes outside the IDE and is slow to ask, and brings the commands up to date.
    void LearnSurroundings();
    void WatchSideProgramFolder();
    void ToggleViewOption(std::uint32_t id);
    void OnEditControllerDb();
    // The controller-database folder of the open project, a relative one taken from the project's folder.
    std::string ProjectDbFolder() const;
    // False when the program could not be started.
    bool StartSideProgram(const char* program, const std::vector<std::string>& arguments);
    void OnConfigureTrends();
    void OnEditLibraries();
    QComboBox* CreateCombo(std::uint32_t command, QToolBar& toolbar);
    void FillToolbar(QToolBar& toolbar, const std::vector<std::uint32_t>& commands);
    void FillPlatformBox(QComboBox& box);
    ZoomableView* ActiveZoomableView() const;
    void OnZoomSelected(int index);
    void UpdateZoomBoxes();
    void SaveLayout(const char* name);
    // False when nothing is stored under the name.
    bool LoadLayout(const char* name);
    void KeepVariablesPaneInMode();
    ui::CommandRouter::Chain CommandChain();

    ui::ApplicationProfile& profile_;
    ui::LayoutStore layouts_;
    // Before the project manager, which listens to it until it goes.
    DocumentManager documents_;
    std::unique_ptr<ShellProjectManager> projectManager_;
    QMdiArea* workbook_;
    COutputComponent* output_ = nullptr;
    std::unique_ptr<WatchPanes> watchPanes_;
    std::vector<CBar*> bars_;
    int nextBarId_ = 1;
    int toolbarMode_ = EditMode;
    std::unique_ptr<SideProgramLauncher> launcher_;
    CVLTarget target_;
    QtPrinterCatalog systemPrinters_;
    PrinterDefaults ownPrinterDefaults_{systemPrinters_};
    PrinterDefaults* printerDefaults_ = &ownPrinterDefaults_;
    std::unique_ptr<CVLPrint> print_;
    // The grids of the IDE print through the IDE's dialog and printers.
    std::unique_ptr<IdeGridPrinting> gridPrinting_;
    std::string titleText_;
    std::map<std::uint32_t, QToolBar*> toolbars_;
    std::map<std::uint32_t, QAction*> commands_;
    std::vector<std::pair<std::uint32_t, QAction*>> menuCommands_;
    std::map<std::uint32_t, std::vector<QComboBox*>> combos_;
    ToolbarCustomization customization_;
    // What the toolbars show, against which a changed arrangement is applied.
    ToolbarCustomization shownCustomization_;
    RecentFilesMenu* recentFiles_ = nullptr;
    QLabel* linePane_ = nullptr;
    QPointer<const QWidget> linePaneOwner_;
    ui::CommandTarget* application_ = nullptr;
    // What the commands' rules need from outside the IDE: the registry's standalone flag is read under the
    // hive's file lock and the side programs are looked for on disk, so both are learned at start, when the
    // side programs' folder changes and whenever the user comes back to the IDE, not each time a command's
    // state is asked.
    struct Surroundings {
        bool standalone = true;
        bool printerInstalled = false;
        bool stationBasePresent = false;
        bool curveSheetPresent = false;
        bool shelfDeskPresent = false;
    };
    Surroundings surroundings_;
    QFileSystemWatcher* sideProgramFolder_;
    // Collects the side programs that have ended while any still runs.
    QTimer* sideProgramReaper_;
};

} // namespace studio
