#pragma once
// The project's debugging session: it starts the local debugger for the open project, loads the programs, runs,
// pauses, steps and stops them, keeps the breakpoints of the open documents in the debugger, and follows the
// debugger's events (the file and place of execution, the end of a cycle, a pause, a stop). It never touches a
// debugger: every action is a request through the mediator to the debug manager on the debugger thread, and the
// debug manager's events come back to it on the user-interface thread.

#include "studio/project/ProjectOutput.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/documents/DocumentState.h"
#include "studio/shell/mediator/MAbonent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace com {
class Variant;
}

namespace studio {

namespace mediator {
class Mediator;
}

class CProgramDoc;
class CProjectManager;

// The choices of the programming dialog; the dialog itself marks the programs to load in the units.
struct ControllerProgrammingChoice {
    std::int32_t programs = 0;
    std::int32_t database = 0;
    std::int32_t runtime = 0;
};

// What the session needs of the IDE around the project; a service left out is a step left out.
struct DebugSessionServices {
    // Translation of one program (by the name the project lists) or of the whole project, saving first.
    std::function<bool(const std::string& program)> translateFile;
    std::function<bool()> translateProject;
    // Opens a file of the project in its editor and brings it forward; null when it cannot be opened.
    std::function<CProgramDoc*(const std::string& fileName)> openDocument;
    std::function<CProgramDoc*()> activeDocument;
    // The frame's toolbars for debugging (true) or editing.
    std::function<void(bool debugging)> setDebugToolbars;
    // The counters of the toolbar: cycles done and the cycle count, the step and cycle times.
    std::function<void(int done, int total)> showCycleCounter;
    std::function<void(int stepTime, int cycleTime)> showTimes;
    // Both watch panes take typed values (while the program stands) or not.
    std::function<void(bool enable)> enableValueEditing;
    // The session's state changed: the frame recomputes the states of its commands.
    std::function<void()> commandsChanged;
    // The active diagram asks for its online values again.
    std::function<void(bool redraw)> refreshActiveDiagram;
    // Does the work a little later on the interface thread; without it the session follows every event at once.
    std::function<void(std::function<void()> work)> later;
    // The controller's dialogs and questions: false (or none) is Cancel or No.
    std::function<bool(ControllerProgrammingChoice& choice)> programmingDialog;
    // The programs to load before a controller session: the one named, or a choice among all of them.
    std::function<std::optional<std::vector<std::string>>(const std::string& program)> chooseProgramsToUpdate;
    std::function<bool(const std::string& question)> ask;
    std::function<void(const std::string& text)> warn;
    // The project's properties on the page of the controller database; false on Cancel.
    std::function<bool()> editChannelPath;
};

namespace DebugModes {
inline constexpr std::int32_t Manual = 1;
inline constexpr std::int32_t Automatic = 2;
inline constexpr std::int32_t RealTime = 3;
} // namespace DebugModes

class ProjectDebugSession : public mediator::MAbonent {
public:
    // Subscribes on the calling thread, the user-interface thread.
    ProjectDebugSession(CProjectManager& manager, ProjectOutput& output, DebugSessionServices services,
                        mediator::Mediator& mediator);

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    // "Выполнить проект": translates the project, loads every program and, with "AutoStart", runs them.
    bool RunProject();
    // "Выполнить": runs the loaded programs, or loads the active diagram's program first.
    bool RunProgram();
    bool LoadProgram(const std::string& program);
    bool PauseDebug();
    bool StopDebug();
    // One step over, into or out of a call, or one cycle (the request codes of the debug manager).
    bool Step(std::uint32_t code);
    bool RunByMode();
    // "Программирование...": loads the marked programs, the controller database or the run-time environment.
    void ProgramController();
    // Brings the controller's programs up to date and prepares it for a session; false when the start is refused.
    bool UpdateControllerPrograms(const std::string& program);

    // The breakpoint commands on the active document, or on every open document.
    void ToggleBreakpoint();
    void DisableBreakpoints();
    void RemoveAllBreakpoints(bool remove);
    void SendExchangeMode();
    void SetWriteToDb(bool write);
    void SetExchangeAfterStep(bool afterStep);
    // How the remote debugger writes its protocol of the controller's events (1 or 2): sent to it and kept.
    void SetRollingOutputMode(std::uint8_t mode);
    std::uint8_t GetRollingOutputMode() const { return rollingOutputMode_; }

    // Values written and read while debugging, for the diagram's value dialogs and online values. A variable is
    // given by scope (1 database, 2 internal, 3 and 5 program, 4 array element), kind, number or name, attribute
    // and index; the new value as text of a data type code. A text that is no value of its type writes nothing.
    void WriteVariableValue(int scope, const std::string& name, int kind, int number, int attribute, int index,
                            int typeCode, const std::string& text);
    // The same where the number or index is the value of the program variable `indexName`.
    void WriteIndexedVariableValue(int scope, const std::string& name, int kind, const std::string& indexName,
                                   int attribute, int typeCode, const std::string& text);
    // The text of a database variable's value; left as it was unless the debugger answers with a text.
    void ReadDbVariableValue(int kind, int number, std::string& text);

    // Refreshes the watch panes (their force flag) and the active diagram while debugging.
    void RefreshDebugViews(bool redrawDiagram, bool forcePanes);

    bool IsDebugging() const;
    bool IsRunning() const { return running_; }
    bool IsValueRefresh() const { return valueRefresh_; }
    void SetValueRefresh(bool refresh) { valueRefresh_ = refresh; }
    bool GetWriteToDb() const { return writeToDb_; }
    bool GetExchangeAfterStep() const { return afterEachStep_; }
    int GetCyclesDone() const { return cyclesDone_; }
    const std::string& GetDebugFile() const { return currentFile_; }

private:
    // Translation before a session of one program or, with an empty name, the whole project: on a controller
    // only when the code files are stale or the target changed.
    bool TranslateForSession(const std::string& program);
    // The local debugger, or the controller with its programs brought up to date.
    bool StartDebugSession(const std::string& program);
    bool StartLocalDebug();
    // Sends the step and cycle times, counts the cycles from 0 and shows the counter and the times in the toolbar.
    void StartCounting();
    bool IsRemoteController() const;
    // The database computer's address and port given with the opening of the controller database: the project's,
    // or this computer's own server when the SCADA system is not installed.
    std::pair<std::string, std::int32_t> DatabaseAddress() const;
    bool ConnectController(std::int32_t debugging);
    // The load list holds the code files of the programs; false when the debugger refused one.
    bool FillLoadList(const std::vector<std::string>& programs);
    // False when the controller refused the database; a user who does not look for it is no failure.
    bool LoadControllerDb();
    // Anew with "debug_initenvonrun", else back to the start; false when the controller refused.
    bool InitControllerRte();
    bool Ask(const std::string& question) const;
    // Writes a converted value to a database, internal or array variable whose number or index is known.
    void WriteNumberedValue(int scope, const std::string& name, int kind, int number, int attribute, int index,
                            const com::Variant& value);
    void CloseDebugger(std::int32_t exit);
    bool SendLoadProgram(const std::string& program);
    void SendAllBreakpoints();
    // The open documents of a session that starts: texts locked, diagrams' loops linked to their arrays.
    void PrepareDocuments();
    // And when it ends: marks, values and loop counters gone, texts editable again.
    void ReleaseDocuments();
    // A request to the debug manager that answered the last opening; a broadcast before one did.
    bool SendToDebugManager(std::uint32_t code, void* data);
    bool Broadcast(std::uint32_t code, void* data, bool remember);
    // Inserts or removes one breakpoint of a document's file; false when the debugger refused an insert.
    bool SendBreakpoint(const std::string& fileName, const BreakpointEntry& entry, bool insert, std::int32_t flag);
    void EnableValueEditing(bool enable);
    void CommandsChanged();
    void SetDebugging(bool debugging);

    bool OnCurrentFile(const std::string& fileName);
    bool OnCurrentPosition(std::int32_t type, std::int32_t number);
    void OnEndOfCycle();
    // While the program runs on its own, the debugger waits for each event: the editors and views then follow
    // the place of execution once the event has returned, the last place of a burst of events only.
    bool IsRunningFreely() const;
    void ShowPlaceLater();
    // The place left for later, if any, shown at once.
    void ShowPendingPlace();
    void OpenCurrentFile();
    void ShowPosition();

    CProjectManager& manager_;
    ProjectOutput& output_;
    DebugSessionServices services_;
    bool running_ = false;
    bool notPaused_ = true;
    bool valueRefresh_ = false;
    bool writeToDb_ = false;
    bool afterEachStep_ = true;
    std::uint8_t rollingOutputMode_ = 1;
    int cyclesDone_ = 0;
    std::string currentFile_;
    PositionEvent position_{};
    bool placePending_ = false;
    mediator::Address debugManager_;
};

} // namespace studio
