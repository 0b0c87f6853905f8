#pragma once
// The remote debugger object (class VelmorNetProbe): a controller's run-time system reached over one TCP
// connection. It loads the translated programs and the controller database into the controller, runs, steps and
// pauses the programs there, sets breakpoints and reads and writes variables, and reports to the client's sink.
//
// Everything but the keep-alive happens on the thread that created the object: its methods, the ticks of its two
// timers (delivered through that thread's message queue) and its events. The keep-alive worker shares only the
// connection, and every command of either thread holds the protocol lock from its first byte to its last.
//
// Every method that talks to the controller checks the connection first (restoring a lost one), sends its
// commands, and on failure notifies the detailed cause as an event and returns E_FAIL with its own fixed text as
// error information.

#include "common/SafeTimer.h"
#include "interfaces/IVLBreakPoint.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/IVLDebuggerSettings.h"
#include "interfaces/IVLVariables.h"
#include "interfaces/VLTargetCode.h"
#include "netprobe/DebugScopes.h"
#include "netprobe/FileInfo.h"
#include "netprobe/KeepAliveWorker.h"
#include "netprobe/ProgramDebugInfos.h"
#include "netprobe/ValueFormat.h"
#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"
#include "netprobe/protocol/TcpConnection.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace netprobe {

class CDebugger final
    : public com::Object<
          IVLDebuggerSettings,
          com::SupportErrorInfo<IVLDebuggerSettings, IVLDebugger, IVLBreakPoint, IVLVariables, IVLDataBase>,
          com::ConnectionPointContainer<IVLDebuggerCallback>, IVLDebugger, IVLBreakPoint, IVLVariables, IVLDataBase> {
public:
    // A failure inside an operation, with the text the client is told; it never leaves a method.
    class ErrorMessage : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    CDebugger();
    ~CDebugger() override;

    // IVLDebuggerSettings
    HRESULT Connect(BSTR addr, USHORT port) override;
    HRESULT Disconnect() override;
    HRESULT ClearProgramLoadList() override;
    HRESULT AppendProgramToLoadList(BSTR pathname) override;
    HRESULT ProgramListLoaded(LONG* flag) override;
    HRESULT LoadProgramList(LONG reload, LONG start) override;
    HRESULT LoadSystemDb(BSTR path) override;
    HRESULT InitControllerRte(BYTE mode) override;
    HRESULT SetDebugMode(BYTE mode) override;
    HRESULT SetRollingOutputMode(BYTE mode) override;

    // IVLDebugger
    HRESULT Init(VLTargetCode target) override;
    HRESULT Load(BSTR progName) override;
    HRESULT Restart() override;
    HRESULT Run(RunMode mode) override;
    HRESULT Pause() override;
    HRESULT RunCycle() override;
    HRESULT RunStep(RunStepMode mode) override;
    HRESULT SetStepTime(ULONG time) override;
    HRESULT SetCycleTime(ULONG time) override;

    // IVLBreakPoint
    HRESULT InsertBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum) override;
    HRESULT RemoveBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum) override;
    HRESULT RemoveAllBreakPoints() override;
    HRESULT EnableBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum, LONG flag) override;
    HRESULT EnableAllBreakPoints(LONG flag) override;

    // IVLVariables
    HRESULT GetVariableValue(BSTR name, VARIANT* val) override;
    HRESULT SetVariableValue(BSTR name, VARIANT val) override;
    HRESULT GetArrayValue(BSTR name, ULONG index, VARIANT* val) override;
    HRESULT SetArrayValue(BSTR name, ULONG index, VARIANT val) override;
    HRESULT GetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT* val) override;
    HRESULT SetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT val) override;
    HRESULT GetInternalVariableValue(ULONG type, ULONG num, VARIANT* val) override;
    HRESULT SetInternalVariableValue(ULONG type, ULONG num, VARIANT val) override;
    HRESULT InitLocalVarsEnum() override;
    HRESULT GetNextLocalVar(BSTR* name, LONG* done) override;
    HRESULT InitGlobalVarsEnum() override;
    HRESULT GetNextGlobalVar(BSTR* name, LONG* done) override;
    HRESULT InitAutoVarsEnum() override;
    HRESULT GetNextAutoVar(BSTR* name, LONG* done) override;

    // IVLDataBase: accepted and without effect, so that a client drives both debuggers the same way.
    HRESULT OpenServerDB(BSTR client, BSTR server) override;
    HRESULT OpenControllerDB(BSTR path, BSTR ip, ULONG port) override;
    HRESULT SetExchangeMode(ExchangeMode mode) override;

private:
    using Client = netprotocol::RemoteDebuggerProtocolClient;

    static constexpr std::uint32_t NoRun = 4;
    static constexpr std::uint16_t RefusedRemoteDebugging = 35;
    // The command that asks the client to end the debugging session.
    static constexpr INT SessionEnds = 1;
    static constexpr const char* ProgramListName = "programs.lst";

    // A program the controller's run-time environment has registered.
    struct KernelProgram {
        std::string name;
        FileInfo info;
    };

    // Where an execution command left the controller.
    struct Execution {
        ControllerPosition position;
        std::uint8_t breakpoint = 0;
    };

    // A copy of the names of one enumeration, so that a step or Init in between never leaves it on a stale table.
    struct NameCursor {
        std::vector<std::string> names;
        std::size_t next = 0;
    };

    // The senders of the events; texts are UTF-8.
    void Notify(const std::string& text);
    void NotifyText(const std::string& text);
    void SendRolling(const std::string& text);
    void SendCurrentFile(const std::string& name);
    void SendCurrentPos(std::uint32_t type, std::uint32_t number);
    void SendEndOfCycle();
    void SendPause();
    void SendCommandToIde(INT command);

    // Sets the method's fixed text as error information and returns E_FAIL.
    static HRESULT Fail(const char* text);
    // Runs an operation that reports its own cause as ErrorMessage: the text is notified once, and a failure
    // (raised or answered false) ends in the fixed text.
    HRESULT Operation(const char* failureText, const std::function<bool()>& body);
    // Runs an operation step whose own failure text follows the notified text of the command that failed.
    template <class Step> auto Raising(const char* text, Step step) -> decltype(step());

    // The connection.
    static std::chrono::milliseconds ConnectionTimeout();
    static std::chrono::milliseconds KeepAlivePeriod();
    bool CheckConnection();
    bool OpenConnection();
    void CloseConnection();
    void StartWorkerThread();
    void StopWorkerThread();
    void KeepAliveBeat();
    // The text the client is told for a protocol error number; empty for a suppressed number.
    std::string ErrorText(std::uint16_t number) const;
    // Sends commands under the protocol lock; the error number of the failure (0 for a transport or format
    // failure), none on success. A time-out given holds for these commands only.
    std::optional<std::uint16_t> CommandError(const std::function<void(Client&)>& command,
                                              std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // The same, raising the error's text as ErrorMessage.
    void Command(const std::function<void(Client&)>& command);

    // Loading.
    std::uint8_t RtePart() const;
    std::uint8_t ProgramDirectory() const;
    std::optional<FileInfo> GetFileInfo(const std::string& path);
    bool GetLoadListInfos(std::map<std::string, FileInfo>& filesToLoad);
    std::map<std::string, FileInfo> GetDirectoryInfos(std::uint8_t directory);
    std::vector<KernelProgram> GetKernelPrograms();
    static std::set<std::string> CollectFilesToSend(const std::map<std::string, FileInfo>& filesToLoad,
                                                    const std::map<std::string, FileInfo>& loadedFiles);
    static std::set<std::string> CollectFilesToRemove(const std::map<std::string, FileInfo>& filesToLoad,
                                                      const std::map<std::string, FileInfo>& loadedFiles,
                                                      const std::set<std::string>& filesToSend);
    void DeleteFiles(const std::set<std::string>& filesToRemove);
    bool UploadFiles(const std::set<std::string>& filesToSend);
    void WriteProgramList();
    // Sends a local file under the name it gets in the controller's directory.
    bool UploadFile(const std::string& path, std::uint8_t directory, const std::string& name);
    bool StopPrograms();
    bool StartPrograms();
    bool StopOrStartPrograms(bool start);
    static std::vector<std::string> DictionaryNames(const std::string& folder);
    void OnJournalTimer(std::uint32_t tickTime);
    bool ShowJournal(std::uint8_t kind);
    void ShowJournalOrRaise();

    // Execution.
    bool InitCycle();
    std::optional<ControllerPosition> GetCurrentPosition();
    // The position the scopes are rebuilt from, with the text of a failed query.
    std::optional<ControllerPosition> ScopePosition();
    // Fires the source position; false when the position has none.
    bool ReportPosition(const ControllerPosition& position);
    bool ReportCurrentPosition();
    Execution Execute(const std::function<netprotocol::StopPosition(Client&)>& command);
    bool RunToFirstInstruction(std::uint16_t program, std::uint32_t& instruction, std::uint8_t& breakpoint);
    void OnRunTimer(std::uint32_t tickTime);
    void PauseSession();
    bool PollRealTime();
    void ApplyScopesAt(const ControllerPosition& position);
    bool StepInstructions(ControllerPosition& position, std::uint8_t& breakpoint, bool overCalls, bool ensure);
    bool StepOver(ControllerPosition& position, std::uint8_t& breakpoint);
    bool StepOut(ControllerPosition& position, std::uint8_t& breakpoint);

    // Breakpoints and variables.
    HRESULT ElementBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum, const char* failureText, bool needsOne,
                              const std::function<void(Client&, const ControllerPosition&)>& command);
    HRESULT EveryProgramBreakPoints(const char* failureText,
                                    const std::function<void(Client&, std::uint16_t)>& command);
    // The bytes a read command hands out; unless the value is a text, exactly size of them or a protocol failure.
    std::vector<std::uint8_t>
    ReadValue(std::uint16_t size, const std::function<std::vector<std::uint8_t>(Client&)>& read, bool exactSize = true);
    HRESULT ReadInto(VARIANT* val, const char* failureText, const std::function<std::optional<com::Variant>()>& read);
    // A program variable's value read in the format of its protocol data type; none for a type without one.
    std::optional<com::Variant> ReadOfDataType(std::uint8_t dataType,
                                               const std::function<std::vector<std::uint8_t>(Client&)>& read);
    // False, sending nothing, when there is no format or the value does not convert to it.
    bool WriteValue(const std::optional<ValueFormat>& format, const VARIANT& value,
                    const std::function<void(Client&, std::span<const std::uint8_t>)>& write);
    static std::optional<ValueFormat> SystemValueFormat(std::uint32_t type, std::uint8_t kind, std::uint32_t attr);
    // The name lower-cased for the lookups, once the connection is there.
    std::optional<std::string> NormalizeName(BSTR name);
    static HRESULT StartNames(NameCursor& cursor, std::optional<std::vector<std::string>> names);
    static HRESULT NextName(NameCursor& cursor, BSTR* name, LONG* done);

    VLTargetCode target_{};
    std::string address_;
    std::uint16_t port_ = 0;
    // The client has been told that the session ends for a connection that could not be restored; it is told once
    // per loss.
    bool lossTold_ = false;
    // How many times the connection has been found lost and restoring it tried.
    std::uint32_t restoreAttempts_ = 0;
    std::recursive_mutex protocolLock_;
    netprotocol::TcpConnection connection_;
    std::uint8_t debugMode_ = 0;
    std::vector<std::string> loadList_;
    ProgramDebugInfos debugInfos_;
    DebugScopes scopes_;
    std::uint32_t stepTime_ = 0;
    std::uint32_t cycleTime_ = 0;
    common::SafeTimer runTimer_;
    std::uint32_t runMode_ = NoRun;
    std::set<std::uint16_t> suppressedErrors_;
    std::uint8_t restartBreakpoint_ = 0;
    common::SafeTimer journalTimer_;
    std::uint8_t rollingOutputMode_ = 1;
    NameCursor localNames_;
    NameCursor globalNames_;
    NameCursor autoNames_;
    // Last, so that it goes first: the worker ends before anything it uses.
    std::unique_ptr<KeepAliveWorker> worker_;
};

} // namespace netprobe
