#pragma once
// The catalogue's own copies of what the library core says about one library: its functions with their
// arguments and results, read once and never written back. Texts are UTF-8.

#include "interfaces/VLTargetCode.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CachedLibrary;

class CachedFuncArg {
public:
    CachedFuncArg(std::string name, std::uint16_t type, std::int32_t isValue, com::Variant value)
        : name_(std::move(name)), type_(type), isValue_(isValue), value_(std::move(value)) {}

    const std::string& GetName() const { return name_; }
    std::uint16_t GetType() const { return type_; }
    std::int32_t IsValue() const { return isValue_; }
    // The default value with the type tag it came with; only short, float and truth values carry a value.
    const com::Variant& GetValue() const { return value_; }

private:
    std::string name_;
    std::uint16_t type_;
    std::int32_t isValue_;
    com::Variant value_;
};

class CachedFuncRet {
public:
    CachedFuncRet(std::string name, std::uint16_t type) : name_(std::move(name)), type_(type) {}

    const std::string& GetName() const { return name_; }
    std::uint16_t GetType() const { return type_; }

private:
    std::string name_;
    std::uint16_t type_;
};

class CachedFunction {
public:
    struct Properties {
        std::uint32_t number = 0;
        std::string name1;
        std::string name2;
        std::string description;
        std::int32_t isNumbering = 0;
        std::int32_t isArgsCountIndefinite = 0;
        std::int32_t isSystem = 0;
    };

    CachedFunction(Properties properties, std::vector<CachedFuncArg> arguments, std::vector<CachedFuncRet> results,
                   const CachedLibrary& library)
        : properties_(std::move(properties)), arguments_(std::move(arguments)), results_(std::move(results)),
          library_(&library) {}

    std::uint32_t GetNumber() const { return properties_.number; }
    const std::string& GetName1() const { return properties_.name1; }
    const std::string& GetName2() const { return properties_.name2; }
    const std::string& GetDescription() const { return properties_.description; }
    std::int32_t IsNumbering() const { return properties_.isNumbering; }
    std::int32_t IsArgsCountIndefinite() const { return properties_.isArgsCountIndefinite; }
    std::int32_t IsSystem() const { return properties_.isSystem; }
    int GetArgCount() const { return static_cast<int>(arguments_.size()); }
    const CachedFuncArg& GetArg(int index) const { return arguments_.at(static_cast<std::size_t>(index)); }
    int GetRetCount() const { return static_cast<int>(results_.size()); }
    const CachedFuncRet& GetRet(int index) const { return results_.at(static_cast<std::size_t>(index)); }
    const CachedLibrary& GetLibrary() const { return *library_; }

private:
    Properties properties_;
    std::vector<CachedFuncArg> arguments_;
    std::vector<CachedFuncRet> results_;
    const CachedLibrary* library_;
};

class CachedLibrary {
public:
    CachedLibrary(std::string name, std::string description)
        : name_(std::move(name)), description_(std::move(description)) {}
    // Functions point back to their library, so a library stays where it was made.
    CachedLibrary(const CachedLibrary&) = delete;
    CachedLibrary& operator=(const CachedLibrary&) = delete;

    const std::string& GetName() const { return name_; }
    const std::string& GetDescription() const { return description_; }
    int GetFunctionCount() const { return static_cast<int>(functions_.size()); }
    const CachedFunction& GetFunction(int index) const { return functions_.at(static_cast<std::size_t>(index)); }
    // The first function with a non-empty first or second name equal to the name ignoring case; -1 when none.
    int FindFunction(const std::string& name) const;

    void AddFunction(CachedFunction::Properties properties, std::vector<CachedFuncArg> arguments,
                     std::vector<CachedFuncRet> results);

private:
    std::string name_;
    std::string description_;
    std::vector<CachedFunction> functions_;
};

} // namespace studio
