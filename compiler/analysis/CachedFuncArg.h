#pragma once
// An argument of a library function as the catalogue keeps it: its type is a VARIANT type code, and its default
// value is kept whole, of whatever type the library gives it.

#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

namespace analysis {

class CachedFuncArg {
public:
    // A value is kept only when isValue is set; otherwise the argument has none (VT_EMPTY).
    CachedFuncArg(std::string name, uint16_t type, bool isValue, const com::Variant& value)
        : name_(std::move(name)), type_(type), isValue_(isValue), value_(isValue ? value : com::Variant()) {}

    const std::string& GetName() const { return name_; }
    uint16_t GetType() const { return type_; }
    bool IsValue() const { return isValue_; }
    const com::Variant& GetValue() const { return value_; }

private:
    std::string name_;
    uint16_t type_;
    bool isValue_;
    com::Variant value_;
};

} // namespace analysis
