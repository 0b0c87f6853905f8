#pragma once
// What a call needs to know of the unit it calls: a user function or algoblock, or a library function. Arguments
// and results are VariableInfo nodes: type, name and default value (Empty when there is none).

#include "compiler/frontend/VariableInfo.h"

#include <memory>
#include <vector>

namespace analysis {

class UnitSignature {
public:
    // The first argument is an instance number: algoblocks, and library functions marked so.
    bool isNumbering = false;
    // More arguments than declared may be passed.
    bool isArgsCountIndefinite = false;
    bool isUserUnit = false;

    UnitSignature() = default;
    UnitSignature(const UnitSignature& other);
    UnitSignature& operator=(const UnitSignature& other);
    UnitSignature(UnitSignature&&) = default;
    UnitSignature& operator=(UnitSignature&&) = default;

    // Each false, with nothing added, for a null node.
    bool AddArgument(std::unique_ptr<frontend::VariableInfo> argument);
    bool AddResult(std::unique_ptr<frontend::VariableInfo> result);

    const std::vector<std::unique_ptr<frontend::VariableInfo>>& Arguments() const { return arguments_; }
    const std::vector<std::unique_ptr<frontend::VariableInfo>>& Results() const { return results_; }

private:
    std::vector<std::unique_ptr<frontend::VariableInfo>> arguments_;
    std::vector<std::unique_ptr<frontend::VariableInfo>> results_;
};

} // namespace analysis
