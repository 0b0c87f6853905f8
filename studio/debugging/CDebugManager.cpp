/*
 * Holds one COM debugger, local or remote, for the IDE and passes its events on through the
 * mediator. CreateDebugger has to come first: it picks the class, advises the callback and
 * collects the interfaces that the opening, connecting and exchange calls then test and use. Calls
 * whose failure ends the session go through Closing, the others through Reporting, and both record
 * the result and show the debugger's error text. Closing a session ends in ReleaseDebugger, while
 * an end requested by the debugger itself first goes through EndSession, which drops the
 * interfaces but keeps the object.
 */
#include "studio/debugging/CDebugManager.h"

#include "interfaces/VelmorNetProbeLib.h"
#include "interfaces/VelmorProbeLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/OutputMessages.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

namespace {

constexpr const char* StartingDebugging = "Запуск отладки...";
constexpr const char* StartingProgramming = "Начало программирования контроллера...";
constexpr const char* NoDebuggerAccess = "Нет доступа к отладчику VELMORа.";
constexpr const char* ServerDbOpened = "Открыта БД СО";
constexpr const char* ControllerDbOpened = "Открыта БД контроллера";
constexpr const char* NoEventDictionary = "В БД по каналу не найден файл словаря";
constexpr const char* ControllerConnected = "Открыта удаленная отладка на контроллере";
constexpr const char* DebuggingEnded = "Выход из отладчика";
constexpr const char* ProgrammingEnded = "Программирование контроллера завершено";

// The run-time-system codes of the targets (the low byte of m_rts).
constexpr int OldControllerRts = 1;
constexpr int OldStationRts = 2;
constexpr int ControllerRts = 3;
constexpr int StationRts = 4;

// The server database the local debugger opens for a workstation target.
constexpr const char* ServerDbClient = "VELMOR";
constexpr const char* ServerDbServer = "ZOZ";

bool IsControllerRts(int rts) {
    return rts == ControllerRts || rts == OldControllerRts;
}

int RtsOf(const VLTargetCode& target) {
    // The higher bits are masked off before any comparison: 0x0103 gives 3, a controller.
    return target.m_rts & 0xFF;
}

} // namespace

DebugSession::Creator DebugSession::ComCreator() {
    return [](const CLSID& clsid, IUnknown** object) {
        return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(object));
    };
}

CDebugManager::CDebugManager(DebugSession session) : session_(std::move(session)) {
    mediator::Mediator::Instance().Subscribe(*this);
}

CDebugManager::~CDebugManager() {
    // Closing comes before unsubscribing, because the closing text still travels through the
    // mediator.
    CloseDebugger(1);
    if (GetMediator() != nullptr) {
        GetMediator()->Unsubscribe(*this);
    }
}

HRESULT CDebugManager::QueryInterface(const IID& iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IVLDebuggerCallback) {
        *object = static_cast<IVLDebuggerCallback*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CDebugManager::SetCurrentPos(ULONG type, ULONG num) {
    // Shared, because a posted event can be read after this call has returned; the payload
    // reference keeps the position alive until then.
    const auto position =
        std::make_shared<PositionEvent>(PositionEvent{static_cast<std::int32_t>(type), static_cast<std::int32_t>(num)});
    SendEvent(DebugEvents::CurrentPosition, position.get(), position);
    return S_OK;
}

HRESULT CDebugManager::SetCurrentFile(BSTR fileName) {
    currentFile_ = com::ToUtf8(fileName);
    // The event points into its own copy, so a later change of currentFile_ does not alter one
    // still waiting to be read.
    const auto file = std::make_shared<std::string>(currentFile_);
    SendEvent(DebugEvents::CurrentFile, file->data(), file);
    return S_OK;
}

HRESULT CDebugManager::EndOfCycle() {
    // The event goes out before the count is checked, so the last cycle is still posted to the
    // requester of the run. With cyclesLeft at 3, the third call brings it to 0, ends the run and
    // pauses the debugger. A count of 0 from the start is not decremented, so such a run goes on
    // until something else ends it.
    SendEvent(DebugEvents::EndOfCycle, nullptr, nullptr);
    if (freeRun_ && freeRun_->cyclesLeft > 0 && --freeRun_->cyclesLeft == 0) {
        EndFreeRun();
        if (debugger_) {
            Reporting(debugger_->Pause());
        }
    }
    return S_OK;
}

HRESULT CDebugManager::SetPause() {
    // With the run ended first, events that follow the pause are sent again instead of posted.
    EndFreeRun();
    std::uint8_t nothing = 0;
    SendToIde(DebugEvents::Paused, &nothing);
    return S_OK;
}

HRESULT CDebugManager::SendNotify(BSTR msg) {
    OutputDebugText(com::ToUtf8(msg));
    return S_OK;
}

HRESULT CDebugManager::DebugRolling(BSTR msg) {
    SendOutput(OutputMessages::JournalTab, com::ToUtf8(msg));
    return S_OK;
}

HRESULT CDebugManager::SendCommandToIDE(INT cmd) {
    // Only command 1 has an effect; other values are accepted and ignored. The session ends before
    // the IDE is told, so a request made in answer already finds no debugger interface.
    if (cmd == 1) {
        EndFreeRun();
        EndSession();
        std::uint8_t nothing = 0;
        SendToIde(DebugEvents::ControllerRefused, &nothing);
    }
    return S_OK;
}

void CDebugManager::SendToIde(std::uint32_t code, void* data) {
    mediator::MediatorMessage message(code, data, mediator::MediatorMessage::BroadcastRequest);
    Send(message);
}

void CDebugManager::SendEvent(std::uint32_t code, void* data, std::shared_ptr<const void> payload) {
    // If the post is not accepted, the event falls back to a direct send. Its data is still valid
    // then, because the callback that built it keeps its own reference beside the one moved away
    // here.
    if (freeRun_ && Post(freeRun_->requester, code, data, std::move(payload))) {
        return;
    }
    SendToIde(code, data);
}

void CDebugManager::StartFreeRun(const mediator::Address& requester, std::int32_t cycles) {
    // A negative count is treated like 0, a run without a limit: -5 is stored as 0.
    freeRun_ = FreeRun{requester, cycles > 0 ? cycles : 0};
}

void CDebugManager::SendOutput(std::int32_t tab, const std::string& text) {
    // The payload borrows the text and lives on this stack, so it is valid only until the send
    // returns.
    OutputMessages::AddTextPayload payload{tab, text.c_str()};
    SendToIde(OutputMessages::AddText, &payload);
}

void CDebugManager::OutputDebugText(const std::string& text) {
    SendOutput(OutputMessages::DebuggingTab, text);
}

// A workstation target gets the local debugger even when remote is forced. For a controller
// target, forceRemote overrides the project setting: setting 0 with forceRemote 1 gives the remote
// class, while setting 2 without it gives null.
const CLSID* CDebugManager::ChooseClass(std::int32_t forceRemote, bool& remote) const {
    remote = false;
    const int rts = RtsOf(session_.projectTarget());
    if (rts == StationRts || rts == OldStationRts) {
        return &CLSID_VLDebugger;
    }
    if (!IsControllerRts(rts)) {
        return nullptr;
    }
    const int mode = forceRemote != 0 ? 1 : session_.debugMode();
    if (mode == 0) {
        return &CLSID_VLDebugger;
    }
    if (mode == 1) {
        remote = true;
        return &CLSID_VelmorNetProbe;
    }
    return nullptr;
}

std::int32_t CDebugManager::CreateDebugger(std::int32_t debugging, std::int32_t forceRemote) {
    // A debugger left by a failed opening or a partial creation would stay advised and connected otherwise.
    CloseDebugger(1);
    std::int32_t tabs = OutputMessages::DebuggingTab;
    // Sent after the close above, so the closing text of a leftover debugger is written before the
    // tab is cleared, not after the new start text.
    SendToIde(OutputMessages::Clear, &tabs);
    OutputDebugText(debugging != 0 ? StartingDebugging : StartingProgramming);
    currentFile_.clear();
    return Acquire(forceRemote);
}

std::int32_t CDebugManager::Acquire(std::int32_t forceRemote) {
    bool remote = false;
    const CLSID* clsid = ChooseClass(forceRemote, remote);
    if (clsid == nullptr) {
        return 0;
    }
    const auto failed = [this](HRESULT result) {
        lastResult_ = result;
        return FAILED(result);
    };
    com::ComPtr<IConnectionPointContainer> container;
    // The chain stops at the first failure, which leaves that step's result in lastResult_. The
    // object must come first, as every other interface is queried from it. Settings are requested
    // only for the remote debugger, so ConnectController returns 0 at once for a local one.
    if (failed(session_.create(*clsid, &object_)) || failed(object_.As(container)) ||
        failed(container->FindConnectionPoint(IID_IVLDebuggerCallback, &connectionPoint_)) ||
        failed(connectionPoint_->Advise(static_cast<IVLDebuggerCallback*>(this), &adviseCookie_)) ||
        failed(object_.As(debugger_)) || failed(object_.As(dataBase_)) || failed(object_.As(variables_)) ||
        failed(object_.As(breakPoints_)) || (remote && failed(object_.As(settings_)))) {
        OutputDebugText(NoDebuggerAccess);
        // Nothing of a debugger that cannot be used stays held, advised or connected.
        ReleaseDebugger();
        return 0;
    }
    return 1;
}

std::int32_t CDebugManager::SetExchangeMode(std::int32_t mode) {
    exchangeMode_ = mode;
    if (!dataBase_) {
        return 0;
    }
    // A mode outside the known range is kept but not passed on, and counts as success, so it does
    // not stop a database from opening.
    if (mode < NOEXCHANGE || mode > EXCHANGEEVERYCYCLE) {
        return 1;
    }
    return Reporting(dataBase_->SetExchangeMode(static_cast<ExchangeMode>(mode))) ? 1 : 0;
}

std::int32_t CDebugManager::OpenServerDb() {
    if (!dataBase_ || !debugger_) {
        return 0;
    }
    if (!Closing(dataBase_->OpenServerDB(com::Bstr::FromUtf8(ServerDbClient).Get(),
                                         com::Bstr::FromUtf8(ServerDbServer).Get()))) {
        return 0;
    }
    // A refused mode ends the opening but leaves the debugger held, since it goes through
    // Reporting; the next CreateDebugger or CloseDebugger releases it.
    if (SetExchangeMode(exchangeMode_) == 0) {
        return 0;
    }
    // The target is fixed here and not read from the project, so an old workstation, code 2, is
    // initialised with 4 as well.
    if (!Closing(debugger_->Init(VLTargetCode{StationRts, 0, 0}))) {
        return 0;
    }
    OutputDebugText(ServerDbOpened);
    return 1;
}

std::int32_t CDebugManager::OpenControllerDb(const char* folder, const char* address, std::int32_t port) {
    if (!dataBase_ || !debugger_) {
        return 0;
    }
    const auto text = [](const char* value) { return com::Bstr::FromUtf8(value != nullptr ? value : ""); };
    const HRESULT opened =
        dataBase_->OpenControllerDB(text(folder).Get(), text(address).Get(), static_cast<ULONG>(port));
    // Tested before Closing, so that this fixed text is shown in place of the debugger's own
    // description.
    if (opened == VL_E_NOEVENTDICTIONARY) {
        lastResult_ = opened;
        OutputDebugText(NoEventDictionary);
        CloseDebugger(1);
        return 0;
    }
    if (!Closing(opened)) {
        return 0;
    }
    if (SetExchangeMode(exchangeMode_) == 0) {
        return 0;
    }
    if (!Closing(debugger_->Init(session_.projectTarget()))) {
        return 0;
    }
    OutputDebugText(ControllerDbOpened);
    return 1;
}

std::int32_t CDebugManager::ConnectController(const char* address, std::int32_t port) {
    if (!settings_) {
        return 0;
    }
    const com::Bstr text = com::Bstr::FromUtf8(address != nullptr ? address : "");
    if (!Closing(settings_->Connect(text.Get(), static_cast<USHORT>(port)))) {
        return 0;
    }
    OutputDebugText(ControllerConnected);
    return 1;
}

void CDebugManager::CloseDebugger(std::int32_t exitDebugging) {
    // After EndSession the four pointers are null, so the flag stands in for them. A second close,
    // or one after a failed creation, finds neither and writes nothing.
    if (sessionEnded_ || (debugger_ && dataBase_ && variables_ && breakPoints_)) {
        OutputDebugText(exitDebugging != 0 ? DebuggingEnded : ProgrammingEnded);
    }
    ReleaseDebugger();
}

// The debugger's call that asked for the end may still be under way: the object stays held until the project
// manager closes it, but no request reaches it any more, since each would only report the same failure again.
void CDebugManager::EndSession() {
    // Without an object the flag must stay unset, or the next close would announce the end of a
    // session that never existed.
    if (!object_) {
        return;
    }
    sessionEnded_ = true;
    breakPoints_ = nullptr;
    variables_ = nullptr;
    dataBase_ = nullptr;
    debugger_ = nullptr;
    settings_ = nullptr;
}

void CDebugManager::ReleaseDebugger() {
    EndFreeRun();
    sessionEnded_ = false;
    breakPoints_ = nullptr;
    variables_ = nullptr;
    dataBase_ = nullptr;
    debugger_ = nullptr;
    if (settings_) {
        // Taken first so that a failing disconnection does not close again.
        const com::ComPtr<IVLDebuggerSettings> settings = std::move(settings_);
        lastResult_ = settings->Disconnect();
        if (FAILED(lastResult_)) {
            ReportComError();
        }
    }
    if (connectionPoint_) {
        // The cookie is still 0 when the connection point was found but Advise failed; there is
        // then nothing to unadvise.
        if (adviseCookie_ != 0) {
            connectionPoint_->Unadvise(adviseCookie_);
        }
        connectionPoint_ = nullptr;
    }
    adviseCookie_ = 0;
    object_ = nullptr;
}

bool CDebugManager::Closing(HRESULT result) {
    lastResult_ = result;
    if (SUCCEEDED(result)) {
        return true;
    }
    // Reported before closing, because the description is read through object_, which the close
    // releases.
    ReportComError();
    CloseDebugger(1);
    return false;
}

bool CDebugManager::Reporting(HRESULT result) {
    lastResult_ = result;
    if (SUCCEEDED(result)) {
        return true;
    }
    ReportComError();
    return false;
}

// Both debuggers leave their reason of a failure as error information: a start that ends says why.
void CDebugManager::ReportComError() {
    errorText_ = GetComErrorDescription();
    if (!errorText_.empty()) {
        OutputDebugText(errorText_);
    }
}

std::string CDebugManager::GetComErrorDescription() const {
    // Used only as a test: an object without this interface does not promise error information, so
    // whatever the thread holds might belong to another call.
    com::ComPtr<ISupportErrorInfo> support;
    // The object rather than its debugger interface: it is still held while the debugger disconnects.
    if (!object_ || FAILED(object_.As(support))) {
        return {};
    }
    com::ComPtr<IErrorInfo> error;
    // GetErrorInfo returns S_FALSE, a success code, when there is no error object, hence the
    // comparison with S_OK. It also clears the thread's error object, so the description can be
    // fetched only once per failure, on the thread that made the call.
    if (GetErrorInfo(0, &error) != S_OK || !error) {
        return {};
    }
    com::Bstr description;
    if (FAILED(error->GetDescription(description.Out()))) {
        return {};
    }
    return description.ToUtf8();
}

} // namespace studio
