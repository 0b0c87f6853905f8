/*
 * Loads programs from .out and .deb files, links them to the database, stores and libraries they
 * share, and tells the client's sinks where they stand. The order is a database opening, Init,
 * Load for each program, then Restart, which links and goes to the first position. Most failures
 * are thrown inside a body run by Guarded and become E_FAIL with a text. Library modules come back
 * through static callbacks that find the object in liveDebugger, while programs report positions
 * and call depth through the VLNotifyInt methods, whose stored values FirePosition sends out.
 */
#include "probe/CVLDebugger.h"

#include "common/AttributeMode.h"
#include "common/ExecutePath.h"
#include "common/FileBase.h"
#include "common/Logs.h"
#include "common/PrintfText.h"
#include "interfaces/VelmorProbeLib.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Guarded.h"
#include "probe/DebuggerMessages.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/ByteReader.h"
#include "probe/interpreter/OutFileRead.h"

#include <filesystem>
#include <new>

namespace probe {

namespace Messages = DebuggerMessages;

namespace {

// The one debugger object of the process that the library modules' services reach.
CVLDebugger* liveDebugger = nullptr;
// Chooses the state selector of the built-in functions: programs called within one cycle keep apart state.
std::int32_t programCallCounter = 0;

// Drops the last extension alone: "dir/prog.lg" gives "dir/prog" and "a.b.lg" gives "a.b". Load
// appends ".out" and ".deb" to the result.
std::string WithoutExtension(const std::string& path) {
    return std::filesystem::path(path).replace_extension().string();
}

// The letters put before a variable's number in the VariableNotFound text; an unlisted kind gives
// an empty prefix, leaving the number. Database and internal kinds share one switch, so their
// codes must stay distinct for it to compile.
const char* KindPrefix(std::uint32_t kind) {
    switch (kind) {
    case common::DbVarAnalogInput:
        return "ВА";
    case common::DbVarAnalogOutput:
        return "АВ";
    case common::DbVarDiscreteInput:
        return "ВД";
    case common::DbVarDiscreteOutput:
        return "ДВ";
    case common::DbVarManualInput:
        return "РВ";
    case interpreter::VLInternalDBInt::RealKind:
        return "пв";
    case interpreter::VLInternalDBInt::BoolKind:
        return "пл";
    case interpreter::VLInternalDBInt::IntegerKind:
        return "пц";
    case interpreter::VLInternalDBInt::SecondTimerKind:
        return "тс";
    case interpreter::VLInternalDBInt::MinuteTimerKind:
        return "тм";
    case interpreter::VLInternalDBInt::HourTimerKind:
        return "тч";
    default:
        return "";
    }
}

// The client's text for the exception being handled.
std::string CurrentErrorText() {
    // Rethrows the exception being handled to sort it by type, so this must be called from within
    // a catch block; with no exception in hand, the bare throw ends the process. Handlers are
    // tried from the top, so a specific type has to stand before any base class of it.
    try {
        throw;
    } catch (const CVLDebugger::Error& error) {
        return error.what();
    } catch (const interpreter::VLWorkSpace::SystemFunctionNotFoundError& error) {
        return common::PrintfText(Messages::SystemFunctionNotFound, error.program.c_str(), error.number);
    } catch (const interpreter::VLWorkSpace::VariableNotFoundError& error) {
        return common::PrintfText(Messages::VariableNotFound, error.program.c_str(), KindPrefix(error.kind),
                                  error.number);
    } catch (const interpreter::VLWorkSpace::UserFunctionNotFoundError& error) {
        return common::PrintfText(Messages::UserFunctionNotFound, error.program.c_str(), error.function.c_str());
    } catch (const interpreter::VLWorkSpace::UnknownRtsTypeError& error) {
        return common::PrintfText(Messages::UnknownRtsType, error.program.c_str(), error.fileCode, error.expected);
    } catch (const interpreter::VLWorkSpace::Error& error) {
        // The exception carries the program without its extension: for "pump" the text names
        // "pump.out".
        return common::PrintfText(Messages::FileFormat, (error.program + ".out").c_str());
    } catch (const common::FileBase::NoentError& error) {
        return common::PrintfText(Messages::FileNotFound, error.FileName().c_str());
    } catch (const common::VLControllerDB::FileNotFoundError& error) {
        return common::PrintfText(Messages::FileNotFound, error.FileName().c_str());
    } catch (const common::VLControllerDB::FileFormatError& error) {
        return common::PrintfText(Messages::FileFormat, error.FileName().c_str());
    } catch (const interpreter::OutFileRead::FileFormatError& error) {
        return common::PrintfText(Messages::FileFormat, error.FileName().c_str());
    } catch (const interpreter::OutFileRead::FileVersionError& error) {
        return common::PrintfText(Messages::FileFormat, error.FileName().c_str());
    } catch (const common::FileNameError& error) {
        return common::PrintfText(Messages::ReadError, error.FileName().c_str());
    } catch (...) {
        return Messages::UnknownError;
    }
}

// Runs a method's body; whatever it throws becomes E_FAIL with the text as error information.
template <class Body> HRESULT Guarded(Body body) {
    // CurrentErrorText needs the exception still in hand, so the second function has to be called
    // while com::Guarded is handling it.
    return com::Guarded(body, [] { return CVLDebugger::ReportFailure(CurrentErrorText()); });
}

} // namespace

CVLDebugger::CVLDebugger() : timer_(common::SafeTimer::CTimerHost::Instance(), *this, &CVLDebugger::OnTimer) {
    programCallCounter = 0;
    // The object created last receives the callbacks of the library modules, taking them over from
    // an earlier one.
    liveDebugger = this;
}

CVLDebugger::~CVLDebugger() {
    // A newer debugger may have taken the callbacks over; the end of an older one must not cut it
    // off.
    if (liveDebugger == this) {
        liveDebugger = nullptr;
    }
    if (libraryManager_) {
        libraryManager_->DoneAll();
    }
    // The registry is shared by the process and outlives this object, so the state gathered here
    // is cleared and the selector goes back to 0 for the next debugger.
    interpreter::BuiltinFunctionRegistry::Instance().ClearAll();
    interpreter::BuiltinFunctionRegistry::Instance().SetStateSelector(0);
    // programs_ is declared before the databases, the stores and the library manager, so it would
    // otherwise be destroyed after them. Clearing it here lets the programs go while what they
    // point to still exists.
    programs_.clear();
    snapshot_.reset();
    timer_.Stop();
    protocol_.reset();
}

HRESULT CVLDebugger::ReportFailure(const std::string& text) {
    static const std::string source = std::string(VLDebuggerProgId) + std::string(com::VersionSuffix);
    return com::ReportError(source.c_str(), text);
}

// Null until the opening that suits the target has run: a controller target with just the server
// database open gets null, and Load refuses.
common::VLSystemDBInt* CVLDebugger::SystemDB() const {
    if (IsControllerMode()) {
        return controllerDB_.get();
    }
    return serverDB_.get();
}

std::unique_lock<std::recursive_mutex> CVLDebugger::ControllerLock() {
    return controllerDB_ ? controllerDB_->Lock() : std::unique_lock<std::recursive_mutex>();
}

// Load clears restarted_, so this turns null again when a program is added, until the next
// Restart.
interpreter::VLDebugWorkSpace* CVLDebugger::CurrentOrNull() {
    return restarted_ && current_ < programs_.size() ? programs_[current_].get() : nullptr;
}

// The counter and the registry's selector must move together, because CallProgramCallback and
// ResetCalls work out the next selector from the counter.
void CVLDebugger::SetStateSelector(std::int32_t counter) {
    programCallCounter = counter;
    interpreter::BuiltinFunctionRegistry::Instance().SetStateSelector(counter);
}

// Does not use Guarded: whatever is thrown here, the client gets the one InitError text.
HRESULT CVLDebugger::Init(VLTargetCode target) {
    try {
        // The programs hold the stores and the library manager that Init would replace.
        if (!programs_.empty()) {
            throw Error(Messages::InitError);
        }
        snapshot_.reset();
        const std::string folder = common::ExecutePath(nullptr).GetPath();
        target_ = target;
        libraryManager_ = std::make_unique<VLShelfMgr>(target_, folder);
        internalDB_ = std::make_unique<interpreter::VLInternalDB>();
        globalDB_ = std::make_unique<interpreter::VLGlobalDB>();
        libraryManager_->InitAll();
        libraryManager_->InitRollingAll(&CVLDebugger::RollingCallback, controllerDB_ ? journal_.get() : nullptr);
        libraryManager_->InitSendVariableAll(&CVLDebugger::SendVariableCallback);
        // The modules receive the controller database, its rate stores and the program-call
        // service only when OpenControllerDB ran before Init; an opening made later does not hand
        // them on.
        if (controllerDB_) {
            libraryManager_->InitDBAll(*controllerDB_, controllerDB_->RateAccumulators(),
                                       controllerDB_->RateCounters());
            libraryManager_->InitCallAll(&CVLDebugger::CallProgramCallback);
        }
        // The debugger goes on without what failed here, and whoever debugs must know why a call will fail.
        for (const std::string& problem : libraryManager_->TakeProblems()) {
            FireSendNotify(problem);
        }
        return S_OK;
    } catch (...) {
        return ReportFailure(Messages::InitError);
    }
}

HRESULT CVLDebugger::Load(BSTR progName) {
    return Guarded([&] {
        if (!libraryManager_ || !internalDB_ || !globalDB_) {
            throw Error(Messages::NotInitialised);
        }
        common::VLSystemDBInt* database = SystemDB();
        if (database == nullptr) {
            throw Error(Messages::NoDatabase);
        }
        const bool controller = IsControllerMode();
        programs_.push_back(std::make_unique<interpreter::VLDebugWorkSpace>(
            controller, database, internalDB_.get(), globalDB_.get(), libraryManager_.get(),
            static_cast<interpreter::VLNotifyInt*>(this)));
        // Until Restart links it, the new program must not run.
        linked_ = false;
        // Both flags stay false even when the load below fails and the program is dropped, so the
        // programs loaded earlier need a new Restart as well.
        restarted_ = false;
        interpreter::VLDebugWorkSpace& program = *programs_.back();
        const std::string path = WithoutExtension(com::ToUtf8(progName));
        // A program that did not load is dropped: linking and running it would work on half-read tables.
        std::string file = path + ".out";
        try {
            program.LoadProgram(path, controller ? common::ControllerRts : common::StationRts);
            // EndError is caught without a file name, so this variable keeps track of which file
            // was being read: a .deb that ends too early is reported as the .deb, not as the .out.
            file = path + ".deb";
            program.LoadDebugInfo(path);
        } catch (const interpreter::ByteReader::EndError&) {
            programs_.pop_back();
            throw Error(common::PrintfText(Messages::FileFormat, file.c_str()));
        } catch (...) {
            programs_.pop_back();
            throw;
        }
    });
}

void CVLDebugger::LinkPrograms() {
    for (const auto& program : programs_) {
        program->LinkProgram();
    }
    // Set after the last program: if linking one throws, the flag stays false and the next Restart
    // links them all again.
    linked_ = true;
}

HRESULT CVLDebugger::Restart() {
    return Guarded([&] {
        if (programs_.empty()) {
            throw Error(Messages::NoPrograms);
        }
        // Cleared first, so that a failure in linking leaves no current program for the other
        // methods to work on.
        restarted_ = false;
        if (!linked_) {
            LinkPrograms();
        }
        restarted_ = true;
        current_ = 0;
        callDepth_ = programDepth_ = 0;
        paused_ = true;
        cycleEnded_ = true;
        toldFaults_.clear();
        programCallPending_ = false;
        // A failed exchange has left its text and is no failure of Restart; a program that cannot reach its
        // first position is.
        failure_.clear();
        BeginExchange();
        failure_.clear();
        {
            // The lock covers the program's move to its first position and is released before the
            // exchange ends and the sinks are called.
            const auto lock = ControllerLock();
            RestartProgram(Current());
        }
        // Copied before EndExchange, which may put a text of its own into failure_. What is kept
        // here can come from RestartProgram alone, as failure_ was emptied just before it.
        const std::string stuck = failure_;
        EndExchange();
        // The position is told even when the program got stuck, so the client sees where it stands
        // before Restart reports the failure.
        FirePosition();
        if (!stuck.empty()) {
            throw Error(stuck);
        }
    });
}

HRESULT CVLDebugger::OpenServerDB(BSTR client, BSTR server) {
    return Guarded([&] {
        // The loaded programs point into the database that a new one would replace.
        if (serverDB_ && !programs_.empty()) {
            throw Error(Messages::UnknownError);
        }
        serverDB_ = std::make_unique<common::VLServerDB>();
        std::optional<common::ServerVersion> version;
        try {
            serverDB_->Open(com::ToUtf8(client), com::ToUtf8(server));
            // Just the errors of the server tables are read as a server that is not running;
            // anything else goes on to Guarded and keeps its own text.
            version = common::QueryServerVersion(*serverDB_);
        } catch (const common::VLServerTable::Error&) {
            throw Error(Messages::ServerNotRunning);
        }
        const common::AttributeMode mode = common::DecideAttributeMode(version, true);
        for (const std::string& line : mode.logLines) {
            common::WriteDebuggerLog(line);
        }
        serverDB_->SetAttributeMode(mode.on);
    });
}

HRESULT CVLDebugger::OpenControllerDB(BSTR path, BSTR ip, ULONG port) {
    const std::string folder = com::ToUtf8(path);
    if (folder.empty()) {
        FireSendNotify(Messages::NoDatabasePath);
        return ReportFailure(Messages::NoDatabasePath);
    }
    // A missing address or port is told to the client but does not stop the opening: the database
    // is loaded and processed, and the body returns before a UDP server is made.
    if (com::ToUtf8(ip).empty()) {
        FireSendNotify(Messages::NoIpAddress);
    }
    if (port == 0) {
        FireSendNotify(Messages::NoIpPort);
    }
    const HRESULT opened = Guarded([&] {
        // The loaded programs, and the library modules since Init, point into the database and journal that a new
        // opening would replace.
        if (controllerDB_ && (!programs_.empty() || libraryManager_)) {
            throw Error(Messages::UnknownError);
        }
        // The UDP server of an earlier opening serves the database and journal about to be replaced.
        protocol_.reset();
        // Users go before what they use: the cycle holds the database and the journal, and the
        // journal holds the dictionaries. They are built again below in the opposite order.
        controllerCycle_.reset();
        journal_.reset();
        dictionaries_.reset();
        controllerDB_ = std::make_unique<common::VLControllerDB>();
        // The record files first: a folder that is missing is reported by the file it lacks.
        controllerDB_->Load(folder);
        dictionaries_ = ReadDictionaries(folder);
        journal_ = std::make_unique<common::EventJournal>(dictionaries_.get());
        controllerCycle_ = std::make_unique<emulator::ControllerCycle>(*controllerDB_, journal_.get());
        // Loading ends with one pass over every channel, which settles each on the values of its record.
        controllerCycle_->ProcessCycle();
        const std::string address = com::ToUtf8(ip);
        if (address.empty() || port == 0) {
            return;
        }
        protocol_ =
            std::make_unique<emulator::VLControllerProtocol>(address, port, controllerDB_.get(), journal_.get());
        try {
            protocol_->Start();
        } catch (const emulator::VLControllerProtocol::Error&) {
            // The method fails here, yet the database, journal and cycle made above stay; just the
            // server that did not start is dropped.
            protocol_.reset();
            throw Error(Messages::UnknownError);
        }
    });
    // Reached without dictionaries after an otherwise complete opening, this answers with a code
    // of its own instead of S_OK, and the database, the journal and any UDP server remain in use.
    if (FAILED(opened) || dictionaries_) {
        return opened;
    }
    ReportFailure(Messages::NoEventDictionary);
    return VL_E_NOEVENTDICTIONARY;
}

// A missing dictionary is the one failure turned into null; other exceptions from reading the
// folder go on and fail the opening.
std::unique_ptr<common::CntrEventDictHlp> CVLDebugger::ReadDictionaries(const std::string& folder) {
    try {
        return std::make_unique<common::CntrEventDictHlp>(folder);
    } catch (const common::CntrEventDictHlp::DictionaryNotFound&) {
        // The database still serves; the opening tells its client that the messages have no texts.
        return nullptr;
    }
}

// Any mode but NOEXCHANGE resumes the UDP server. Without a server the mode is just stored.
HRESULT CVLDebugger::SetExchangeMode(ExchangeMode mode) {
    exchangeMode_ = mode;
    if (protocol_) {
        if (mode == NOEXCHANGE) {
            protocol_->Suspend();
        } else {
            protocol_->Resume();
        }
    }
    return S_OK;
}

namespace {

// Offers a breakpoint request to every program, each in turn; S_OK when one accepted it.
template <class Request>
HRESULT OfferToPrograms(const std::vector<std::unique_ptr<interpreter::VLDebugWorkSpace>>& programs,
                        const char* failure, Request request) {
    return Guarded([&] {
        bool accepted = false;
        for (const auto& program : programs) {
            // The request stands on the left of || so that it runs for each program. With the
            // operands swapped, three programs of which the second accepts would leave the third
            // unasked.
            accepted = request(*program) != 0 || accepted;
        }
        // With no programs loaded nothing can accept, so the request fails with the given text.
        if (!accepted) {
            throw CVLDebugger::Error(failure);
        }
    });
}

} // namespace

HRESULT CVLDebugger::InsertBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) {
    const std::string file = com::ToUtf8(name);
    return OfferToPrograms(programs_, Messages::InsertBreakPointError, [&](interpreter::VLDebugWorkSpace& program) {
        return program.InsertBreakPoint(file, elemType, elemNum);
    });
}

HRESULT CVLDebugger::RemoveBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) {
    const std::string file = com::ToUtf8(name);
    return OfferToPrograms(programs_, Messages::RemoveBreakPointError, [&](interpreter::VLDebugWorkSpace& program) {
        return program.RemoveBreakPoint(file, elemType, elemNum);
    });
}

// Unlike a request for a single breakpoint, this succeeds with no programs loaded or no
// breakpoints set.
HRESULT CVLDebugger::RemoveAllBreakPoints() {
    for (const auto& program : programs_) {
        program->RemoveAllBreakPoints();
    }
    return S_OK;
}

HRESULT CVLDebugger::EnableBreakPoint(BSTR name, ULONG elemType, ULONG elemNum, LONG isEnable) {
    const std::string file = com::ToUtf8(name);
    return OfferToPrograms(programs_, Messages::EnableBreakPointError, [&](interpreter::VLDebugWorkSpace& program) {
        return program.EnableBreakPoint(file, elemType, elemNum, isEnable);
    });
}

HRESULT CVLDebugger::EnableAllBreakPoints(LONG isEnable) {
    for (const auto& program : programs_) {
        program->EnableAllBreakPoints(isEnable);
    }
    return S_OK;
}

std::int32_t CVLDebugger::RollingCallback(const char* text) {
    if (liveDebugger == nullptr) {
        return 0;
    }
    // The modules' text is converted from the ANSI code page, unlike the UTF-8 texts of
    // FireSendNotify; a null text is sent as an empty message.
    const com::Bstr message = com::Bstr::FromAnsi(text != nullptr ? text : "");
    liveDebugger->Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.DebugRolling(message.Get()); });
    return 1;
}

std::int32_t CVLDebugger::SendVariableCallback(std::uint32_t kind, std::uint32_t number) {
    if (liveDebugger == nullptr) {
        return 0;
    }
    // With both databases open the server database takes the request, whatever the target; with
    // neither open the answer is 0.
    if (liveDebugger->serverDB_) {
        return liveDebugger->serverDB_->QueueSend(kind, number);
    }
    if (liveDebugger->controllerDB_) {
        return liveDebugger->controllerDB_->QueueRecord(kind, number);
    }
    return 0;
}

// Accepts a library's request to run another program but does not run it here: the request is
// noted, and the current program is told to stop at its next point. The index follows the order of
// loading from 0, and program 0, with which a restart begins, cannot be called. With three
// programs loaded, 1 and 2 are accepted and 3 is refused.
std::int32_t CVLDebugger::CallProgramCallback(std::int32_t index, std::int32_t* result) {
    if (liveDebugger == nullptr) {
        return 0;
    }
    // Zeroed before the checks, so the caller finds 0 there for a refused call too.
    if (result != nullptr) {
        *result = 0;
    }
    CVLDebugger& debugger = *liveDebugger;
    if (!debugger.IsControllerMode() || index < 1 || static_cast<std::size_t>(index) >= debugger.programs_.size()) {
        return 0;
    }
    debugger.programCallPending_ = true;
    debugger.calledProgram_ = static_cast<std::uint32_t>(index);
    debugger.Current().StopAtNextPoint();
    // Gives the called program built-in function state apart from its caller's. ResetCalls steps
    // the selector back when the called program's cycle ends: a call made at selector 0 runs at 1,
    // and a call nested in it at 2.
    debugger.SetStateSelector(programCallCounter + 1);
    return 1;
}

// Stores the position without telling the client, since a program may pass many positions in one
// operation; FirePosition sends the one that is left.
void CVLDebugger::SetCurrentPos(std::uint32_t elemType, std::uint32_t elemNum) {
    elemType_ = elemType;
    elemNum_ = elemNum;
}

void CVLDebugger::SetCurrentFile(const std::string& file) {
    currentFile_ = file;
}

void CVLDebugger::EnterCall() {
    ++callDepth_;
}

void CVLDebugger::LeaveCall() {
    --callDepth_;
}

// A program whose cycle has ended has left every call it entered, even where its code ends inside a unit: the next
// program's calls count from the depth at which this one began.
void CVLDebugger::ResetCalls() {
    // A program that began at depth 2 and ended inside a unit at depth 4 puts the count back to 2.
    callDepth_ = programDepth_;
    if (target_.m_rts == common::StationRts) {
        // Station programs move on to the next selector as each one ends, while a controller
        // program goes back by one to its caller's, and program 0 goes back to 0.
        SetStateSelector(programCallCounter + 1);
    } else if (IsControllerMode()) {
        SetStateSelector(current_ == 0 ? 0 : programCallCounter - 1);
    }
}

void CVLDebugger::FirePosition() {
    // Without a sink there is no need to convert the file name.
    if (!Advised<IVLDebuggerCallback>()) {
        return;
    }
    // The name is converted again only when the file has changed since it was last told.
    if (firedFile_ != currentFile_) {
        firedFile_ = currentFile_;
        firedFileName_ = std::make_shared<const com::Bstr>(com::Bstr::FromUtf8(currentFile_));
    }
    const std::shared_ptr<const com::Bstr> file = firedFileName_;
    // Copied before the sinks are called: a sink that calls back into the debugger may move the
    // position, and the sinks after it must still get a file, type and number that belong
    // together.
    const std::uint32_t elemType = elemType_, elemNum = elemNum_;
    // Each sink is told the file, then the position in it.
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) {
        sink.SetCurrentFile(file->Get());
        sink.SetCurrentPos(elemType, elemNum);
    });
}

void CVLDebugger::FireEndOfCycle() {
    Fire<IVLDebuggerCallback>([](IVLDebuggerCallback& sink) { sink.EndOfCycle(); });
}

void CVLDebugger::FireSetPause() {
    Fire<IVLDebuggerCallback>([](IVLDebuggerCallback& sink) { sink.SetPause(); });
}

void CVLDebugger::FireSendNotify(const std::string& text) {
    const com::Bstr message = com::Bstr::FromUtf8(text);
    Fire<IVLDebuggerCallback>([&](IVLDebuggerCallback& sink) { sink.SendNotify(message.Get()); });
}

} // namespace probe
