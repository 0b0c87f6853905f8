/*
 * Holds a library function's arguments and results as two lists of reference-counted objects and
 * moves the whole function to and from library files. Both lists go through the same templates for
 * enumeration, insertion, removal and reading, differing in item type and in the names given for
 * error messages. The lock is copied into each item, so it has to be passed on whenever it changes
 * or an item is added.
 */
#include "shelf/VLFunction.h"

#include "common/LibraryFileVersion.h"
#include "shelf/ShelfErrors.h"
#include "shelf/SnapshotEnum.h"

#include <algorithm>
#include <type_traits>

namespace shelf {

namespace {

template <class Item, class Interface>
std::vector<com::ComPtr<Interface>> Snapshot(const std::vector<com::ComPtr<Item>>& items) {
    // Each element converts from the item's pointer to its interface pointer, which takes a
    // reference of its own.
    return {items.begin(), items.end()};
}

template <class Item, class Interface>
HRESULT MakeEnum(const std::vector<com::ComPtr<Item>>& items, IVLEnum<Interface>** out, const char* enumName,
                 const char* methodName) {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    return com::Guarded(
        [&] {
            // An empty list gives S_FALSE and a null enumerator, without an error. Running out of
            // memory becomes a message about enumName, which the failure handler then reports.
            return Allocating(MessageEnumNotCreated, enumName,
                              [&] { return SnapshotEnum<Interface>::Create(Snapshot<Item, Interface>(items), out); });
        },
        [&] { return ReportCurrentError(GUID_NULL, methodName); });
}

template <class Item, class Interface> void RemoveItem(std::vector<com::ComPtr<Item>>& items, Interface* item) {
    // Held items are compared as interface pointers, the form the caller has. A pointer that is
    // not in the list, null included, removes nothing, and the callers still return S_OK.
    const auto found = std::find_if(items.begin(), items.end(),
                                    [item](const auto& held) { return static_cast<Interface*>(held.Get()) == item; });
    if (found != items.end()) {
        items.erase(found);
    }
}

template <class Item> void WriteTypes(ShelfFile& file, const std::vector<com::ComPtr<Item>>& items) {
    file.WriteWord(static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) {
        file.WriteWord(item->GetType());
    }
}

} // namespace

HRESULT VLFunction::get_ArgCount(USHORT* count) {
    return GetValue(static_cast<USHORT>(args_.size()), count);
}

HRESULT VLFunction::get_RetCount(USHORT* count) {
    return GetValue(static_cast<USHORT>(rets_.size()), count);
}

HRESULT VLFunction::GetArgEnum(IVLFuncArgEnum** argsEnum) {
    return MakeEnum(args_, argsEnum, "CoArgEnum", "CVelmorLibrarian::GetArgEnum");
}

HRESULT VLFunction::GetRetEnum(IVLFuncRetEnum** retsEnum) {
    return MakeEnum(rets_, retsEnum, "CoRetEnum", "CVelmorLibrarian::GetRetEnum");
}

template <class Item, class Interface>
HRESULT VLFunction::Insert(std::vector<com::ComPtr<Item>>& items, Interface** out, const char* objectName,
                           const char* methodName) {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (IsLocked()) {
        return E_FAIL;
    }
    return com::Guarded(
        [&] {
            auto item = Allocating(MessageObjectNotCreated, objectName, [] { return com::MakeObject<Item>(); });
            // The list takes a second reference and Detach hands the first to the caller; if the
            // list cannot grow, the item is released and the output stays null.
            items.push_back(item);
            item->SetLock(IsLocked());
            *out = item.Detach();
        },
        [&] { return ReportCurrentError(GUID_NULL, methodName); });
}

HRESULT VLFunction::InsertArg(IVLFuncArg** arg) {
    return Insert(args_, arg, "CoVLFuncArg", "VLFunction::InsertArg");
}

HRESULT VLFunction::InsertRet(IVLFuncRet** ret) {
    return Insert(rets_, ret, "VLFuncRet", "VLFunction::InsertRet");
}

HRESULT VLFunction::RemoveArg(IVLFuncArg* arg) {
    if (IsLocked()) {
        return E_FAIL;
    }
    RemoveItem(args_, arg);
    return S_OK;
}

HRESULT VLFunction::RemoveRet(IVLFuncRet* ret) {
    if (IsLocked()) {
        return E_FAIL;
    }
    RemoveItem(rets_, ret);
    return S_OK;
}

void VLFunction::SetLock(bool locked) {
    StoreLock(locked);
    for (const auto& arg : args_) {
        arg->SetLock(locked);
    }
    for (const auto& ret : rets_) {
        ret->SetLock(locked);
    }
}

// The counts may claim more records than the file holds; the records are read one by one, so a short file ends in
// a read error and never in a large allocation.
template <class Item>
void VLFunction::ReadItems(ShelfFile& file, std::uint32_t count, std::vector<com::ComPtr<Item>>& items,
                           std::uint16_t version) {
    for (std::uint32_t i = 0; i < count; ++i) {
        auto item = com::MakeObject<Item>();
        // The choice is made at compile time because only an argument's Read takes the version.
        if constexpr (std::is_same_v<Item, VLFuncArg>) {
            item->Read(file, version);
        } else {
            item->Read(file);
        }
        item->SetLock(IsLocked());
        // An item joins the list only after its record is read in full, so a read error leaves
        // just the earlier ones there.
        items.push_back(std::move(item));
    }
}

void VLFunction::Read(ShelfFile& file, std::uint16_t version) {
    // An unknown version reads nothing and leaves the function unchanged.
    if (!LibraryFileVersion::IsLibrary(version)) {
        return;
    }
    // The old format stores flags and both counts in 16 bits instead of 32 and has no bind type,
    // which becomes 0.
    const bool old = version == LibraryFileVersion::OldLibrary;
    number_ = file.ReadDword();
    name1_ = file.ReadString();
    name2_ = file.ReadString();
    description_ = file.ReadString();
    executeName_ = file.ReadString();
    flags_ = old ? file.ReadWord() : file.ReadDword();
    bindType_ = old ? 0 : file.ReadDword();
    ReadItems(file, old ? file.ReadWord() : file.ReadDword(), args_, version);
    ReadItems(file, old ? file.ReadWord() : file.ReadDword(), rets_, version);
}

// The full form matches what Read expects of the newer format. The short form leaves out the
// description and bind type and stores items as bare type codes; Read cannot take it back because
// it expects a description.
void VLFunction::Write(ShelfFile& file, bool full) const {
    file.WriteDword(number_);
    file.WriteString(name1_);
    file.WriteString(name2_);
    if (full) {
        file.WriteString(description_);
    }
    file.WriteString(executeName_);
    if (!full) {
        file.WriteWord(static_cast<std::uint16_t>(flags_));
        WriteTypes(file, args_);
        WriteTypes(file, rets_);
        return;
    }
    file.WriteDword(flags_);
    file.WriteDword(bindType_);
    file.WriteDword(static_cast<std::uint32_t>(args_.size()));
    for (const auto& arg : args_) {
        arg->Write(file);
    }
    file.WriteDword(static_cast<std::uint32_t>(rets_.size()));
    for (const auto& ret : rets_) {
        ret->Write(file);
    }
}

} // namespace shelf
