/*
 * Builds the function tables from the library core and drives the loaded modules. Enumerate makes
 * one VLLibraryMgr per library, whose constructor loads the module, resolves the functions and
 * hands them back to AddFunction. After that the *All methods go through ForEachModule, which
 * calls an entry in one module after another and turns exceptions into problem texts. The tables
 * hold plain pointers to records owned by records_, and the addresses in them lead into the
 * modules owned by libraries_, so both must live as long as lookups are made.
 */
#include "probe/VLShelfMgr.h"

#include "common/Logs.h"
#include "common/PrintfText.h"
#include "common/WindowsPath.h"
#include "platform/com/Com.h"
#include "platform/win/AnsiCase.h"
#include "probe/DebuggerMessages.h"

#include <tuple>
#include <utility>

namespace probe {

namespace Messages = DebuggerMessages;

namespace {

// Every module's implementation file is named for this fixed target, whatever the debugger's.
constexpr VLTargetCode ImplementationTarget{0, 0x0100, 0};

// Takes over the BSTR, so the caller must neither free it nor use it afterwards.
std::string TakeText(BSTR text) {
    return com::Bstr::Attach(text).ToUtf8();
}

// `what` is a printf format that must take the number and then the two names, as %d, %s, %s.
void LogDuplicate(const char* what, const VLShelfMgr::FunctionRecord& added,
                  const VLShelfMgr::FunctionRecord& existing) {
    common::WriteDebuggerLog(common::PrintfText(what, added.number, added.name1.c_str(), added.name2.c_str()));
    common::WriteDebuggerLog(common::PrintfText("    Уже существует %d (\"%s\"/\"%s\")", existing.number,
                                                existing.name1.c_str(), existing.name2.c_str()));
}

} // namespace

VLShelfMgr::VLLibraryMgr::VLLibraryMgr(VLShelfMgr& owner, IVLLibrary& library, const VLTargetCode& target,
                                       const std::string& folder) {
    LONG isSystem = 0;
    library.get_IsSystem(&isSystem);
    isSystem_ = isSystem;
    BSTR file = nullptr;
    if (library.get_ImplFile(ImplementationTarget, &file) != S_OK || file == nullptr) {
        // The temporary takes over a string that may have come with a failure code, so that it is
        // not leaked.
        com::Bstr::Attach(file);
        throw Error("the library names no implementation file");
    }
    implementationFile_ = TakeText(file);
    if (implementationFile_.empty()) {
        throw Error("the library names no implementation file");
    }
    // No separator is added, so `folder` must end with one.
    const std::string path = folder + implementationFile_;
    // Tested before the load, so a name that is not a plain file name never reaches DllLoad; it is
    // reported like a module that would not load.
    if (!common::IsPlainFileName(implementationFile_)) {
        throw ExecuteFileError(path);
    }
    try {
        module_ = common::DllLoad(path);
    } catch (const common::DllLoad::Error&) {
        throw ExecuteFileError(path);
    }
    com::ComPtr<IVLFunctionEnum> functions;
    // A library without a function list is still kept: its module is loaded and takes part in
    // ForEachModule.
    if (library.GetFunctionEnum(target, &functions) != S_OK || !functions) {
        return;
    }
    IVLFunction* item = nullptr;
    while (functions->Next(1, &item, nullptr) == S_OK) {
        com::ComPtr<IVLFunction> function;
        // Attach takes over the reference that Next handed out, so it is released at the end of
        // the turn, also on `continue`.
        function.Attach(item);
        auto record = std::make_unique<FunctionRecord>();
        ULONG number = 0;
        function->get_Number(&number);
        record->number = number;
        BSTR text = nullptr;
        function->get_Name1(&text);
        record->name1 = TakeText(text);
        // TakeText has already taken the last string. Without the reset, a getter that fails and
        // leaves `text` alone would have the same string released twice.
        text = nullptr;
        function->get_Name2(&text);
        record->name2 = TakeText(text);
        text = nullptr;
        function->get_ExecuteName(&text);
        record->executeName = TakeText(text);
        LONG functionIsSystem = 0;
        function->get_IsSystem(&functionIsSystem);
        record->isSystem = functionIsSystem;
        try {
            // A function whose entry the module lacks is left out of the tables, so a lookup
            // treats it as unknown instead of finding a null address.
            record->address = module_.GetProc(record->executeName);
        } catch (const common::DllLoad::Error&) {
            continue;
        }
        owner.AddFunction(std::move(record));
    }
}

// The library core is needed only for the enumeration and is released when the constructor ends.
// COM must be initialised on this thread, or the creation fails and Error is thrown.
VLShelfMgr::VLShelfMgr(const VLTargetCode& target, const std::string& folder) : target_(target) {
    com::ComPtr<IVLShelf> shelf;
    if (CoCreateInstance(CLSID_VelmorLibrarian, nullptr, CLSCTX_ALL, IID_IVLShelf, shelf.VoidOut()) != S_OK || !shelf) {
        throw Error("the library core cannot be created");
    }
    shelf->Open(nullptr, nullptr);
    Enumerate(*shelf, folder);
}

VLShelfMgr::VLShelfMgr(const VLTargetCode& target, const std::string& folder, IVLShelf& shelf) : target_(target) {
    Enumerate(shelf, folder);
}

VLShelfMgr::~VLShelfMgr() {
    // "Done" has to run before the modules are dropped, because it is code inside them.
    if (initialised_) {
        DoneAll();
    }
    libraries_.clear();
}

// Only a missing library list throws. A library that fails is reported and passed over, so the
// manager may end up with fewer libraries than the core lists, or none.
void VLShelfMgr::Enumerate(IVLShelf& shelf, const std::string& folder) {
    com::ComPtr<IVLLibraryEnum> libraries;
    if (shelf.GetLibraryEnum(vlLibraryAccess, &libraries) != S_OK || !libraries) {
        throw Error("no function library is open");
    }
    IVLLibrary* item = nullptr;
    while (libraries->Next(1, &item, nullptr) == S_OK) {
        com::ComPtr<IVLLibrary> library;
        library.Attach(item);
        try {
            // ExecuteFileError derives from Error and must be caught first; in the other order a
            // module that cannot be loaded would be reported as a library without an
            // implementation file.
            libraries_.push_back(std::make_unique<VLLibraryMgr>(*this, *library, target_, folder));
        } catch (const VLLibraryMgr::ExecuteFileError& error) {
            Report(common::PrintfText(Messages::FileNotFound, error.path.c_str()));
        } catch (const VLLibraryMgr::Error&) {
            BSTR name = nullptr;
            library->get_Name(&name);
            Report(common::PrintfText(Messages::NoImplementationModule, TakeText(name).c_str()));
        }
    }
}

// The first function to claim a number or name keeps it, so the order of enumeration decides
// between duplicates; the later record is logged and destroyed. A system function is entered by
// number only, and HasFunction does not find it by name.
void VLShelfMgr::AddFunction(std::unique_ptr<FunctionRecord> record) {
    if (record->isSystem != 0) {
        const auto found = systemFunctions_.find(record->number);
        if (found != systemFunctions_.end()) {
            LogDuplicate("Повторяющийся номер функции %d (\"%s\"/\"%s\")", *record, *found->second);
            return;
        }
        // The map gets the plain pointer before the record is moved. Moving the unique_ptr leaves
        // the record where it is, so the pointer stays good.
        systemFunctions_.emplace(record->number, record.get());
        records_.push_back(std::move(record));
        return;
    }
    std::vector<std::string> keys;
    bool taken = false;
    // Both names are tested before either is entered, so a function goes in whole or not at all.
    // With name1 "A" already taken and name2 "B" free, "b" is not entered either. An empty name is
    // passed over.
    for (const std::string* name : {&record->name1, &record->name2}) {
        if (name->empty()) {
            continue;
        }
        const std::string key = win::CharLowerA(*name);
        if (const auto found = functions_.find(key); found != functions_.end()) {
            LogDuplicate("Повторяющееся название функции %d (\"%s\"/\"%s\")", *record, *found->second);
            taken = true;
        }
        keys.push_back(key);
    }
    if (taken) {
        return;
    }
    // When both names fold to the same key, the second emplace changes nothing.
    for (const std::string& key : keys) {
        functions_.emplace(key, record.get());
    }
    records_.push_back(std::move(record));
}

bool VLShelfMgr::HasSystemFunction(std::uint32_t number) const {
    return systemFunctions_.contains(number);
}

bool VLShelfMgr::HasFunction(const std::string& name) const {
    // Lookups must fold the name exactly as AddFunction does, or entered functions would not be
    // found.
    return functions_.contains(win::CharLowerA(name));
}

void* VLShelfMgr::GetSystemFunctionAddress(std::uint32_t number) const {
    const auto found = systemFunctions_.find(number);
    return found == systemFunctions_.end() ? nullptr : found->second->address;
}

void* VLShelfMgr::GetFunctionAddress(const std::string& name) const {
    const auto found = functions_.find(win::CharLowerA(name));
    return found == functions_.end() ? nullptr : found->second->address;
}

void VLShelfMgr::Report(const std::string& text) {
    common::WriteDebuggerLog(text);
    problems_.push_back(text);
}

std::vector<std::string> VLShelfMgr::TakeProblems() {
    // The exchange leaves an empty list, so a text is handed out once.
    return std::exchange(problems_, {});
}

// Exceptions stop here, so a module that fails does not keep the later ones from their call.
// GetProc's error for a missing entry is caught too, which makes an entry fetched directly, such
// as "Init", a reported problem when it is absent.
template <class Call> void VLShelfMgr::ForEachModule(Call call) {
    for (const auto& library : libraries_) {
        try {
            call(library->Module());
        } catch (const std::exception& error) {
            Report(common::PrintfText(Messages::ModuleEntryFailed, library->ImplementationFile().c_str()) +
                   error.what());
        } catch (...) {
            Report(common::PrintfText(Messages::ModuleEntryFailed, library->ImplementationFile().c_str()) +
                   Messages::UnknownError);
        }
    }
}

namespace {

// A service entry of the module, null when the module does not offer it: a module takes only the services it
// wants, so a missing one is no failure.
template <class Entry> Entry ServiceEntry(const common::DllLoad& module, const char* name) {
    try {
        // The cast is unchecked: Entry must match the signature the module was built with.
        return reinterpret_cast<Entry>(module.GetProc(name));
    } catch (const common::DllLoad::Error&) {
        return nullptr;
    }
}

} // namespace

void VLShelfMgr::InitAll() {
    // Set before the calls, so that "Done" is also sent when some module failed in "Init".
    initialised_ = true;
    ForEachModule([&](common::DllLoad& module) {
        reinterpret_cast<std::int32_t (*)(const VLTargetCode*)>(module.GetProc("Init"))(&target_);
    });
}

void VLShelfMgr::DoneAll() {
    // Cleared first, so the destructor does not send "Done" a second time.
    initialised_ = false;
    ForEachModule([](common::DllLoad& module) { reinterpret_cast<std::int32_t (*)()>(module.GetProc("Done"))(); });
}

void VLShelfMgr::InitRollingAll(VLRollingCallback callback, void* journal) {
    ForEachModule([&](common::DllLoad& module) {
        if (const auto entry = ServiceEntry<std::int32_t (*)(VLRollingCallback, void*)>(module, "InitRolling")) {
            entry(callback, journal);
        }
    });
}

void VLShelfMgr::InitSendVariableAll(VLSendVariableCallback callback) {
    ForEachModule([&](common::DllLoad& module) {
        if (const auto entry = ServiceEntry<std::int32_t (*)(VLSendVariableCallback)>(module, "InitSendVariable")) {
            entry(callback);
        }
    });
}

void VLShelfMgr::InitDBAll(common::VLControllerDB& database, float* rateAccumulators, std::uint16_t* rateCounters) {
    using Tables = std::int32_t (*)(std::uint32_t, void*, void*, void*);
    using TablesWithNames = std::int32_t (*)(std::uint32_t, void*, void*, void*, const std::uint8_t*);
    using AnalogTables = std::int32_t (*)(std::uint32_t, void*, void*, void*, float*, std::uint16_t*);
    // Collects what an entry takes for one kind: the record count, then the addresses of the
    // record, value and second value numbered 1.
    const auto arguments = [&](common::DbVarKind kind) {
        return std::tuple(database.RecordCount(kind), static_cast<void*>(database.GetRecord(kind, 1)),
                          database.GetValue(kind, 1), database.GetValue2(kind, 1));
    };
    const std::uint8_t* names = database.StateNames().data();
    // The five entries in their order: a module lacking one receives none of those after it.
    ForEachModule([&](common::DllLoad& module) {
        // A module with "InitDB_VA" and "InitDB_VD" but no "InitDB_AV", for example, receives the
        // analog inputs only.
        const auto analogInputs = ServiceEntry<AnalogTables>(module, "InitDB_VA");
        if (!analogInputs) {
            return;
        }
        auto [count, records, values, values2] = arguments(common::DbVarAnalogInput);
        analogInputs(count, records, values, values2, rateAccumulators, rateCounters);
        const auto analogOutputs = ServiceEntry<Tables>(module, "InitDB_AV");
        if (!analogOutputs) {
            return;
        }
        std::tie(count, records, values, values2) = arguments(common::DbVarAnalogOutput);
        analogOutputs(count, records, values, values2);
        // The discrete entries also take the state names, the same table for inputs and outputs.
        for (const auto& [kind, name] : {std::pair{common::DbVarDiscreteInput, "InitDB_VD"},
                                         std::pair{common::DbVarDiscreteOutput, "InitDB_DV"}}) {
            const auto discrete = ServiceEntry<TablesWithNames>(module, name);
            if (!discrete) {
                return;
            }
            std::tie(count, records, values, values2) = arguments(kind);
            discrete(count, records, values, values2, names);
        }
        if (const auto manualInputs = ServiceEntry<Tables>(module, "InitDB_HE")) {
            std::tie(count, records, values, values2) = arguments(common::DbVarManualInput);
            manualInputs(count, records, values, values2);
        }
    });
}

void VLShelfMgr::InitCallAll(VLCallProgramCallback callback) {
    ForEachModule([&](common::DllLoad& module) {
        if (const auto entry = ServiceEntry<std::int32_t (*)(VLCallProgramCallback)>(module, "InitCall")) {
            entry(callback);
        }
    });
}

} // namespace probe
