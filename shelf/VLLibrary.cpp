/*
 * Holds one function library in memory and moves it between COM callers, its .kli file and the
 * compact .kls copies. The bind type of a function ties the lists together: it is the key into
 * bindTables_, where the function's interface pointer names a row and target codes name the
 * columns, while type 0 stands for no table. AttachCatalogue has to build the tables and columns
 * before ReadKli runs, because reading fills only tables that exist already. SelectFunctions
 * answers which functions a target has, for the enumerator, the count and the compact copies
 * alike. Save goes through SaveFiles, which writes temporaries first and renames them afterwards.
 */
#include "shelf/VLLibrary.h"

#include "common/LibraryFileVersion.h"
#include "platform/win/AnsiCompare.h"
#include "shelf/PasswordDigest.h"
#include "shelf/ShelfErrors.h"
#include "shelf/SnapshotEnum.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace shelf {

namespace {

using BindTableError = DefaultBindArrayErrorHandler<IVLFunction*, CTargetCode>::Error;

// Ties a target to the ending that replaces the extension of the library's name: "math.kli" with
// "_lx.kls" gives "math_lx.kls".
struct LibraryCopy {
    CTargetCode target;
    const char* suffix;
};

// SaveFiles walks this table in order. A target that equals no row and is not AllTargets yields
// the .kli file alone.
constexpr LibraryCopy Copies[] = {
    {WindowsTarget, "_wn.kls"},
    {LinuxTarget, "_lx.kls"},
    {QnxTarget, "_qx.kls"},
};

// Moves past bytes that are not read, after checking that the file holds them.
void SkipBytes(ShelfFile& file, std::uint64_t count) {
    // The comparison is made against what is left from the current position: in a file of 100
    // bytes at position 90, a count of 10 passes and 11 throws. A count that passes is no larger
    // than the file, so the cast to a signed offset below keeps its value.
    const std::int64_t position = file.Seek(0, common::FileBase::SeekCurrent);
    if (count > static_cast<std::uint64_t>(file.Size() - position)) {
        throw ShelfFile::ReadError(file.GetName());
    }
    file.Seek(static_cast<std::int64_t>(count), common::FileBase::SeekCurrent);
}

// The failure handler of Save: a file that could not be written is named in the message.
HRESULT ReportSaveError() {
    // Runs only while an exception is being handled, since it rethrows that exception to sort it
    // by type; a bare throw with none active would end the process.
    try {
        throw;
    } catch (const VLLibrary::WriteFileError& error) {
        return ReportMessage(GUID_NULL, error.writeProtected ? MessageWriteProtected : MessageWriteFailed,
                             error.path.c_str());
    } catch (...) {
        return ReportCurrentError(GUID_NULL, "VLLibrary::Save");
    }
}

} // namespace

std::string VLLibrary::KliPath(const std::string& path) {
    std::filesystem::path result(path);
    // Only the last extension is exchanged: "math" and "math.dat" both become "math.kli", and
    // "math.v2" does so too, while "MATH.KLI" stays as it is.
    if (win::lstrcmpiA(result.extension().string(), ".kli") != 0) {
        result.replace_extension("kli");
    }
    return result.string();
}

HRESULT VLLibrary::put_Password(BSTR password) {
    if (IsLocked()) {
        return E_FAIL;
    }
    return com::Guarded([&] { StorePassword(TextOf(password)); }, CurrentFailure);
}

HRESULT VLLibrary::get_Password(BSTR* password) {
    // A locked library answers with an empty text instead of an error. An unlocked one hands out
    // password_ as stored, which is the digest and not the text the user typed.
    return GetText(IsLocked() ? std::string() : password_, password);
}

void VLLibrary::StorePassword(const std::string& password) {
    // A text that is a digest already is kept, so that one read from a file, or taken from
    // get_Password and put back, is not hashed again; a second hash would no longer match the
    // user's password. An empty text stays empty and means that no password is set.
    password_ = password.empty() || PasswordDigest::IsDigest(password) ? password : PasswordDigest::Make(password);
}

bool VLLibrary::CheckPassword(const std::string& password) const {
    // Without a stored password only the empty password opens the library, and Verify is not asked
    // about an empty digest.
    return password_.empty() ? password.empty() : PasswordDigest::Verify(password_, password);
}

HRESULT VLLibrary::put_IsSystem(LONG isSystem) {
    // The library's flag goes first, and a failure here leaves the functions untouched, so the two
    // do not drift apart.
    if (const HRESULT hr = PutFlag(flags_, IsSystemFlag, isSystem); FAILED(hr)) {
        return hr;
    }
    // Each function carries its own copy of the system flag. InsertFunction and ReadFunctions set
    // it on functions that arrive later.
    for (const auto& function : functions_) {
        function->SetSystem(isSystem != 0);
    }
    return S_OK;
}

HRESULT VLLibrary::GetFunctionCount(VLTargetCode target, ULONG* count) {
    if (!count) {
        return E_POINTER;
    }
    return com::Guarded([&] { *count = static_cast<ULONG>(SelectFunctions(target).size()); }, CurrentFailure);
}

HRESULT VLLibrary::GetFunctionEnum(VLTargetCode target, IVLFunctionEnum** funcEnum) {
    if (!funcEnum) {
        return E_POINTER;
    }
    *funcEnum = nullptr;
    return com::Guarded(
        [&] {
            return Allocating(MessageEnumNotCreated, "CoVLFunctionEnum", [&] {
                // The enumerator is made from this selection and not from functions_ itself. The
                // local list holds a reference to each function until Create has returned.
                const auto selected = SelectFunctions(target);
                return SnapshotEnum<IVLFunction>::Create({selected.begin(), selected.end()}, funcEnum);
            });
        },
        [] { return ReportCurrentError(GUID_NULL, "CVelmorLibrarian::GetFunctionEnum"); });
}

HRESULT VLLibrary::InsertFunction(IVLFunction** funcInt) {
    if (!funcInt) {
        return E_POINTER;
    }
    *funcInt = nullptr;
    if (IsLocked()) {
        return E_FAIL;
    }
    return com::Guarded(
        [&] {
            // The new function has bind type 0, so it needs no table row and counts as available
            // on every target until put_BindType gives it a type.
            auto function =
                Allocating(MessageObjectNotCreated, "CoVLFunction", [] { return com::MakeObject<VLFunction>(); });
            function->SetSystem((flags_ & IsSystemFlag) != 0);
            // The list takes its own reference before Detach hands the other one to the caller. If
            // growing the list throws, the caller's pointer is still null and the new object is
            // released.
            functions_.push_back(function);
            function->SetLock(IsLocked());
            *funcInt = function.Detach();
        },
        [] { return ReportCurrentError(GUID_NULL, "VLLibrary::InsertFunction"); });
}

HRESULT VLLibrary::RemoveFunction(IVLFunction* funcInt) {
    if (IsLocked()) {
        return E_FAIL;
    }
    VLFunction* function = FindFunction(funcInt);
    // A pointer that is not in this library, null included, counts as removed already and is no
    // error; the bind type and support methods answer E_INVALIDARG for it.
    if (!function) {
        return S_OK;
    }
    // The row goes before the function does. Rows are keyed by the bare pointer, so one left
    // behind could later be taken for a new function created at the same address.
    if (BindTable* table = FindTable(function->GetBindType()); table && table->HasRow(funcInt)) {
        table->RemoveRow(funcInt);
    }
    // This may drop the last reference, so neither pointer may be followed afterwards; the lambda
    // only compares addresses.
    std::erase_if(functions_, [function](const auto& held) { return held.Get() == function; });
    return S_OK;
}

HRESULT VLLibrary::get_ImplFile(VLTargetCode target, BSTR* file) {
    // The lookup wants the exact target code, whereas WriteCompact accepts the first entry that
    // its target matches.
    const auto found = implFiles_.find(target);
    return GetText(found == implFiles_.end() ? std::string() : found->second, file);
}

HRESULT VLLibrary::put_ImplFile(VLTargetCode target, BSTR file) {
    if (IsLocked()) {
        return E_FAIL;
    }
    return com::Guarded(
        [&] {
            std::string text = TextOf(file);
            // An empty text removes the entry instead of storing it, so the .kli file does not
            // count a target whose module was cleared here.
            if (text.empty()) {
                implFiles_.erase(target);
            } else {
                implFiles_.insert_or_assign(target, std::move(text));
            }
        },
        CurrentFailure);
}

HRESULT VLLibrary::get_BindType(IVLFunction* funcInt, ULONG* type) {
    const VLFunction* function = FindFunction(funcInt);
    if (!function) {
        return E_INVALIDARG;
    }
    return GetValue(function->GetBindType(), type);
}

// A function moves to the new type's table before it leaves the old one, so that a type without a table (or a
// table without columns) leaves everything as it was.
HRESULT VLLibrary::put_BindType(IVLFunction* funcInt, ULONG type) {
    if (IsLocked()) {
        return E_FAIL;
    }
    VLFunction* function = FindFunction(funcInt);
    if (!function) {
        return E_INVALIDARG;
    }
    const std::uint32_t old = function->GetBindType();
    // This return is needed, not just quicker: with equal types the old and the new table are the
    // same one, and the removal below would take away the function's only row.
    if (type == old) {
        return S_OK;
    }
    return com::Guarded(
        [&] {
            // Going from type 5 to 7 adds a row to table 7, drops the row in table 5 and then
            // stores 7. Going from 5 to 0 only drops the row. The support flags are not carried
            // over from the old row.
            if (type != 0) {
                BindTable* table = FindTable(type);
                if (!table) {
                    return E_FAIL;
                }
                table->AddRow(funcInt);
            }
            if (BindTable* table = FindTable(old); table && table->HasRow(funcInt)) {
                table->RemoveRow(funcInt);
            }
            function->SetBindType(type);
            return S_OK;
        },
        CurrentFailure);
}

HRESULT VLLibrary::get_SupportTarget(IVLFunction* funcInt, VLTargetCode target, LONG* support) {
    VLFunction* function = FindFunction(funcInt);
    if (!function) {
        return E_INVALIDARG;
    }
    if (!support) {
        return E_POINTER;
    }
    if (function->GetBindType() == 0) {
        return S_OK;
    }
    const BindTable* table = FindTable(function->GetBindType());
    if (!table) {
        return E_FAIL;
    }
    return com::Guarded([&] { *support = table->GetCell(funcInt, target) ? 1 : 0; }, CurrentFailure);
}

HRESULT VLLibrary::put_SupportTarget(IVLFunction* funcInt, VLTargetCode target, LONG support) {
    if (IsLocked()) {
        return E_FAIL;
    }
    VLFunction* function = FindFunction(funcInt);
    if (!function) {
        return E_INVALIDARG;
    }
    // Type 0 has no table in which a flag could be kept, so the call succeeds and stores nothing.
    if (function->GetBindType() == 0) {
        return S_OK;
    }
    BindTable* table = FindTable(function->GetBindType());
    if (!table) {
        return E_FAIL;
    }
    // Only a positive value sets the flag; 0 and negative numbers clear it.
    return com::Guarded([&] { table->SetCell(funcInt, target, support > 0); }, CurrentFailure);
}

HRESULT VLLibrary::Save(BSTR fileName, VLTargetCode target) {
    if (IsLocked()) {
        return E_FAIL;
    }
    return com::Guarded(
        [&] {
            fileName_ = TextOf(fileName);
            SaveFiles(fileName_, target);
            // Success is reported as S_FALSE, which passes SUCCEEDED but is not equal to S_OK, so
            // callers must not compare the result with S_OK.
            return S_FALSE;
        },
        ReportSaveError);
}

void VLLibrary::SaveFiles(const std::string& fileName, const CTargetCode& target) {
    const std::filesystem::path path(fileName);
    // The .kli file is part of every save and always gets the full layout, whatever the target,
    // because the compact copies carry no bind tables. Saving "/a/math.kli" for LinuxTarget writes
    // that file and "/a/math_lx.kls"; AllTargets writes four files.
    std::vector<std::pair<std::string, CTargetCode>> files{{KliPath(fileName), AllTargets}};
    for (const LibraryCopy& copy : Copies) {
        if (target == copy.target || target == AllTargets) {
            files.emplace_back((path.parent_path() / (path.stem().string() + copy.suffix)).string(), copy.target);
        }
    }
    // All names are checked before the first temporary is created, so a protected file is noticed
    // before anything is written.
    for (const auto& file : files) {
        CheckReplaceable(file.first);
    }
    // Every file is written before any takes its place: a write that fails leaves the whole set as it was.
    std::vector<std::pair<std::string, std::string>> written; // the temporary, the final name
    try {
        for (const auto& [file, code] : files) {
            written.emplace_back(WriteTemporary(file, code), file);
        }
    } catch (...) {
        // Removes the temporaries finished so far; the one that failed was removed by
        // WriteTemporary and never entered this list.
        for (const auto& file : written) {
            ::unlink(file.first.c_str());
        }
        throw;
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (std::rename(written[i].first.c_str(), written[i].second.c_str()) != 0) {
            // Starts at i and not after it, because the temporary whose rename failed still lies
            // under its own name.
            for (std::size_t j = i; j < written.size(); ++j) {
                ::unlink(written[j].first.c_str());
            }
            throw WriteFileError(written[i].second, false);
        }
    }
}

// A read-only file stays protected, as the user meant it to be; what is no file cannot be replaced by one.
void VLLibrary::CheckReplaceable(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) {
        return;
    }
    // errno is read only after this second access call has failed, so it tells the reason of that
    // call; no other call may come between them.
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        throw WriteFileError(path, true);
    }
    // The overload with an error code does not throw: a status that cannot be read gives false and
    // ends in the same WriteFileError as a directory does.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw WriteFileError(path, false);
    }
}

// The file is written beside its final place under a name of its own, so that two savers of one library never
// write into or rename each other's file.
std::string VLLibrary::WriteTemporary(const std::string& path, const CTargetCode& target) const {
    // Shared by all savers in this process, while the process id keeps processes apart. A name
    // looks like "/a/math.kli.4711-0.new", in the directory of the final file, so that the later
    // rename stays within one file system.
    static std::atomic<unsigned> serial{0};
    const auto conversion =
        target.UsesOemTexts() ? common::StringConversion::AnsiToOem : common::StringConversion::None;
    // An exclusive open refuses a name that exists, perhaps left by an earlier process with the
    // same id. The next turn then takes a new serial number, and after 100 taken names the save
    // gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary =
            path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".new";
        try {
            ShelfFile file(temporary, common::FileBase::WriteCreateFlags | common::FileBase::OpenExclusive,
                           common::FileBase::ReadWriteMode, conversion);
            // Removes the half-written file and passes the exception on to the handlers below,
            // which report the final path and not the temporary one.
            try {
                WriteKli(file, target);
            } catch (...) {
                ::unlink(temporary.c_str());
                throw;
            }
            return temporary;
        } catch (const common::FileBase::ExistError&) {
            continue;
        } catch (const common::FileBase::AccessError&) {
            throw WriteFileError(path, true);
        } catch (const common::FileNameError&) {
            throw WriteFileError(path, false);
        }
    }
    throw WriteFileError(path, false);
}

void VLLibrary::WriteKli(ShelfFile& file, const CTargetCode& target) const {
    if (CTargetCode::IsAll(target)) {
        WriteFull(file);
    } else {
        WriteCompact(file, target);
    }
}

void VLLibrary::WriteFull(ShelfFile& file) const {
    file.WriteWord(LibraryFileVersion::Library);
    file.WriteWord(0);
    file.WriteString(name_);
    file.WriteString(description_);
    file.WriteDword(flags_);
    // The password text is present only under this flag. ReadFormat3 makes the same test on the
    // flags it has just read, so both sides must keep to it or all later fields shift.
    if (HasPassword()) {
        file.WriteString(password_);
    }
    file.WriteDword(static_cast<std::uint32_t>(implFiles_.size()));
    for (const auto& [code, text] : implFiles_) {
        code.Write(file);
        file.WriteString(text);
    }
    file.WriteDword(static_cast<std::uint32_t>(functions_.size()));
    for (const auto& function : functions_) {
        function->Write(file, true);
    }
    file.WriteDword(static_cast<std::uint32_t>(bindTables_.size()));
    std::vector<CTargetCode> columns;
    for (const auto& [type, table] : bindTables_) {
        const auto bound = [bindType = type](const auto& function) { return function->GetBindType() == bindType; };
        table.GetColumns(columns);
        file.WriteDword(type);
        // The row count is taken from the functions and not from the table, so it equals the rows
        // written below: 3 functions of this type and 4 columns give 12 bytes. ReadBindTables
        // relies on that product to find the next table.
        file.WriteDword(static_cast<std::uint32_t>(std::count_if(functions_.begin(), functions_.end(), bound)));
        file.WriteDword(static_cast<std::uint32_t>(columns.size()));
        for (const CTargetCode& column : columns) {
            column.Write(file);
        }
        for (const auto& function : functions_) {
            if (!bound(function)) {
                continue;
            }
            IVLFunction* row = function.Get();
            for (const CTargetCode& column : columns) {
                // A function without a row still gets one byte per column, all 0, which keeps the
                // byte count equal to the announced one. HasRow is asked first so that GetCell is
                // not called for a missing row.
                file.WriteByte(table.HasRow(row) && table.GetCell(row, column) ? 1 : 0);
            }
        }
    }
}

// A copy for a target without an implementation module gets an empty module name, which the run-time kernel
// reports as a module it cannot load.
void VLLibrary::WriteCompact(ShelfFile& file, const CTargetCode& target) const {
    file.WriteWord(LibraryFileVersion::Library);
    file.WriteWord(0);
    file.WriteString(name_);
    // The compact layout has 16 bits for the flags; both library flags, 0x1 and 0x2, fit.
    file.WriteWord(static_cast<std::uint16_t>(flags_));
    // implFiles_ is ordered by target code, so when several entries match, the lowest code
    // supplies the module.
    const auto implFile = std::find_if(implFiles_.begin(), implFiles_.end(), [&target](const auto& entry) {
        return CTargetCode::Matches(target, entry.first);
    });
    file.WriteString(implFile == implFiles_.end() ? std::string() : implFile->second);
    const auto selected = SelectFunctions(target);
    file.WriteDword(static_cast<std::uint32_t>(selected.size()));
    for (const auto& function : selected) {
        function->Write(file, false);
    }
}

std::vector<com::ComPtr<VLFunction>> VLLibrary::SelectFunctions(const CTargetCode& target) const {
    // The all-targets code means the whole list, including functions whose flags are clear for
    // every column.
    if (CTargetCode::IsAll(target)) {
        return functions_;
    }
    std::vector<com::ComPtr<VLFunction>> selected;
    std::vector<CTargetCode> columns;
    for (const auto& function : functions_) {
        const std::uint32_t type = function->GetBindType();
        const auto table = bindTables_.find(type);
        // Bind type 0 is available everywhere. Any other type needs a table, a row in it and a set
        // flag in at least one column that the target matches; a type whose table is missing is
        // left out.
        bool available = type == 0;
        if (!available && table != bindTables_.end() && table->second.HasRow(function.Get())) {
            table->second.GetColumns(columns);
            available = std::any_of(columns.begin(), columns.end(), [&](const CTargetCode& column) {
                return CTargetCode::Matches(target, column) && table->second.GetCell(function.Get(), column);
            });
        }
        if (available) {
            selected.push_back(function);
        }
    }
    return selected;
}

void VLLibrary::AttachCatalogue(const LibrarianDat& catalogue) {
    for (const std::uint32_t type : catalogue.GetTypes()) {
        // The subscript creates the table even when the type has no targets, so FindTable still
        // knows the type. The columns have to be in place before functions get rows, as a table
        // without columns takes none.
        BindTable& table = bindTables_[type];
        for (const CTargetCode& target : catalogue.GetTypeTargets(type)) {
            table.AddColumn(target);
        }
    }
}

void VLLibrary::ReadKli(const std::string& path, LIBCODE code) {
    libCode_ = code;
    fileName_ = path;
    // Nothing is cleared beforehand and functions are appended, so this belongs on a library that
    // holds none yet. An exception part way leaves what was read until then in the object.
    ShelfFile file(KliPath(path), common::FileBase::ReadFlags, 0);
    const std::uint16_t version = file.ReadWord();
    file.ReadWord();
    if (version == LibraryFileVersion::OldLibrary) {
        ReadFormat2(file);
    } else if (version == LibraryFileVersion::Library) {
        ReadFormat3(file);
    } else {
        throw UnknownFileVersionError(version);
    }
    // The lock comes last, because SetLock reaches only the functions already in the list. The
    // flag decides and not the text: a library with the flag and an empty password is locked too,
    // and the empty password opens it.
    if (HasPassword()) {
        SetLock(true);
    }
}

void VLLibrary::ReadFormat2(ShelfFile& file) {
    name_ = file.ReadString();
    description_ = file.ReadString();
    flags_ = file.ReadWord();
    if (HasPassword()) {
        StorePassword(file.ReadString());
    }
    // Format 2 has no count and no codes here, only four texts in this fixed order, so the order
    // of the list is part of the format. Empty texts are stored as entries as well.
    for (const CTargetCode& code : {WindowsTarget, LinuxTarget, QnxTarget, Format2FourthTarget}) {
        implFiles_.insert_or_assign(code, file.ReadString());
    }
    // With no bind types in these records, the functions keep type 0 and are available on every
    // target.
    ReadFunctions(file, LibraryFileVersion::OldLibrary);
}

void VLLibrary::ReadFormat3(ShelfFile& file) {
    name_ = file.ReadString();
    description_ = file.ReadString();
    flags_ = file.ReadDword();
    if (HasPassword()) {
        StorePassword(file.ReadString());
    }
    const std::uint32_t implCount = file.ReadDword();
    for (std::uint32_t i = 0; i < implCount; ++i) {
        // The code is read in a statement of its own, since the order in which call arguments are
        // evaluated is unspecified and the text could otherwise be read first. If a code occurs
        // twice, emplace keeps the first text.
        const CTargetCode code = CTargetCode::Read(file);
        implFiles_.emplace(code, file.ReadString());
    }
    // The order of these three steps matters: rows need the functions and their bind types, and
    // the flags from the file need rows to go into.
    ReadFunctions(file, LibraryFileVersion::Library);
    AddMissingRows();
    ReadBindTables(file);
}

void VLLibrary::ReadFunctions(ShelfFile& file, std::uint16_t version) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        auto function = com::MakeObject<VLFunction>();
        function->SetSystem((flags_ & IsSystemFlag) != 0);
        function->Read(file, version);
        // The list keeps the file's order, which is what assigns the bytes of the bind tables to
        // their functions.
        functions_.push_back(std::move(function));
    }
}

// Every function of a bound type gets its row, even when the file's table lists fewer rows than there are such
// functions; its flags then start clear instead of failing every later question and the next save.
void VLLibrary::AddMissingRows() {
    for (const auto& function : functions_) {
        BindTable* table = FindTable(function->GetBindType());
        // A table without columns is left alone, because adding a row to it would fail and with it
        // the whole read.
        if (table && table->GetColumnCount() > 0 && !table->HasRow(function.Get())) {
            table->AddRow(function.Get());
        }
    }
}

// A table of a type the catalogue lacks, and rows beyond the functions of a table's type, are passed over by
// their counts so that the tables after them are read from their own bytes.
void VLLibrary::ReadBindTables(ShelfFile& file) {
    const std::uint32_t count = file.ReadDword();
    std::vector<CTargetCode> columns;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t type = file.ReadDword();
        const std::uint32_t rows = file.ReadDword();
        const std::uint32_t columnCount = file.ReadDword();
        columns.clear();
        for (std::uint32_t j = 0; j < columnCount; ++j) {
            // The file's own column codes are kept, and each flag is stored by code and not by
            // position, so the catalogue may list its targets in another order.
            columns.push_back(CTargetCode::Read(file));
        }
        std::uint32_t taken = 0;
        if (BindTable* table = FindTable(type)) {
            for (const auto& function : functions_) {
                // When the file has fewer rows than there are functions of this type, reading on
                // would eat into the next table. The functions left over keep the clear rows from
                // AddMissingRows.
                if (taken == rows) {
                    break;
                }
                if (function->GetBindType() != type) {
                    continue;
                }
                for (const CTargetCode& column : columns) {
                    // The byte is read outside the try block, so it is consumed even when its
                    // column is dropped and the following flags stay in step.
                    const bool supported = file.ReadByte() != 0;
                    try {
                        table->SetCell(function.Get(), column, supported);
                    } catch (const BindTableError&) {
                        // A column the catalogue no longer lists: the flag has no place in this library.
                    }
                }
                ++taken;
            }
        }
        // With 4 rows, 3 columns and 2 functions of the type, taken is 2 and 6 bytes are skipped;
        // for an unknown type taken is 0 and all 12 are. The loop stops at rows, so the difference
        // cannot wrap. The cast comes before the multiplication because 70000 rows of 70000
        // columns already exceed 32 bits.
        SkipBytes(file, static_cast<std::uint64_t>(rows - taken) * columnCount);
    }
}

void VLLibrary::SetLock(bool locked) {
    // Stores the library's own lock, which the editing methods test, before each function gets its
    // copy and passes it on to its arguments and results.
    StoreLock(locked);
    for (const auto& function : functions_) {
        function->SetLock(locked);
    }
}

VLFunction* VLLibrary::FindFunction(IVLFunction* funcInt) const {
    // The client's pointer is compared but never followed, so a null or foreign one is harmless.
    // The cast is needed because the interface part of a function may lie at another address than
    // the object itself.
    const auto found = std::find_if(functions_.begin(), functions_.end(), [funcInt](const auto& function) {
        return static_cast<IVLFunction*>(function.Get()) == funcInt;
    });
    return found == functions_.end() ? nullptr : found->Get();
}

VLLibrary::BindTable* VLLibrary::FindTable(std::uint32_t type) {
    // Type 0 means unbound, even if the catalogue should list a type 0. The pointer returned for
    // other types stays valid while tables are added, since std::map does not move its entries.
    if (type == 0) {
        return nullptr;
    }
    const auto found = bindTables_.find(type);
    return found == bindTables_.end() ? nullptr : &found->second;
}

} // namespace shelf
