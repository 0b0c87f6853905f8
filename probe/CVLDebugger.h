#pragma once
// The local debugger object (class VLDebugger): the programs loaded from their code and debug-information files,
// the system database they work on (a controller-database folder for controller targets, the SCADA server's
// database for every other), the variable stores and the function libraries they share, the run modes on a
// timer, breakpoints and variable access, and the events to the client's sink.
//
// Everything happens on the thread that created the object: its methods, the ticks of its timer (delivered
// through that thread's message queue) and its events. The programs report their positions through
// VLNotifyInt; the client sees one position per operation.
//
// Every method answers failures with E_FAIL and the Russian text as error information; nothing thrown inside
// leaves a method. Calls that need an earlier one (Load before Init, Restart without programs, running before
// Restart) fail the same way instead of touching what does not exist yet.

#include "common/CntrEventDictHlp.h"
#include "common/EventJournal.h"
#include "common/RtsCode.h"
#include "common/SafeTimer.h"
#include "common/VLControllerDB.h"
#include "common/VLServerDB.h"
#include "interfaces/IVLBreakPoint.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/IVLVariables.h"
#include "platform/com/Bstr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Object.h"
#include "probe/VLAttributeInfo.h"
#include "probe/VLShelfMgr.h"
#include "probe/emulator/ControllerCycle.h"
#include "probe/emulator/VLControllerProtocol.h"
#include "probe/interpreter/VLDebugWorkSpace.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace probe {

class CVLDebugger final
    : public com::Object<IVLDebugger, com::SupportErrorInfo<IVLDebugger, IVLDataBase, IVLBreakPoint, IVLVariables>,
                         com::ConnectionPointContainer<IVLDebuggerCallback>, IVLDataBase, IVLVariables, IVLBreakPoint>,
      private interpreter::VLNotifyInt {
public:
    // A failure of a method, with the text the client sees.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    CVLDebugger();
    ~CVLDebugger() override;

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

    // IVLDataBase
    HRESULT OpenServerDB(BSTR client, BSTR server) override;
    HRESULT OpenControllerDB(BSTR path, BSTR ip, ULONG port) override;
    HRESULT SetExchangeMode(ExchangeMode mode) override;

    // IVLBreakPoint
    HRESULT InsertBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) override;
    HRESULT RemoveBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) override;
    HRESULT RemoveAllBreakPoints() override;
    HRESULT EnableBreakPoint(BSTR name, ULONG elemType, ULONG elemNum, LONG isEnable) override;
    HRESULT EnableAllBreakPoints(LONG isEnable) override;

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

    // The services that the function-library modules receive; each answers 0 while no debugger lives.
    static std::int32_t RollingCallback(const char* text);
    static std::int32_t SendVariableCallback(std::uint32_t kind, std::uint32_t number);
    static std::int32_t CallProgramCallback(std::int32_t index, std::int32_t* result);

    // Sets the text as error information of the failing method and returns E_FAIL.
    static HRESULT ReportFailure(const std::string& text);

private:
    // A position in a list of names: the last name given, none before the first; not positioned answers the end.
    struct NamePosition {
        bool positioned = false;
        std::optional<std::string> last;
    };

    // VLNotifyInt
    void SetCurrentPos(std::uint32_t elemType, std::uint32_t elemNum) override;
    void SetCurrentFile(const std::string& file) override;
    void EnterCall() override;
    void LeaveCall() override;
    void ResetCalls() override;

    // The event dictionaries of a controller-database folder; null when it holds none.
    static std::unique_ptr<common::CntrEventDictHlp> ReadDictionaries(const std::string& folder);
    bool IsControllerMode() const { return target_.m_rts == common::ControllerRts; }
    common::VLSystemDBInt* SystemDB() const;
    interpreter::VLDebugWorkSpace& Current() { return *programs_[current_]; }
    // The current program once Restart has run; null before.
    interpreter::VLDebugWorkSpace* CurrentOrNull();
    void SetStateSelector(std::int32_t counter);
    void LinkPrograms();

    // Events.
    void FirePosition();
    void FireEndOfCycle();
    void FireSetPause();
    void FireSendNotify(const std::string& text);

    // Run control. A failed exchange or execution records its text in failure_ and ends the operation.
    void OnTimer(std::uint32_t tickTime);
    void OnTick();
    bool IsAtBreakpoint();
    bool Failed() const { return !failure_.empty(); }
    void Fail(const std::string& text);
    // At the end of a cycle (endOfCycle) the program's reads give the values that cycle left until it executes again.
    void RestartProgram(interpreter::VLDebugWorkSpace& program, bool endOfCycle = false);
    // Tells the log and the client of the fault the program met since the last look, if any.
    void ReportFault(interpreter::VLDebugWorkSpace& program);
    void ReportFaultAt(const interpreter::RuntimeFaults::Fault& fault, const std::string& file, std::uint32_t elemType,
                       std::uint32_t elemNum);
    void ExecuteToNextPosition();
    bool AdvanceProgram();
    void EndCycle();
    void TakePositionOf(interpreter::VLDebugWorkSpace& program);
    // Where the programs stand: the current file and the position in it.
    using Position = std::tuple<std::string, std::uint32_t, std::uint32_t>;
    Position Here() const;
    // The channel processing of the emulated controller at the end of a cycle of the programs.
    void CompleteCycle();
    void StepOver();
    void StepInto();
    void StepOut();
    void RunToCycleEnd();
    bool ExchangeDue() const;
    bool BeginExchange();
    bool EndExchange();
    // Advances the timers and runs the operation between the two exchanges; false when something failed.
    template <class Operation> bool Exchanged(Operation operation);

    // Variable access.
    // The controller database's lock, shared with the UDP server; holds nothing without the database.
    std::unique_lock<std::recursive_mutex> ControllerLock();
    void ReadControllerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute, VARIANT& value);
    void ReadServerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute, VARIANT& value);
    void WriteControllerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute,
                                 const VARIANT& value);
    // False when the immediate commit found the server gone.
    bool WriteServerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute,
                             const VARIANT& value);
    const interpreter::DebugUnit* CurrentUnit();
    template <class Names> static const std::string* NextName(const Names& names, NamePosition& position);

    std::vector<std::unique_ptr<interpreter::VLDebugWorkSpace>> programs_;
    std::size_t current_ = 0;
    VLTargetCode target_{};
    bool linked_ = false;
    bool restarted_ = false;
    std::uint32_t stepTime_ = 100;
    std::uint32_t cycleTime_ = 1000;
    bool paused_ = true;
    std::int32_t callDepth_ = 0;
    // The call depth at which the current program's cycle began: the calls the program entered end with its cycle.
    std::int32_t programDepth_ = 0;
    std::string currentFile_;
    // The file last told to the sinks, with its name as they take it: the runs of a cycle tell the same one again and
    // again. Shared, so that a sink told the position anew during its call keeps the name it was given.
    std::optional<std::string> firedFile_;
    std::shared_ptr<const com::Bstr> firedFileName_;
    std::uint32_t elemType_ = 0, elemNum_ = 0;
    RunMode runMode_ = RUN_BY_STEP;
    ExchangeMode exchangeMode_ = NOEXCHANGE;
    bool justStarted_ = false;
    bool cycleEnded_ = false;
    bool stepFlag_ = false;
    bool programCallPending_ = false;
    // While a run goes to the end of the cycle, the programs pass the debug points where it cannot stop.
    bool passingPoints_ = false;
    // The position a step started from, where a fault it meets is told; kept to spare an allocation per step.
    std::string positionFile_;
    std::uint32_t calledProgram_ = 0;
    // The text of the last failed exchange or execution, for the method that ran it.
    std::string failure_;
    // The faults told in this cycle, by place and kind: a fault met again and again (in a loop) is told once a cycle.
    std::set<std::tuple<std::string, std::uint32_t, std::uint32_t, interpreter::RuntimeFaults::Kind>> toldFaults_;

    SingletonReference<VLServerAttributeInfo> serverAttributes_;
    SingletonReference<VLControllerAttributeInfo> controllerAttributes_;
    // Declared so that the members go in the order that keeps each one's users alive: the timer first, then the
    // UDP server, the library modules (which hold the journal), and the databases last.
    std::unique_ptr<common::VLControllerDB> controllerDB_;
    std::unique_ptr<common::VLServerDB> serverDB_;
    std::unique_ptr<interpreter::VLInternalDB> internalDB_;
    std::unique_ptr<interpreter::VLGlobalDB> globalDB_;
    // Null when the folder holds no event dictionary: its journal messages then have no texts.
    std::unique_ptr<common::CntrEventDictHlp> dictionaries_;
    std::unique_ptr<common::EventJournal> journal_;
    std::unique_ptr<emulator::ControllerCycle> controllerCycle_;
    std::unique_ptr<common::VLServerDB> snapshot_;
    std::unique_ptr<VLShelfMgr> libraryManager_;
    std::unique_ptr<emulator::VLControllerProtocol> protocol_;
    common::SafeTimer timer_;

    // Enumeration positions.
    // The unit whose locals are listed; another unit on top of the stack ends the list.
    const interpreter::DebugUnit* localUnit_ = nullptr;
    NamePosition locals_;
    NamePosition globals_;
    std::string autoUnit_;
    NamePosition autos_;
};

} // namespace probe
