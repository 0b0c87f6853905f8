#pragma once
// The global variables shared by every program loaded into one debugger: one TypedValueArray per name, names
// matched after ANSI lower-casing.

#include "probe/interpreter/InitialValue.h"
#include "probe/interpreter/TypedValueArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace interpreter {

class VLGlobalDB {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A global declared again with another type or count; the name as the caller passed it.
    class VariableTypeError : public Error {
    public:
        VariableTypeError(std::string name, std::uint32_t existingType, std::uint32_t existingCount, std::uint32_t type,
                          std::uint32_t count);
        std::string name;
        std::uint32_t existingType, existingCount, type, count;
    };

    void AddVariable(const std::string& name, std::uint32_t type, const InitialValue& value);
    void AddArray(const std::string& name, std::uint32_t type, std::uint32_t count);

    std::uint8_t* GetData(const std::string& name) const;
    std::uint32_t GetElementSize(const std::string& name) const;
    std::uint32_t GetCount(const std::string& name) const;
    TypedValueArray* GetValues(const std::string& name) const;
    // Every global by its lower-cased name, in ascending order of the names.
    const std::map<std::string, std::unique_ptr<TypedValueArray>>& Variables() const { return values_; }

private:
    TypedValueArray& Add(const std::string& name, std::uint32_t type, std::uint32_t count, bool& added);

    std::map<std::string, std::unique_ptr<TypedValueArray>> values_;
};

} // namespace interpreter
