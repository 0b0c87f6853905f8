/*
 * Wraps a function object of a library together with the records of its arguments and results. The
 * constructor fetches both lists once; after that the insert and remove methods change the library
 * object and the record list side by side, so that the two stay in step. The plain fields are not
 * cached: their getters ask the object on each call, and their setters write to it and set the
 * modified flag. Assign and GetData carry the whole function in and out as plain data through
 * these same methods.
 */
#include "shelfdesk/core/FunctionDoc.h"

#include "shelfdesk/core/ComProperty.h"
#include "shelfdesk/core/SortKey.h"

namespace shelfdesk {

namespace {

// Reads the enumeration with a single Next call and wraps what it delivers in records, in the
// order given. A missing enumeration or a count of zero adds nothing.
template <class Element, class Record>
void FetchAll(IVLEnum<Element>* elements, std::size_t count, std::vector<std::unique_ptr<Record>>& records) {
    if (elements == nullptr || count == 0) {
        return;
    }
    // Next goes on from the enumeration's current position, so without the reset elements at the
    // front could be missed.
    elements->Reset();
    std::vector<Element*> fetched(count, nullptr);
    ULONG got = 0;
    elements->Next(static_cast<ULONG>(count), fetched.data(), &got);
    // Next may deliver fewer elements than asked for; the entries from got onwards are still null
    // and must not be wrapped.
    for (ULONG index = 0; index < got; ++index) {
        com::ComPtr<Element> element;
        // By COM convention Next hands over pointers that already carry a reference for the
        // caller. Attach takes that reference over; adding another would keep the element alive
        // for good.
        element.Attach(fetched[index]);
        records.push_back(std::make_unique<Record>(std::move(element)));
    }
}

} // namespace

FunctionDoc::FunctionDoc(com::ComPtr<IVLFunction> function) : function_(std::move(function)) {
    com::ComPtr<IVLFuncArgEnum> args;
    function_->GetArgEnum(&args);
    FetchAll(args.Get(), GetValue<USHORT>(function_.Get(), &IVLFunction::get_ArgCount), args_);
    com::ComPtr<IVLFuncRetEnum> rets;
    function_->GetRetEnum(&rets);
    FetchAll(rets.Get(), GetValue<USHORT>(function_.Get(), &IVLFunction::get_RetCount), rets_);
    // Called from a constructor, this runs FunctionDoc's own version even when a derived class
    // overrides it.
    SetModified(false);
}

void FunctionDoc::SetModified(bool modified) {
    DocBase::SetModified(modified);
    // Clearing goes down to the arguments and results, as IsModified would otherwise still be true
    // because of them. Setting stays with the function, so a new function name does not mark its
    // arguments as changed.
    if (!modified) {
        for (const auto& arg : args_) {
            arg->SetModified(false);
        }
        for (const auto& ret : rets_) {
            ret->SetModified(false);
        }
    }
}

bool FunctionDoc::IsModified() const {
    // A change made through an argument or result record sets that record's flag alone and tells
    // the function nothing, so the records have to be asked here.
    for (const auto& arg : args_) {
        if (arg->IsModified()) {
            return true;
        }
    }
    for (const auto& ret : rets_) {
        if (ret->IsModified()) {
            return true;
        }
    }
    return DocBase::IsModified();
}

std::uint32_t FunctionDoc::GetNumber() const {
    // A number is read for system functions only; for others the result is 0 whatever the object
    // holds.
    return IsSystem() ? GetValue<ULONG>(function_.Get(), &IVLFunction::get_Number) : 0;
}

void FunctionDoc::SetNumber(std::uint32_t number) {
    // For a function that is not a system one the number is dropped without an error, so Assign
    // can pass a number for either kind.
    if (IsSystem()) {
        function_->put_Number(number);
    }
    SetModified(true);
}

std::string FunctionDoc::GetName1() const {
    return GetText(function_.Get(), &IVLFunction::get_Name1);
}

void FunctionDoc::SetName1(const std::string& name) {
    SetText(function_.Get(), &IVLFunction::put_Name1, name);
    SetModified(true);
}

std::string FunctionDoc::GetName2() const {
    return GetText(function_.Get(), &IVLFunction::get_Name2);
}

void FunctionDoc::SetName2(const std::string& name) {
    SetText(function_.Get(), &IVLFunction::put_Name2, name);
    SetModified(true);
}

std::string FunctionDoc::GetDescription() const {
    return GetText(function_.Get(), &IVLFunction::get_Description);
}

void FunctionDoc::SetDescription(const std::string& description) {
    SetText(function_.Get(), &IVLFunction::put_Description, description);
    SetModified(true);
}

std::string FunctionDoc::GetExecuteName() const {
    return GetText(function_.Get(), &IVLFunction::get_ExecuteName);
}

void FunctionDoc::SetExecuteName(const std::string& name) {
    SetText(function_.Get(), &IVLFunction::put_ExecuteName, name);
    SetModified(true);
}

bool FunctionDoc::IsNumbering() const {
    // The object keeps its flags as LONG: any non-zero value reads as true, while the setters
    // write just 1 or 0. A read that fails leaves the 0 from GetValue and so gives false.
    return GetValue<LONG>(function_.Get(), &IVLFunction::get_IsNumbering) != 0;
}

void FunctionDoc::SetNumbering(bool value) {
    function_->put_IsNumbering(value ? 1 : 0);
    SetModified(true);
}

bool FunctionDoc::IsArgsCountIndefinite() const {
    return GetValue<LONG>(function_.Get(), &IVLFunction::get_IsArgsCountIndefinite) != 0;
}

void FunctionDoc::SetArgsCountIndefinite(bool value) {
    function_->put_IsArgsCountIndefinite(value ? 1 : 0);
    SetModified(true);
}

bool FunctionDoc::IsRetsCountIndefinite() const {
    return GetValue<LONG>(function_.Get(), &IVLFunction::get_IsRetsCountIndefinite) != 0;
}

void FunctionDoc::SetRetsCountIndefinite(bool value) {
    function_->put_IsRetsCountIndefinite(value ? 1 : 0);
    SetModified(true);
}

bool FunctionDoc::IsSystem() const {
    return GetValue<LONG>(function_.Get(), &IVLFunction::get_IsSystem) != 0;
}

std::size_t FunctionDoc::InsertArg() {
    com::ComPtr<IVLFuncArg> arg;
    function_->InsertArg(&arg);
    // Without an object no record is made, since the record's methods would call through a null
    // pointer.
    if (arg) {
        args_.push_back(std::make_unique<FuncArg>(std::move(arg)));
    }
    SetModified(true);
    return args_.size();
}

std::size_t FunctionDoc::InsertRet() {
    com::ComPtr<IVLFuncRet> ret;
    function_->InsertRet(&ret);
    if (ret) {
        rets_.push_back(std::make_unique<FuncRet>(std::move(ret)));
    }
    SetModified(true);
    return rets_.size();
}

void FunctionDoc::RemoveArg(std::size_t index) {
    // The library is told first, while the record still holds the object to pass. A bad index
    // makes at throw std::out_of_range before the library or the list has changed.
    function_->RemoveArg(args_.at(index)->GetObject());
    args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(index));
    SetModified(true);
}

void FunctionDoc::RemoveRet(std::size_t index) {
    // Same order as in RemoveArg: erasing first would destroy the record whose object is needed
    // here.
    function_->RemoveRet(rets_.at(index)->GetObject());
    rets_.erase(rets_.begin() + static_cast<std::ptrdiff_t>(index));
    SetModified(true);
}

std::string FunctionDoc::GetDisplayName() const {
    const std::string name1 = GetName1();
    const std::string name2 = GetName2();
    // Names "A" and "B" give "A(B)"; a single name stands without brackets, and two empty names
    // give an empty text.
    if (!name1.empty() && !name2.empty()) {
        return name1 + "(" + name2 + ")";
    }
    return name1.empty() ? name2 : name1;
}

std::string FunctionDoc::GetSortKey() const {
    // The second name decides the order, although GetDisplayName puts the first one in front: a
    // function shown as "A(Z)" is sorted under Z. The first name counts only when there is no
    // second.
    const std::string name2 = GetName2();
    return LowerSortKey(name2.empty() ? GetName1() : name2);
}

bool FunctionDoc::SortLess(const FunctionDoc& left, const FunctionDoc& right) {
    // Both keys are read from the library objects anew for each comparison, so a rename takes
    // effect at the next sort, at the price of several object calls per comparison.
    return left.GetSortKey() < right.GetSortKey();
}

void FunctionDoc::Assign(const FunctionData& data) {
    // The data holds plain values and no records, so a function can take back its own GetData even
    // though its old arguments and results are removed on the way.
    SetNumber(data.number);
    SetName1(data.name1);
    SetName2(data.name2);
    SetDescription(data.description);
    SetExecuteName(data.executeName);
    SetNumbering(data.isNumbering != 0);
    SetArgsCountIndefinite(data.isArgsCountIndefinite != 0);
    SetRetsCountIndefinite(data.isRetsCountIndefinite != 0);
    // The bind type is not taken from the data; it returns to 0 so that the setting of the
    // replaced function does not remain.
    bindType_ = 0;
    // Taking the last one each time keeps the index valid and moves no other record. The old
    // arguments must be gone before the new ones are inserted, or both sets would end up in the
    // function.
    while (!args_.empty()) {
        RemoveArg(args_.size() - 1);
    }
    for (const FuncArgData& arg : data.args) {
        GetArg(InsertArg()).Assign(arg);
    }
    while (!rets_.empty()) {
        RemoveRet(rets_.size() - 1);
    }
    for (const FuncRetData& ret : data.rets) {
        GetRet(InsertRet()).Assign(ret);
    }
    SetModified(true);
}

FunctionData FunctionDoc::GetData() const {
    // The values are matched to the fields of FunctionData by position, so their order must follow
    // the struct's. The two empty lists at the end are filled by the loops below.
    FunctionData data{GetNumber(),
                      GetName1(),
                      GetName2(),
                      GetDescription(),
                      GetExecuteName(),
                      IsNumbering() ? 1 : 0,
                      IsArgsCountIndefinite() ? 1 : 0,
                      IsRetsCountIndefinite() ? 1 : 0,
                      {},
                      {}};
    for (const auto& arg : args_) {
        data.args.push_back(arg->GetData());
    }
    for (const auto& ret : rets_) {
        data.rets.push_back(ret->GetData());
    }
    return data;
}

} // namespace shelfdesk
