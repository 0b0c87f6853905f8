#include "engine/VLKernel.h"

#include "common/AttributeMode.h"
#include "common/FileBase.h"
#include "common/FileBaseEx.h"
#include "common/Logs.h"
#include "common/ProgramDataPath.h"
#include "common/RtsCode.h"
#include "engine/CWatchpost.h"
#include "engine/KernelCodeFile.h"
#include "engine/KernelDdeSite.h"
#include "engine/KernelMessageWriter.h"
#include "engine/ProgramListFile.h"
#include "engine/VLShelfMgr.h"
#include "platform/win/NamedEvent.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/OutFileRead.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace kernel {

namespace {

// The server database of the kernel whose libraries were handed the send-variable callback; libraries call it
// without context, from the programs' calls within the cycle.
common::VLServerDB* callbackServerDB = nullptr;

std::int32_t RegisterSendVariable(std::uint32_t kind, std::uint32_t number) {
    return callbackServerDB != nullptr ? callbackServerDB->QueueSend(kind, number) : 0;
}

// One log line for the loading error that ended the program list, by its class; the classes without a line
// stop the kernel silently, as the operators know it.
void ReportLoadError() {
    using Writer = KernelMessageWriter;
    try {
        throw;
    } catch (const common::FileBase::NoentError& e) {
        Writer::PrintText(KernelText::FileNotFound, e.FileName().c_str());
    } catch (const common::FileBase::Error& e) {
        Writer::PrintFileError(e);
    } catch (const interpreter::VLWorkSpace::SystemFunctionNotFoundError& e) {
        Writer::PrintText(KernelText::SystemFunctionMissing, static_cast<int>(e.number), e.program.c_str());
    } catch (const interpreter::VLWorkSpace::UserFunctionNotFoundError& e) {
        Writer::PrintText(KernelText::UserFunctionMissing, e.function.c_str(), e.program.c_str());
    } catch (const interpreter::OutFileRead::FileFormatError& e) {
        Writer::Print("Invalid file \"%s\" format", e.FileName().c_str());
    } catch (const interpreter::OutFileRead::FileVersionError& e) {
        Writer::Print("Invalid file \"%s\" version %d", e.FileName().c_str(), static_cast<int>(e.version));
    } catch (const interpreter::VLWorkSpace::UnknownRtsTypeError& e) {
        Writer::PrintText(KernelText::WrongPlatform, e.program.c_str(), static_cast<int>(e.fileCode),
                          static_cast<int>(e.expected));
    } catch (const KernelCodeFile::UnknownRtsTypeError& e) {
        Writer::PrintText(KernelText::WrongPlatform, e.FileName().c_str(), static_cast<int>(e.found),
                          static_cast<int>(e.expected));
    } catch (const common::FileBaseEx<common::FileBase>::ReadError& e) {
        Writer::PrintText(KernelText::BrokenStructure, e.FileName().c_str());
    } catch (const interpreter::VLWorkSpace::DamagedFileError& e) {
        Writer::PrintText(KernelText::BrokenStructure, (e.program + ".out").c_str());
    } catch (const std::exception& e) {
        // Any other error stops the kernel too; a silent stop would leave the operator
        // guessing, so the cause is logged as it is.
        Writer::Print("%s", e.what());
    } catch (...) {
        Writer::Print("%s", "unknown error");
    }
}

} // namespace

VLKernel::VLKernel(Settings settings) : settings_(std::move(settings)) {
    // The kernel links a call of a built-in whatever the letter case of its name in the code file.
    interpreter::BuiltinFunctionRegistry::Instance().MatchNamesIgnoringCase(true);
}

VLKernel::~VLKernel() {
    Shutdown();
}

bool VLKernel::CreateDatabases() {
    try {
        serverDB_.reset();
        serverDB_ = std::make_unique<common::VLServerDB>();
        serverDB_->Open(settings_.client, settings_.server);
    } catch (const common::VLServerDB::InitSiteDDEError&) {
        KernelMessageWriter::PrintText(KernelText::ServerUnreachable);
        return false;
    } catch (const common::VLServerTable::ServerNotFoundError&) {
        KernelMessageWriter::PrintText(KernelText::ServerUnreachable);
        return false;
    }
    internalDB_ = std::make_unique<interpreter::VLInternalDB>();
    globalDB_ = std::make_unique<interpreter::VLGlobalDB>();
    return true;
}

void VLKernel::LoadLibraries(const std::string& moduleFolder) {
    // A library that cannot be read is reported and left out; the kernel starts without it, and so it does when
    // the data folder cannot even be listed.
    common::ProgramDataPath dataFolder;
    dataFolder.Refresh();
    try {
        libraries_ = std::make_unique<VLShelfMgr>(dataFolder.GetPath(), moduleFolder);
    } catch (const std::exception& e) {
        KernelMessageWriter::Print("%s \"%s\"", e.what(), dataFolder.GetPath().c_str());
        return;
    }
    callbackServerDB = serverDB_.get();
    libraries_->InitAll(VLModuleTarget{common::StationRts, 0x0101, 1});
    libraries_->InitSendVariableAll(&RegisterSendVariable);
}

bool VLKernel::Init(const std::string& folder, const std::string& moduleFolder) {
    bool started = false;
    try {
        started = CreateDatabases();
        if (started) {
            LoadLibraries(moduleFolder);
            started = LoadProgramList(folder);
        }
    } catch (const std::exception& e) {
        KernelMessageWriter::Print("%s", e.what());
        started = false;
    }
    if (!started) {
        Shutdown();
        return false;
    }
    // Without its site the kernel still runs its programs; clients then find no "VBD".
    site_ = std::make_unique<KernelDdeSite>(programs_, *internalDB_, *serverDB_, dataLock_);
    if (!site_->Open(settings_.site)) {
        site_.reset();
    }
    CheckServerVersion();
    return true;
}

void VLKernel::CheckServerVersion() {
    std::optional<common::ServerVersion> version;
    try {
        version = common::QueryServerVersion(*serverDB_);
    } catch (const common::VLServerTable::Error&) {
        // A server that does not answer the query is treated as one without a version.
    }
    const common::AttributeMode mode = common::DecideAttributeMode(version, settings_.transmitAttributes);
    settings_.transmitAttributes = mode.on;
    for (const std::string& line : mode.logLines) {
        common::WriteKernelLog(line);
    }
    serverDB_->SetAttributeMode(mode.on);
}

bool VLKernel::LoadProgramList(const std::string& folder) {
    try {
        ProgramListFile list;
        list.Open(folder + "ProgDesc.dat");
        while (const auto name = list.NextName()) {
            auto program = std::make_unique<interpreter::VLWorkSpace>(false, this, internalDB_.get(), globalDB_.get(),
                                                                      libraries_.get());
            std::string base = *name;
            std::replace(base.begin(), base.end(), '\\', '/');
            KernelCodeFile::Check(base + ".out");
            program->LoadProgram(base, common::StationRts);
            programs_.push_back(std::move(program));
        }
        for (const auto& program : programs_) {
            program->LinkProgram();
        }
        return true;
    } catch (...) {
        ReportLoadError();
        return false;
    }
}

void VLKernel::RunMainCycle(const CWatchpost& watchpost) {
    // The event belongs to whoever started the kernel; a kernel started by hand finds none, and one that cannot
    // reach the folder of named objects tells nobody either, as nothing in the kernel depends on it.
    try {
        if (auto started = win::NamedEvent::Open("TamoProcessStarted")) {
            started->Pulse();
        }
    } catch (const std::system_error&) {
    }
    watchpost.Connect();
    connected_ = true;
    while (!quit_) {
        bool refreshing = true;
        try {
            const std::lock_guard guard(dataLock_);
            serverDB_->Refresh();
            internalDB_->UpdateTimers();
            if (!connected_) {
                KernelMessageWriter::PrintText(KernelText::Restored);
                connected_ = true;
            }
            snapshot_ = std::make_unique<common::VLServerDB>(*serverDB_);
            RunPrograms();
            refreshing = false;
            serverDB_->Commit(1, snapshot_.get());
            snapshot_.reset();
        } catch (const common::VLServerTable::ServerNotFoundError&) {
            if (connected_) {
                KernelMessageWriter::PrintText(refreshing ? KernelText::LostAtRefresh : KernelText::LostAtWrite);
                connected_ = false;
            }
            // The kernel retries at once, but never spins: a short pause keeps a lost server from taking a core.
            Pause(std::chrono::milliseconds(std::min<std::int64_t>(settings_.period.count(), 50)));
            continue;
        } catch (const common::VLServerTable::RecordTooLargeError& e) {
            // A record the server cannot take is not sent; the kernel goes on with the next cycle.
            KernelMessageWriter::Print("%s", e.what());
        }
        Pause(settings_.period);
    }
}

void VLKernel::Pause(std::chrono::milliseconds length) const {
    const auto end = std::chrono::steady_clock::now() + length;
    while (!quit_ && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
            std::chrono::milliseconds(20),
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()) +
                std::chrono::milliseconds(1)));
    }
}

// After a cycle of all the other programs, a program's workspace, code and data have left the processor's caches:
// the workspace two programs ahead and the code and data of the next one are asked for while one runs.
void VLKernel::RunPrograms() {
    for (std::size_t index = 0; index < programs_.size(); ++index) {
        if (index + 2 < programs_.size()) {
            __builtin_prefetch(programs_[index + 2].get());
        }
        if (index + 1 < programs_.size()) {
            programs_[index + 1]->Prefetch();
        }
        RunProgram(*programs_[index], index);
    }
}

void VLKernel::RunProgram(interpreter::VLWorkSpace& program, std::size_t index) {
    interpreter::BuiltinFunctionRegistry::Instance().SetStateSelector(static_cast<std::int32_t>(index));
    program.Restart();
    program.RunCycle();
    // A division by zero has left its destination as it was, and the program has gone on; a cycle that did not end
    // was stopped where the interpreter's bound met it, and the next cycle starts afresh. The operators hear of
    // either once per kernel run. The most negative integer divided by -1 is an overflow, told once in the log.
    const auto fault = program.Faults().Take();
    if (!fault) {
        return;
    }
    using Kind = interpreter::RuntimeFaults::Kind;
    switch (fault->kind) {
    case Kind::DivisionByZero:
        TellFault(divisionReported_, true, fault->kind, program.GetName());
        break;
    case Kind::EndlessCycle:
        TellFault(endlessCycleReported_, true, fault->kind, program.GetName());
        break;
    case Kind::DivisionOverflow:
        TellFault(overflowReported_, false, fault->kind, program.GetName());
        break;
    default:
        break;
    }
}

void VLKernel::TellFault(bool& told, bool journal, interpreter::RuntimeFaults::Kind kind, const std::string& program) {
    if (told) {
        return;
    }
    told = true;
    const char* text = interpreter::RuntimeFaults::Text(kind);
    if (journal) {
        PostJournalMessage(text);
    }
    KernelMessageWriter::Print("%s (\"%s\")", text, program.c_str());
}

int VLKernel::PostJournalMessage(const std::string& text) {
    return common::VLServerDB::WriteJournalMessage(text);
}

void VLKernel::Shutdown() {
    site_.reset();
    try {
        programs_.clear();
    } catch (...) {
        // Nothing of a program is needed any more; the rest of the shutdown must run.
    }
    if (libraries_) {
        libraries_->DoneAll();
        libraries_.reset();
    }
    callbackServerDB = nullptr;
    snapshot_.reset();
    serverDB_.reset();
    internalDB_.reset();
    globalDB_.reset();
}

std::string VLKernel::VariableName(common::DbVarKind kind, std::uint32_t number) {
    unsigned text = 0;
    switch (kind) {
    case common::DbVarAnalogInput:
        text = KernelText::AnalogInputName;
        break;
    case common::DbVarAnalogOutput:
        text = KernelText::AnalogOutputName;
        break;
    case common::DbVarDiscreteInput:
        text = KernelText::DiscreteInputName;
        break;
    case common::DbVarDiscreteOutput:
        text = KernelText::DiscreteOutputName;
        break;
    case common::DbVarManualInput:
        text = KernelText::RegisterName;
        break;
    default:
        break;
    }
    return KernelMessageWriter::Text(text, static_cast<int>(number));
}

int VLKernel::Exists(common::DbVarKind kind, std::uint32_t number) {
    for (;;) {
        try {
            if (serverDB_->Exists(kind, number) != 0) {
                return 1;
            }
            serverDB_->AddRecord(kind, number);
            const std::string name = VariableName(kind, number);
            for (const unsigned text : {KernelText::VariableMissing, KernelText::VirtualVariableAdded}) {
                const std::string line = KernelMessageWriter::Text(text, name.c_str());
                common::WriteKernelLog(line);
                PostJournalMessage(line);
            }
            return 1;
        } catch (const common::VLServerTable::ServerNotFoundError&) {
            if (!connected_) {
                KernelMessageWriter::PrintText(KernelText::LostAtVariable, VariableName(kind, number).c_str());
            }
            Pause(settings_.period);
            if (quit_) {
                return 0;
            }
        }
    }
}

std::uint8_t* VLKernel::GetRecord(common::DbVarKind kind, std::uint32_t number) {
    return serverDB_->GetRecord(kind, number);
}
int VLKernel::RecordSize(common::DbVarKind kind) {
    return serverDB_->RecordSize(kind);
}
void* VLKernel::GetValue(common::DbVarKind kind, std::uint32_t number) {
    return serverDB_->GetValue(kind, number);
}
void* VLKernel::GetValue2(common::DbVarKind kind, std::uint32_t number) {
    return serverDB_->GetValue2(kind, number);
}
int VLKernel::ValueSize(common::DbVarKind kind) {
    return serverDB_->ValueSize(kind);
}
int VLKernel::Value2Size(common::DbVarKind kind) {
    return serverDB_->Value2Size(kind);
}
int VLKernel::GetFieldOffset(common::DbVarKind kind, std::uint32_t fieldId) {
    return serverDB_->GetFieldOffset(kind, fieldId);
}
int VLKernel::GetValueOffset(common::DbVarKind kind) {
    return serverDB_->GetValueOffset(kind);
}
std::uint8_t* VLKernel::GetFirstRecord(common::DbVarKind kind) {
    return serverDB_->GetFirstRecord(kind);
}
std::uint32_t* VLKernel::GetChangedFlag(common::DbVarKind kind, std::uint32_t number) {
    return serverDB_->GetChangedFlag(kind, number);
}
std::uint32_t* VLKernel::GetFirstChangedFlag(common::DbVarKind kind) {
    return serverDB_->GetFirstChangedFlag(kind);
}
int VLKernel::GetRecordIndex(common::DbVarKind kind, std::uint32_t number) {
    return serverDB_->GetRecordIndex(kind, number);
}

} // namespace kernel
