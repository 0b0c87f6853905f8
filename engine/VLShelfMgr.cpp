/*
 * Gathers the functions of the libraries found in the data folder and finds them by number or by
 * name. Load reads one description, and Enter files its functions in numbered_ or named_, which
 * hold plain pointers, while records_ owns the records. The libraries' own Init, InitSendVariable
 * and Done entries are reached through CallAll. Names are lowered both on entry and on lookup, so
 * their letter case does not matter.
 */
#include "engine/VLShelfMgr.h"

#include "common/EnumFiles.h"
#include "engine/KernelMessageWriter.h"
#include "platform/win/AnsiCase.h"

#include <algorithm>

namespace kernel {

namespace {

constexpr std::string_view DescriptionEnding = "_wn.kls";

struct LibFiltr {
    static bool Accept(const std::string& name) { return name.ends_with(DescriptionEnding); }
};

// The format has to take the number and the two names, in that order. The second line names the
// function that keeps its place.
void LogDuplicate(const char* format, const FunctionRecord& added, const FunctionRecord& existing) {
    KernelMessageWriter::Print(format, added.number, added.name1.c_str(), added.name2.c_str());
    KernelMessageWriter::Print("    Уже существует %d (\"%s\"/\"%s\")", existing.number, existing.name1.c_str(),
                               existing.name2.c_str());
}

const char* LibraryName(const FunctionRecord& record) {
    return record.library->Name().c_str();
}

} // namespace

// The folder is joined to the file name as it is, so it must end with a separator. The order of
// the files matters: of two functions with the same number or name, the one loaded first stays.
VLShelfMgr::VLShelfMgr(const std::string& dataFolder, const std::string& moduleFolder) {
    common::EnumFiles<LibFiltr> files(dataFolder);
    while (const auto name = files.Next()) {
        common::WriteKernelLog(*name);
        Load(dataFolder + *name, moduleFolder);
    }
}

VLShelfMgr::~VLShelfMgr() {
    // DoneAll clears the flag, so a kernel that has already called it does not have Done run
    // twice.
    if (initialised_) {
        DoneAll();
    }
    for (auto& library : libraries_) {
        Unbind(*library);
        library.reset();
    }
}

void VLShelfMgr::Load(const std::string& path, const std::string& moduleFolder) {
    std::unique_ptr<VLLibraryMgr> library;
    try {
        library = std::make_unique<VLLibraryMgr>(path, moduleFolder);
        // Functions enter the tables while the list is still being read, before the library itself
        // joins libraries_.
        library->ReadFunctions([this](std::unique_ptr<FunctionRecord> record) { Enter(std::move(record)); });
        libraries_.push_back(std::move(library));
        return;
    } catch (const common::FileBaseEx<common::FileBase>::ReadError&) {
        KernelMessageWriter::PrintText(KernelText::BrokenStructure, path.c_str());
    } catch (const common::FileBaseEx<common::FileBase>::Error&) {
        KernelMessageWriter::Print("FileBaseEx::Error \"%s\"", path.c_str());
    } catch (const common::FileBase::Error& e) {
        KernelMessageWriter::PrintFileError(e);
    } catch (const VLLibraryMgr::ExecuteFileError& e) {
        KernelMessageWriter::PrintText(KernelText::FileNotFound, e.path.c_str());
    } catch (const VLLibraryMgr::VersionError& e) {
        KernelMessageWriter::Print("VLLibraryMgr::VersionError \"%s\"", e.path.c_str());
    }
    // Null when the constructor threw. Otherwise the functions entered before the failure must go
    // now, as the library they point to is destroyed on return.
    if (library) {
        Unbind(*library);
    }
}

void VLShelfMgr::Enter(std::unique_ptr<FunctionRecord> record) {
    // The tables take the record's address before records_ takes ownership; moving the pointer
    // leaves the record where it is. A refused record is destroyed on return.
    if (record->IsNumbered() ? EnterNumbered(*record) : EnterNamed(*record)) {
        records_.push_back(std::move(record));
    }
}

bool VLShelfMgr::EnterNumbered(FunctionRecord& record) {
    const auto [found, entered] = numbered_.try_emplace(record.number, &record);
    if (entered) {
        return true;
    }
    const FunctionRecord& existing = *found->second;
    LogDuplicate("Повторяющийся номер функции %d (\"%s\"/\"%s\")", record, existing);
    KernelMessageWriter::PrintText(KernelText::DuplicateNumber, record.number, LibraryName(record),
                                   LibraryName(existing));
    return false;
}

// Checks both names before entering either, so a function refused for one name leaves nothing
// behind under the other. The two names are not compared with each other: "Sin" and "SIN" in one
// record both give "sin" and are not reported.
bool VLShelfMgr::EnterNamed(FunctionRecord& record) {
    std::vector<std::string> keys;
    bool taken = false;
    for (const std::string* name : {&record.name1, &record.name2}) {
        if (name->empty()) {
            continue;
        }
        std::string key = win::CharLowerA(*name);
        if (const auto found = named_.find(key); found != named_.end()) {
            const FunctionRecord& existing = *found->second;
            LogDuplicate("Повторяющееся название функции %d (\"%s\"/\"%s\")", record, existing);
            KernelMessageWriter::PrintText(KernelText::DuplicateName, record.name2.c_str(), LibraryName(record),
                                           LibraryName(existing));
            taken = true;
        }
        keys.push_back(std::move(key));
    }
    if (taken) {
        return false;
    }
    for (std::string& key : keys) {
        named_.emplace(std::move(key), &record);
    }
    return true;
}

// The records go last, because the tables' entries are matched by reading the library out of the
// records they point to.
void VLShelfMgr::Unbind(const VLLibraryMgr& library) {
    const auto owned = [&](const auto& entry) { return entry.second->library == &library; };
    std::erase_if(numbered_, owned);
    std::erase_if(named_, owned);
    std::erase_if(records_, [&](const auto& record) { return record->library == &library; });
}

// Entry must be the exact function type the modules export under that name, since the cast from a
// plain address checks nothing. The results are dropped.
template <class Entry, class... Arguments> void VLShelfMgr::CallAll(const char* name, Arguments... arguments) const {
    for (const auto& library : libraries_) {
        if (void* entry = library->Entry(name)) {
            reinterpret_cast<Entry>(entry)(arguments...);
        }
    }
}

void VLShelfMgr::InitAll(const VLModuleTarget& target) {
    // Set before the calls, so that the destructor still runs Done if they are left by an
    // exception.
    initialised_ = true;
    CallAll<std::int32_t (*)(const VLModuleTarget*)>("Init", &target);
}

void VLShelfMgr::InitSendVariableAll(VLSendVariableCallback callback) {
    CallAll<std::int32_t (*)(VLSendVariableCallback)>("InitSendVariable", callback);
}

void VLShelfMgr::DoneAll() {
    initialised_ = false;
    CallAll<std::int32_t (*)()>("Done");
}

bool VLShelfMgr::HasSystemFunction(std::uint32_t number) const {
    // Numbers are kept signed, so 0xFFFFFFFF looks up function -1.
    return numbered_.contains(static_cast<std::int32_t>(number));
}

bool VLShelfMgr::HasFunction(const std::string& name) const {
    return named_.contains(win::CharLowerA(name));
}

void* VLShelfMgr::GetSystemFunctionAddress(std::uint32_t number) const {
    const auto found = numbered_.find(static_cast<std::int32_t>(number));
    return found == numbered_.end() ? nullptr : found->second->entry;
}

void* VLShelfMgr::GetFunctionAddress(const std::string& name) const {
    const auto found = named_.find(win::CharLowerA(name));
    return found == named_.end() ? nullptr : found->second->entry;
}

} // namespace kernel
