#pragma once
// A library function as the catalogue keeps it: the number the generated code calls it by, its two names (it may
// be called by either), its flags, arguments and results, and the library that holds it.

#include "compiler/analysis/CachedFuncArg.h"
#include "compiler/analysis/CachedFuncRet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

class CachedLibrary;

class CachedFunction {
public:
    struct Properties {
        uint32_t number = 0;
        std::string name1;
        std::string name2;
        std::string description;
        bool isNumbering = false;
        bool isArgsCountIndefinite = false;
        bool isSystem = false;
    };

    CachedFunction(Properties properties, const CachedLibrary& owner)
        : properties_(std::move(properties)), owner_(owner) {}

    uint32_t GetNumber() const { return properties_.number; }
    const std::string& GetName1() const { return properties_.name1; }
    const std::string& GetName2() const { return properties_.name2; }
    const std::string& GetDescription() const { return properties_.description; }
    bool IsNumbering() const { return properties_.isNumbering; }
    bool IsArgsCountIndefinite() const { return properties_.isArgsCountIndefinite; }
    bool IsSystem() const { return properties_.isSystem; }
    const CachedLibrary& GetLibrary() const { return owner_; }

    int GetArgCount() const { return static_cast<int>(arguments_.size()); }
    const CachedFuncArg& GetArg(int i) const { return arguments_.at(i); }
    int GetRetCount() const { return static_cast<int>(results_.size()); }
    const CachedFuncRet& GetRet(int i) const { return results_.at(i); }

    void AddArg(CachedFuncArg argument) { arguments_.push_back(std::move(argument)); }
    void AddRet(CachedFuncRet result) { results_.push_back(std::move(result)); }

private:
    Properties properties_;
    const CachedLibrary& owner_;
    std::vector<CachedFuncArg> arguments_;
    std::vector<CachedFuncRet> results_;
};

} // namespace analysis
