/*
 * Gives signatures value semantics although their nodes are held by unique_ptr: a copy clones each
 * argument and result, so two signatures share no node.
 */
#include "compiler/analysis/UnitSignature.h"

#include "compiler/frontend/NodeVirtualConstructor.h"

namespace analysis {

using namespace frontend;

namespace {

// Dereferences each entry without a test, which holds because AddArgument and AddResult refuse
// null. The cast relies on the copier returning a node of the same class.
std::vector<std::unique_ptr<VariableInfo>> Clones(const std::vector<std::unique_ptr<VariableInfo>>& nodes) {
    std::vector<std::unique_ptr<VariableInfo>> copies;
    for (const auto& node : nodes) {
        NodeVirtualConstructor copier;
        copies.emplace_back(static_cast<VariableInfo*>(node->Accept(copier)));
    }
    return copies;
}

} // namespace

UnitSignature::UnitSignature(const UnitSignature& other)
    : isNumbering(other.isNumbering), isArgsCountIndefinite(other.isArgsCountIndefinite), isUserUnit(other.isUserUnit),
      arguments_(Clones(other.arguments_)), results_(Clones(other.results_)) {}

UnitSignature& UnitSignature::operator=(const UnitSignature& other) {
    if (this != &other) {
        // Cloning into a local first means that an exception while copying leaves this signature
        // unchanged; the move then takes over flags and nodes together.
        UnitSignature copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool UnitSignature::AddArgument(std::unique_ptr<VariableInfo> argument) {
    if (!argument) {
        return false;
    }
    arguments_.push_back(std::move(argument));
    return true;
}

bool UnitSignature::AddResult(std::unique_ptr<VariableInfo> result) {
    if (!result) {
        return false;
    }
    results_.push_back(std::move(result));
    return true;
}

} // namespace analysis
