#pragma once
// The IDE's only client of the debuggers: on the debugger thread it creates the local or the remote debugger,
// turns the requests of the project manager, the online-value updater and the watch panes into calls on the
// debugger's interfaces, turns the debugger's events into requests for the project manager and reports every
// step and failure in the output window's debugging tab. The user-interface thread reaches it only through the
// mediator.

#include "interfaces/IVLBreakPoint.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/IVLDebuggerSettings.h"
#include "interfaces/IVLVariables.h"
#include "interfaces/VLTargetCode.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "studio/shell/mediator/MAbonent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace studio {

// What the debug manager needs of the open project and of object creation; the shell binds them to its project
// and to the COM runtime, tests to fakes. The project's values are read while the requesting user-interface
// thread waits for the answer.
struct DebugSession {
    using Creator = std::function<HRESULT(const CLSID& clsid, IUnknown** object)>;

    // The open project's target.
    std::function<VLTargetCode()> projectTarget;
    // The project's remote-debugging setting: 0 local, 1 remote.
    std::function<int()> debugMode;
    // CoCreateInstance (class, no outer object, CLSCTX_ALL, IUnknown).
    Creator create;

    static Creator ComCreator();
};

class CDebugManager : public mediator::MAbonent, public IVLDebuggerCallback {
public:
    // Subscribes on the constructing thread, which has its place in the mediator.
    explicit CDebugManager(DebugSession session);
    // Closes the debugger still held.
    ~CDebugManager() override;

    bool OnMediatorMessage(mediator::MediatorMessage& message) override;

    // The event sink: not reference counted, it lives as long as the manager.
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 2; }
    HRESULT SetCurrentPos(ULONG type, ULONG num) override;
    HRESULT SetCurrentFile(BSTR fileName) override;
    HRESULT EndOfCycle() override;
    HRESULT SetPause() override;
    HRESULT SendNotify(BSTR msg) override;
    HRESULT DebugRolling(BSTR msg) override;
    HRESULT SendCommandToIDE(INT cmd) override;

    // 1 when a debugger object exists with all its interfaces; a debugger still held is closed first.
    std::int32_t CreateDebugger(std::int32_t debugging, std::int32_t forceRemote);
    std::int32_t OpenServerDb();
    std::int32_t OpenControllerDb(const char* folder, const char* address, std::int32_t port);
    std::int32_t ConnectController(const char* address, std::int32_t port);
    // The mode is kept for the next database opening even when there is no debugger to pass it to.
    std::int32_t SetExchangeMode(std::int32_t mode);
    // Releases every interface held; the closing text only for a debugger that was complete.
    void CloseDebugger(std::int32_t exitDebugging);
    void OutputDebugText(const std::string& text);

    bool HasDebugger() const { return debugger_ != nullptr; }
    const std::string& GetCurrentFile() const { return currentFile_; }

private:
    // Which debugger class the project's target and debug mode call for; null for none.
    const CLSID* ChooseClass(std::int32_t forceRemote, bool& remote) const;
    std::int32_t Acquire(std::int32_t forceRemote);
    // Releases every interface held, each on its own, and unadvises.
    void ReleaseDebugger();
    // The debugger asked to end the session: requests no longer reach it.
    void EndSession();
    // Shows the debugger's own description of the last failure.
    void ReportComError();
    std::string GetComErrorDescription() const;
    // For the calls whose failure ends the session: reports it and closes the debugger.
    bool Closing(HRESULT result);
    // For the calls whose failure leaves the debugger open: reports it.
    bool Reporting(HRESULT result);
    void SendToIde(std::uint32_t code, void* data);
    // A debugger's event for the project manager: posted while the program runs on its own, else sent. `payload`
    // keeps what `data` points into.
    void SendEvent(std::uint32_t code, void* data, std::shared_ptr<const void> payload);
    // The run request starts a run on its own; a pause, a stop or any other run control ends it.
    void StartFreeRun(const mediator::Address& requester, std::int32_t cycles);
    void EndFreeRun() { freeRun_.reset(); }
    void SendOutput(std::int32_t tab, const std::string& text);

    void RunSettingsCommand(mediator::MediatorMessage& message);
    void RunControlCommand(mediator::MediatorMessage& message);
    void RunValueCommand(mediator::MediatorMessage& message);
    void RunEnumCommand(mediator::MediatorMessage& message);

    DebugSession session_;
    com::ComPtr<IVLDebugger> debugger_;
    com::ComPtr<IVLDataBase> dataBase_;
    com::ComPtr<IVLVariables> variables_;
    com::ComPtr<IVLBreakPoint> breakPoints_;
    com::ComPtr<IVLDebuggerSettings> settings_;
    com::ComPtr<IUnknown> object_;
    com::ComPtr<IConnectionPoint> connectionPoint_;
    DWORD adviseCookie_ = 0;
    // Set by EndSession until the debugger is released: closing still tells that debugging ended.
    bool sessionEnded_ = false;
    std::int32_t exchangeMode_ = 0;
    std::string currentFile_;
    HRESULT lastResult_ = S_OK;
    std::string errorText_;

    // While the program runs on its own, the debugger must not wait for the interface thread: its events are
    // posted to whoever asked for the run, and the count of cycles to run is kept here, so that the pause comes
    // before the next cycle however far behind the interface is.
    struct FreeRun {
        mediator::Address requester;
        std::int32_t cyclesLeft = 0; // 0: no count
    };
    std::optional<FreeRun> freeRun_;
};

} // namespace studio
