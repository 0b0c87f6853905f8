#pragma once
// What the shell asks of the project manager. The defaults are those of an IDE without a project subsystem
// (the shell's own tests): no project is open, no debugging session runs, and the project window is an empty
// pane. The project subsystem's manager implements it for the real IDE.

#include "interfaces/VLTargetCode.h"
#include "platform/ui/CommandRouter.h"
#include "studio/shell/dialogs/PrintBatch.h"
#include "studio/shell/services/PrintSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CErrorInfo;
class CMainFrame;

// The page settings a project keeps for each of its files: margins in 0.1 mm, the printer's orientation and
// paper codes.
struct FilePageSettings {
    int left = 100;
    int top = 100;
    int right = 100;
    int bottom = 100;
    int orientation = 1;
    int format = 9;
};

// How diagrams are shown: the grid, its steps and colour, and the page marks.
struct DiagramViewOptions {
    bool showGrid = false;
    bool attachToGrid = false;
    bool pageMarking = false;
    int verticalGridStep = 10;
    int horisontalGridStep = 10;
    std::uint32_t gridColor = 0;
};

class ShellProjectManager : public ui::CommandTarget {
public:
    virtual ~ShellProjectManager() = default;

    // Adds the "Окно проекта" pane to the frame; false when it cannot be created.
    virtual bool Initialize(CMainFrame& frame);
    // False when the project at the path does not open.
    virtual bool OpenProject(const std::string& /*path*/) { return false; }
    // False when the user keeps the project open.
    virtual bool CloseProject() { return true; }
    virtual bool IsProjectOpen() const { return false; }
    virtual bool IsDebugging() const { return false; }
    virtual bool IsPreviewShown() const { return false; }
    virtual const VLTargetCode& GetTargetCode() const { return target_; }
    // The open project's file, its folder (without a trailing slash) and its controller-database folder.
    virtual const std::string& GetProjectFilePath() const { return none_; }
    virtual const std::string& GetProjectFolder() const { return none_; }
    virtual const std::string& GetProjectDbPath() const { return none_; }
    virtual bool IsRemoteDebugging() const { return false; }
    // The remote debugger's mode of writing the protocol of the controller's events, 1 or 2.
    virtual int GetRollingOutputMode() const { return 1; }
    virtual void SetRollingOutputMode(int /*mode*/) {}
    virtual std::string GetFrameTitle() const;
    // A file of the open project, by name ignoring case.
    virtual bool FindFile(const std::string& fileName) const;
    virtual void GoToError(const std::string& fileName, const CErrorInfo* place);
    // The page settings of the active program document's file; false without an open project or when no
    // document of its files is active.
    virtual bool GetActivePageSettings(FilePageSettings&) const { return false; }
    // The page settings of a file of the project, by name ignoring case; false for a file outside it.
    virtual bool GetFilePageSettings(const std::string& /*fileName*/, FilePageSettings&) const { return false; }
    // Stores them into that file's entry and writes the project file; false when that cannot be done.
    virtual bool StoreActivePageSettings(const FilePageSettings&) { return false; }
    // False when the project file could not be written.
    virtual bool WriteProjectFile() { return IsProjectOpen(); }

    PrintSettings& GetPrintSettings() { return printSettings_; }
    // The open project's file names, which the print dialog offers for a batch; empty without a project.
    virtual std::vector<std::string> GetFileNames() const { return {}; }
    // What a batch of the print dialog does with the project's documents; null without a project.
    virtual PrintBatchHost* GetPrintBatchHost() { return nullptr; }

    // The values of a debugging session; outside one they do nothing, and no session runs here.
    // A variable by reference class (1 database, 2 internal, 3 and 5 by name, 4 array element), prefix kind,
    // number, attribute and index, given as text of the value type.
    virtual void WriteDebugValue(int /*referenceClass*/, const std::string& /*name*/, int /*prefixKind*/,
                                 int /*number*/, int /*attribute*/, int /*index*/, int /*valueType*/,
                                 const std::string& /*valueText*/) {}
    // The same for references whose index is a variable.
    virtual void WriteDebugValueEx(int /*referenceClass*/, const std::string& /*name*/, int /*prefixKind*/,
                                   const std::string& /*indexName*/, int /*number*/, int /*word*/, int /*valueType*/,
                                   const std::string& /*valueText*/) {}
    virtual void RefreshWatchPanes(int /*argument*/, int /*value*/) {}
    // The session as the watch panes see it: a program running, pausing it and letting it run on, and the
    // project's hand mode. While the value-refresh flag is set, the panes show changed values in red.
    virtual bool IsDebugSessionActive() const { return false; }
    virtual void PauseDebug() {}
    virtual void RunProgram() {}
    virtual int GetHandMode() const { return 0; }
    // The file the debugger last reported executing; empty outside a session.
    virtual std::string GetDebugFile() const { return {}; }
    virtual bool IsValueRefresh() const { return valueRefresh_; }
    virtual void SetValueRefresh(bool refresh) { valueRefresh_ = refresh; }
    // Leaves the text as it is unless the session answers with a text.
    virtual void GetDebugVariableValue(int /*databaseKind*/, int /*number*/, std::string& /*text*/) {}

    // The diagram view options, written to the project file with its next write. The project's own manager
    // keeps them in its project; without one they live here.
    virtual DiagramViewOptions GetViewOptions() const { return viewOptions_; }
    virtual void SetViewOptions(const DiagramViewOptions& options) { viewOptions_ = options; }
    bool GetShowGrid() const { return GetViewOptions().showGrid; }
    void SetShowGrid(bool show) { Change(&DiagramViewOptions::showGrid, show); }
    bool GetAttachToGrid() const { return GetViewOptions().attachToGrid; }
    void SetAttachToGrid(bool attach) { Change(&DiagramViewOptions::attachToGrid, attach); }
    bool GetPageMarking() const { return GetViewOptions().pageMarking; }
    void SetPageMarking(bool marking) { Change(&DiagramViewOptions::pageMarking, marking); }
    int GetVerticalGridStep() const { return GetViewOptions().verticalGridStep; }
    void SetVerticalGridStep(int step) { Change(&DiagramViewOptions::verticalGridStep, step); }
    int GetHorisontalGridStep() const { return GetViewOptions().horisontalGridStep; }
    void SetHorisontalGridStep(int step) { Change(&DiagramViewOptions::horisontalGridStep, step); }
    // An RGB value, red in the low byte.
    std::uint32_t GetGridColor() const { return GetViewOptions().gridColor; }
    void SetGridColor(std::uint32_t color) { Change(&DiagramViewOptions::gridColor, color); }
    // Set when the project's controller-database settings changed: the trend editor must start again.
    bool GetTrendRestart() const { return trendRestart_; }
    void SetTrendRestart(bool restart) { trendRestart_ = restart; }

    bool IsPlatformComboFilled() const { return platformComboFilled_; }
    void SetPlatformComboFilled(bool filled) { platformComboFilled_ = filled; }
    // The step and cycle times in milliseconds, the cycles done and the cycles set, shown in the debug toolbar's
    // boxes; all 0 without a project.
    virtual int GetStepTime() const { return 0; }
    virtual int GetCycleTime() const { return 0; }
    virtual int GetCyclesDone() const { return 0; }
    virtual int GetCyclesSet() const { return 0; }

private:
    template <typename Value> void Change(Value DiagramViewOptions::*field, Value value) {
        DiagramViewOptions options = GetViewOptions();
        options.*field = value;
        SetViewOptions(options);
    }

    VLTargetCode target_{0, 0, 0};
    std::string none_;
    bool platformComboFilled_ = false;
    DiagramViewOptions viewOptions_;
    bool trendRestart_ = false;
    bool valueRefresh_ = false;
    PrintSettings printSettings_;
};

} // namespace studio
