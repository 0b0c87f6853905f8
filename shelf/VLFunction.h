#pragma once
// A library function and its records in the library files.
//   full (format 3, .kli): number u32; name 1, name 2, description, execute name (texts); flags u32; bind type u32;
//       argument count u32 and full argument records; result count u32 and result records;
//   compact (.kls copies): number u32; name 1, name 2, execute name; flags u16; argument count u16 and the
//       argument types (u16 each); result count u16 and the result types;
//   format 2 (read only): as full, but flags and both counts are u16, and there is no bind type.

#include "interfaces/IVLFunction.h"
#include "platform/com/Com.h"
#include "shelf/CTargetCode.h"
#include "shelf/LockableItem.h"
#include "shelf/VLFuncArg.h"
#include "shelf/VLFuncRet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shelf {

class VLFunction final : public com::Object<IVLFunction, com::SupportErrorInfo<IVLFunction>>, public LockableItem {
public:
    static constexpr std::uint32_t IsNumberingFlag = 0x01;
    static constexpr std::uint32_t IsArgsCountIndefiniteFlag = 0x02;
    static constexpr std::uint32_t IsSystemFlag = 0x04;
    static constexpr std::uint32_t IsRetsCountIndefiniteFlag = 0x20;

    HRESULT get_Number(ULONG* number) override { return GetValue(number_, number); }
    HRESULT put_Number(ULONG number) override { return PutValue(number_, number); }
    HRESULT get_Name1(BSTR* name) override { return GetText(name1_, name); }
    HRESULT put_Name1(BSTR name) override { return PutText(name1_, name); }
    HRESULT get_Name2(BSTR* name) override { return GetText(name2_, name); }
    HRESULT put_Name2(BSTR name) override { return PutText(name2_, name); }
    HRESULT get_Description(BSTR* description) override { return GetText(description_, description); }
    HRESULT put_Description(BSTR description) override { return PutText(description_, description); }
    HRESULT get_ExecuteName(BSTR* name) override { return GetText(executeName_, name); }
    HRESULT put_ExecuteName(BSTR name) override { return PutText(executeName_, name); }
    HRESULT get_IsNumbering(LONG* value) override { return GetFlag(flags_, IsNumberingFlag, value); }
    HRESULT put_IsNumbering(LONG value) override { return PutFlag(flags_, IsNumberingFlag, value); }
    HRESULT get_IsArgsCountIndefinite(LONG* value) override {
        return GetFlag(flags_, IsArgsCountIndefiniteFlag, value);
    }
    HRESULT put_IsArgsCountIndefinite(LONG value) override { return PutFlag(flags_, IsArgsCountIndefiniteFlag, value); }
    HRESULT get_IsRetsCountIndefinite(LONG* value) override {
        return GetFlag(flags_, IsRetsCountIndefiniteFlag, value);
    }
    HRESULT put_IsRetsCountIndefinite(LONG value) override { return PutFlag(flags_, IsRetsCountIndefiniteFlag, value); }
    HRESULT get_IsSystem(LONG* value) override { return GetFlag(flags_, IsSystemFlag, value); }
    HRESULT get_ArgCount(USHORT* count) override;
    HRESULT get_RetCount(USHORT* count) override;
    HRESULT GetArgEnum(IVLFuncArgEnum** argsEnum) override;
    HRESULT GetRetEnum(IVLFuncRetEnum** retsEnum) override;
    HRESULT InsertArg(IVLFuncArg** arg) override;
    HRESULT InsertRet(IVLFuncRet** ret) override;
    HRESULT RemoveArg(IVLFuncArg* arg) override;
    HRESULT RemoveRet(IVLFuncRet* ret) override;

    std::uint32_t GetBindType() const { return bindType_; }
    void SetBindType(std::uint32_t type) { bindType_ = type; }
    void SetSystem(bool system) { flags_ = system ? (flags_ | IsSystemFlag) : (flags_ & ~IsSystemFlag); }
    // Passes the lock to every argument and result.
    void SetLock(bool locked);
    // A record of format 2 or 3; other versions read nothing.
    void Read(ShelfFile& file, std::uint16_t version);
    void Write(ShelfFile& file, bool full) const;

private:
    template <class Item, class Interface>
    HRESULT Insert(std::vector<com::ComPtr<Item>>& items, Interface** out, const char* objectName,
                   const char* methodName);
    template <class Item>
    void ReadItems(ShelfFile& file, std::uint32_t count, std::vector<com::ComPtr<Item>>& items, std::uint16_t version);

    std::uint32_t number_ = 0;
    std::string name1_;
    std::string name2_;
    std::string description_;
    std::string executeName_;
    std::uint32_t flags_ = 0;
    std::uint32_t bindType_ = 0;
    std::vector<com::ComPtr<VLFuncArg>> args_;
    std::vector<com::ComPtr<VLFuncRet>> rets_;
};

} // namespace shelf
