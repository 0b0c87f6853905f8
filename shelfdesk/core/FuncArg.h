#pragma once
// An argument of a library function: every read and change goes straight to the library's object.

#include "interfaces/IVLFuncArg.h"
#include "platform/com/ComPtr.h"
#include "shelfdesk/core/DocBase.h"
#include "shelfdesk/core/ValueCopies.h"

#include <stdexcept>

namespace shelfdesk {

class FuncArg : public DocBase {
public:
    // A default value asked for a type that carries none.
    class Error : public std::runtime_error {
    public:
        Error() : std::runtime_error("type without default value") {}
    };

    explicit FuncArg(com::ComPtr<IVLFuncArg> arg) : arg_(std::move(arg)) {}

    std::string GetName() const;
    void SetName(const std::string& name);
    std::uint16_t GetType() const;
    void SetType(std::uint16_t type);
    bool HasDefault() const;
    void SetHasDefault(bool hasDefault);
    // Empty without a default value, and for a type that carries none (such an argument has no default).
    std::string GetDefaultText() const;
    // Nothing without a default value; Error for a type that carries none.
    void SetDefaultText(const std::string& text);
    void Assign(const FuncArgData& data);
    FuncArgData GetData() const;

    IVLFuncArg* GetObject() const { return arg_.Get(); }

private:
    com::ComPtr<IVLFuncArg> arg_;
};

} // namespace shelfdesk
