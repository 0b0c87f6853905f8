#pragma once
// Which declarations make up the state of each converted user algoblock: its outputs and the variables and arrays of
// its body, grouped by data type.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"

#include <map>
#include <vector>

namespace analysis {

class AlgoblockToFunctionConverter;

class AlgoblockStateInfoAnalyzer : public frontend::NodeVisitorDefaultImpl {
public:
    // Declarations (VariableInfo or ArrayInfo) by data-type code, in declaration order within a type.
    using StateVariables = std::map<int, std::vector<frontend::Node*>>;

    explicit AlgoblockStateInfoAnalyzer(const AlgoblockToFunctionConverter& converter);

    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;

    // The body's declarations of a visited user algoblock; null for any other unit.
    const StateVariables* GetStateVariables(const frontend::Node* unit) const;
    // Its outputs, in the same form.
    const StateVariables* GetReturnVariables(const frontend::Node* unit) const;

private:
    const AlgoblockToFunctionConverter& converter_;
    std::map<const frontend::Node*, StateVariables> bodies_;
    std::map<const frontend::Node*, StateVariables> returns_;
    const frontend::Node* algoblock_ = nullptr;
    StateVariables* current_ = nullptr;
};

} // namespace analysis
