#pragma once
// A result of a library function: every read and change goes straight to the library's object.

#include "interfaces/IVLFuncRet.h"
#include "platform/com/ComPtr.h"
#include "shelfdesk/core/DocBase.h"
#include "shelfdesk/core/ValueCopies.h"

namespace shelfdesk {

class FuncRet : public DocBase {
public:
    explicit FuncRet(com::ComPtr<IVLFuncRet> ret) : ret_(std::move(ret)) {}

    std::string GetName() const;
    void SetName(const std::string& name);
    std::uint16_t GetType() const;
    void SetType(std::uint16_t type);
    void Assign(const FuncRetData& data);
    FuncRetData GetData() const { return FuncRetData{GetName(), GetType()}; }

    IVLFuncRet* GetObject() const { return ret_.Get(); }

private:
    com::ComPtr<IVLFuncRet> ret_;
};

} // namespace shelfdesk
