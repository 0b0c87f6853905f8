/*
 * Keeps an editable picture of one library object: most properties are read from and written
 * straight to the object, while support flags and the chosen file name wait here until saving.
 * Functions are held by pointer in insertion order, and those pointers are the row keys of the two
 * bind tables, so a row has to leave its table before its function is destroyed. The listed order
 * is a vector of indices that is rebuilt whenever functions are added or removed. Each edit raises
 * the modified flag, and only a successful save or the end of loading clears it for the library
 * and its functions together.
 */
#include "shelfdesk/core/LibraryDoc.h"

#include "platform/ui/MessageService.h"
#include "shelfdesk/core/ComErrorText.h"
#include "shelfdesk/core/ComProperty.h"
#include "shelfdesk/core/NameCheck.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/SortKey.h"
#include "shelfdesk/core/TargetCodes.h"
#include "shelfdesk/core/TextFormat.h"

#include <algorithm>
#include <numeric>

namespace shelfdesk {

namespace {

// A catalogue without targets of a kind (the default data folder's is empty) leaves that table without columns.
void AddColumns(LibraryDoc::BindTable& table, const shelf::LibrarianDat& catalogue, int bindType) {
    try {
        for (const shelf::CTargetCode& code : catalogue.GetTypeTargets(static_cast<std::uint32_t>(bindType))) {
            table.AddColumn(code);
        }
    } catch (const shelf::DefaultLibrarianDatErrorHandler::TableNotFoundError&) {
    }
}

} // namespace

LibraryDoc::LibraryDoc(const shelf::LibrarianDat& catalogue, com::ComPtr<IVLLibrary> library, bool available)
    : library_(std::move(library)), catalogue_(catalogue), available_(available) {
    fileName_ = GetFileName();
    // The columns must exist before any function is read, because SetFunctionBindType adds a row
    // only to a table that has columns.
    AddColumns(platformBinds_, catalogue_, BindPlatform);
    AddColumns(platformTypeBinds_, catalogue_, BindPlatformType);
    const ULONG count = GetValue<ULONG>(library_.Get(), &IVLLibrary::GetFunctionCount, VLTargetCode(AllTargetsCode));
    com::ComPtr<IVLFunctionEnum> functions;
    if (count != 0 && library_->GetFunctionEnum(AllTargetsCode, &functions) == S_OK && functions) {
        functions->Reset();
        // One call fetches all functions; got, not count, bounds the loop, as the enumerator may
        // deliver fewer. Attach then takes over each reference.
        std::vector<IVLFunction*> fetched(count, nullptr);
        ULONG got = 0;
        functions->Next(count, fetched.data(), &got);
        for (ULONG index = 0; index < got; ++index) {
            com::ComPtr<IVLFunction> function;
            function.Attach(fetched[index]);
            functions_.push_back(std::make_unique<FunctionDoc>(std::move(function)));
            // The record lives on the heap, so its address stays a valid row key when functions_
            // grows.
            FunctionDoc& record = *functions_.back();
            const ULONG bindType = GetValue<ULONG>(library_.Get(), &IVLLibrary::get_BindType, record.GetObject());
            SetFunctionBindType(functions_.size(), static_cast<int>(bindType));
            if (BindTable* table = TableOf(record.GetBindType())) {
                std::vector<shelf::CTargetCode> columns;
                table->GetColumns(columns);
                for (const shelf::CTargetCode& column : columns) {
                    const LONG support = GetValue<LONG>(library_.Get(), &IVLLibrary::get_SupportTarget,
                                                        record.GetObject(), VLTargetCode(column));
                    table->SetCell(&record, column, support != 0);
                }
            }
            // Storing the bind type above marks the function as modified, though it was only
            // loaded.
            record.SetModified(false);
        }
    }
    SortFunctions();
    unlocked_ = !IsPassword();
    SetModified(false);
}

// Clearing reaches every function, but setting marks the library alone, so an edit of the library
// does not make its functions look changed.
void LibraryDoc::SetModified(bool modified) {
    DocBase::SetModified(modified);
    if (!modified) {
        for (const auto& function : functions_) {
            function->SetModified(false);
        }
    }
}

bool LibraryDoc::IsModified() const {
    return std::any_of(functions_.begin(), functions_.end(), [](const auto& f) { return f->IsModified(); }) ||
           DocBase::IsModified();
}

std::string LibraryDoc::GetName() const {
    return GetText(library_.Get(), &IVLLibrary::get_Name);
}

void LibraryDoc::SetName(const std::string& name) {
    SetText(library_.Get(), &IVLLibrary::put_Name, name);
    SetModified(true);
}

std::string LibraryDoc::GetDescription() const {
    return GetText(library_.Get(), &IVLLibrary::get_Description);
}

void LibraryDoc::SetDescription(const std::string& description) {
    SetText(library_.Get(), &IVLLibrary::put_Description, description);
    SetModified(true);
}

std::string LibraryDoc::GetFileName() const {
    const std::string fileName = GetText(library_.Get(), &IVLLibrary::get_FileName);
    // The object's own name wins. The chosen one stands in only while the object has none and
    // there are unsaved changes.
    return fileName.empty() && IsModified() ? fileName_ : fileName;
}

void LibraryDoc::SetFileName(const std::string& fileName) {
    // The library object does not learn of this name until Save passes it on.
    fileName_ = fileName;
    SetModified(true);
}

bool LibraryDoc::IsPassword() const {
    return GetValue<LONG>(library_.Get(), &IVLLibrary::get_IsPassword) != 0;
}

void LibraryDoc::SetPassword(bool isPassword, const std::string& password) {
    library_->put_IsPassword(isPassword ? 1 : 0);
    if (isPassword && !password.empty()) {
        SetText(library_.Get(), &IVLLibrary::put_Password, password);
    }
    SetModified(true);
}

bool LibraryDoc::IsSystem() const {
    return GetValue<LONG>(library_.Get(), &IVLLibrary::get_IsSystem) != 0;
}

void LibraryDoc::SetSystem(bool isSystem) {
    library_->put_IsSystem(isSystem ? 1 : 0);
    SetModified(true);
}

std::string LibraryDoc::GetImplFile(const shelf::CTargetCode& target) const {
    return GetText(library_.Get(), &IVLLibrary::get_ImplFile, VLTargetCode(target));
}

void LibraryDoc::SetImplFile(const shelf::CTargetCode& target, const std::string& file) {
    SetText(library_.Get(), &IVLLibrary::put_ImplFile, file, VLTargetCode(target));
    SetModified(true);
}

std::size_t LibraryDoc::InsertFunction() {
    com::ComPtr<IVLFunction> function;
    library_->InsertFunction(&function);
    if (function) {
        functions_.push_back(std::make_unique<FunctionDoc>(std::move(function)));
    }
    SetModified(true);
    SortFunctions();
    // The new function was appended and sorting touches only sorted_, so its position equals the
    // count.
    return functions_.size();
}

void LibraryDoc::RemoveFunction(std::size_t position) {
    FunctionDoc& function = GetFunction(position);
    library_->RemoveFunction(function.GetObject());
    // The row is keyed by the function's address and must go before the erase below destroys the
    // function. Functions after it then move down by one position.
    if (BindTable* table = TableOf(function.GetBindType()); table && table->HasRow(&function)) {
        table->RemoveRow(&function);
    }
    functions_.erase(functions_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    SortFunctions();
    SetModified(true);
}

// Moves a function from the table of its old kind to that of the new one. The flags in the old row
// are dropped with it, so switching away and back does not restore them. A kind with no table
// leaves the function without a row.
void LibraryDoc::SetFunctionBindType(std::size_t position, int bindType) {
    FunctionDoc& function = GetFunction(position);
    if (function.GetBindType() == bindType) {
        return;
    }
    // This has to come before StoreBindType, since the old table is found through the kind still
    // stored in the function.
    if (BindTable* table = TableOf(function.GetBindType()); table && table->HasRow(&function)) {
        table->RemoveRow(&function);
    }
    function.StoreBindType(bindType);
    function.SetModified(true);
    library_->put_BindType(function.GetObject(), static_cast<ULONG>(bindType));
    // A catalogue without targets of the kind has a table without columns, which takes no rows.
    if (BindTable* table = TableOf(bindType); table && table->GetColumnCount() != 0) {
        table->AddRow(&function);
    }
}

void LibraryDoc::SortFunctions() {
    sorted_.resize(functions_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0);
    // Each key is built once and shares its index with functions_, so comparisons need no new
    // strings. Keys "b", "a", "b" give sorted_ 1, 0, 2: equal keys keep their insertion order.
    std::vector<std::string> keys;
    keys.reserve(functions_.size());
    for (const auto& function : functions_) {
        keys.push_back(function->GetSortKey());
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
}

// Names are checked before anything is written, so a clash leaves the library object untouched. If
// the save itself fails, the flags are already in the object, but the modified state remains and
// another attempt writes them again.
bool LibraryDoc::Save() {
    if (const std::string problem = LibraryNameProblem(*this); !problem.empty()) {
        ui::GetMessageService().Show(FormatText(Texts::NotSavedNames, GetName()) + "\n" + problem, Texts::Title,
                                     ui::MessageIcon::Exclamation);
        return false;
    }
    for (const auto& function : functions_) {
        BindTable* table = TableOf(function->GetBindType());
        // Functions of a kind without a table, or whose table has no columns, have no support
        // flags to write.
        if (table == nullptr || !table->HasRow(function.get())) {
            continue;
        }
        std::vector<shelf::CTargetCode> columns;
        table->GetColumns(columns);
        for (const shelf::CTargetCode& column : columns) {
            library_->put_SupportTarget(function->GetObject(), column, table->GetCell(function.get(), column) ? 1 : 0);
        }
    }
    const com::Bstr fileName = com::Bstr::FromUtf8(fileName_);
    if (FAILED(library_->Save(fileName.Get(), AllTargetsCode))) {
        // The object is asked for its error text first; the general message is used only when it
        // gives none.
        std::string text = GetComErrorText(library_.Get(), IID_IVLLibrary);
        if (text.empty()) {
            text = FormatText(Texts::SaveFailed, GetName());
        }
        ui::GetMessageService().Show(text, Texts::Title, ui::MessageIcon::Exclamation);
        return false;
    }
    SetModified(false);
    return true;
}

bool LibraryDoc::SortLess(const LibraryDoc& left, const LibraryDoc& right) {
    // Equal names are less in neither direction, as the sort requires of its comparison.
    return LowerSortKey(left.GetName()) < LowerSortKey(right.GetName());
}

LibraryDoc::BindTable* LibraryDoc::TableOf(int bindType) {
    if (bindType == BindPlatform) {
        return &platformBinds_;
    }
    if (bindType == BindPlatformType) {
        return &platformTypeBinds_;
    }
    // Other kinds have no table, so every caller tests for null.
    return nullptr;
}

} // namespace shelfdesk
