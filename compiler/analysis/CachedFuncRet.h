#pragma once
// A result of a library function as the catalogue keeps it; its type is a VARIANT type code.

#include <cstdint>
#include <string>

namespace analysis {

class CachedFuncRet {
public:
    CachedFuncRet(std::string name, uint16_t type) : name_(std::move(name)), type_(type) {}

    const std::string& GetName() const { return name_; }
    uint16_t GetType() const { return type_; }

private:
    std::string name_;
    uint16_t type_;
};

} // namespace analysis
