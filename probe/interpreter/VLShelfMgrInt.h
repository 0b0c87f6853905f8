#pragma once
// What the loader asks of the function-library manager: whether a system function (by number) or a library
// function (by name, without regard to case) exists, and its entry address.

#include <cstdint>
#include <string>

namespace interpreter {

class VLShelfMgrInt {
public:
    virtual bool HasSystemFunction(std::uint32_t number) const = 0;
    virtual bool HasFunction(const std::string& name) const = 0;
    virtual void* GetSystemFunctionAddress(std::uint32_t number) const = 0;
    virtual void* GetFunctionAddress(const std::string& name) const = 0;

protected:
    ~VLShelfMgrInt() = default;
};

} // namespace interpreter
