// The object itself: construction and destruction, the events, the pattern of failing methods, and the methods
// that only keep a setting.

#include "netprobe/CDebugger.h"

#include "interfaces/VelmorNetProbeLib.h"
#include "platform/com/Guid.h"

namespace netprobe {

// Manages the object's lifetime and gives the other methods their two ways of answering the
// client: events fired at the sink, and a failing HRESULT with error information. The worker
// thread starts in the constructor body, when the members it uses exist, and stops before the
// connection closes. Operation joins both ways: it runs a body, notifies the text of an
// ErrorMessage, then lets Fail set the fixed text.
CDebugger::CDebugger()
    : connection_(static_cast<int>(ConnectionTimeout().count())),
      scopes_(debugInfos_, [this] { return ScopePosition(); }),
      runTimer_(common::SafeTimer::CTimerHost::Instance(), *this, &CDebugger::OnRunTimer),
      journalTimer_(common::SafeTimer::CTimerHost::Instance(), *this, &CDebugger::OnJournalTimer) {
    // ErrorText consults this set, so error 29 yields an empty text, which NotifyText then drops.
    suppressedErrors_.insert(29);
    StartWorkerThread();
}

CDebugger::~CDebugger() {
    // A tick calls back into this object and may send commands, so both timers stop before
    // anything is torn down.
    runTimer_.Stop();
    journalTimer_.Stop();
    // The worker ends before the connection and the lock it uses go.
    StopWorkerThread();
    CloseConnection();
}

void CDebugger::Notify(const std::string& text) {
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.SendNotify(message.Get()); });
}

void CDebugger::NotifyText(const std::string& text) {
    if (!text.empty()) {
        Notify(text);
    }
}

void CDebugger::SendRolling(const std::string& text) {
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.DebugRolling(message.Get()); });
}

void CDebugger::SendCurrentFile(const std::string& name) {
    const com::Bstr file = com::Bstr::FromUtf8(name);
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.SetCurrentFile(file.Get()); });
}

void CDebugger::SendCurrentPos(std::uint32_t type, std::uint32_t number) {
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.SetCurrentPos(type, number); });
}

void CDebugger::SendEndOfCycle() {
    Fire<IVLDebuggerCallback>([](IVLDebuggerCallback& sink) { sink.EndOfCycle(); });
}

void CDebugger::SendPause() {
    Fire<IVLDebuggerCallback>([](IVLDebuggerCallback& sink) { sink.SetPause(); });
}

void CDebugger::SendCommandToIde(INT command) {
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.SendCommandToIDE(command); });
}

HRESULT CDebugger::Fail(const char* text) {
    // Built on the first failure and kept, so the pointer handed on stays valid.
    static const std::string source = com::GuidToString(CLSID_VelmorNetProbe);
    return com::ReportError(source.c_str(), text);
}

HRESULT CDebugger::Operation(const char* failureText, const std::function<bool()>& body) {
    bool succeeded = false;
    try {
        succeeded = body();
    } catch (const ErrorMessage& error) {
        // The throw skipped the assignment, so succeeded is still false and the fixed text follows
        // this detailed one.
        NotifyText(error.what());
    }
    return succeeded ? S_OK : Fail(failureText);
}

HRESULT CDebugger::Load(BSTR) {
    return S_OK;
}

HRESULT CDebugger::SetStepTime(ULONG time) {
    stepTime_ = time;
    return S_OK;
}

HRESULT CDebugger::SetCycleTime(ULONG time) {
    cycleTime_ = time;
    return S_OK;
}

HRESULT CDebugger::OpenServerDB(BSTR, BSTR) {
    return S_OK;
}

HRESULT CDebugger::OpenControllerDB(BSTR, BSTR, ULONG) {
    return S_OK;
}

HRESULT CDebugger::SetExchangeMode(ExchangeMode) {
    return S_OK;
}

} // namespace netprobe
