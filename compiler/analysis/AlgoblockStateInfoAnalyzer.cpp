/*
 * Collects the declarations that hold the state of converted algoblocks, sorted into one map for
 * outputs and one for body variables. It has to run after the converter, because it looks for
 * functions whose name is among the converter's user algoblock names. VisitFunction points
 * current_ at the map to fill, and the declaration visits add to it or, when it is null, do
 * nothing. The maps hold plain pointers into the tree, so they are valid only as long as its
 * nodes.
 */
#include "compiler/analysis/AlgoblockStateInfoAnalyzer.h"

#include "compiler/analysis/AlgoblockToFunctionConverter.h"
#include "compiler/frontend/SyntaxTree.h"

namespace analysis {

using namespace frontend;

namespace {

const AlgoblockStateInfoAnalyzer::StateVariables*
Find(const std::map<const Node*, AlgoblockStateInfoAnalyzer::StateVariables>& maps, const Node* unit) {
    const auto found = maps.find(unit);
    return found == maps.end() ? nullptr : &found->second;
}

} // namespace

AlgoblockStateInfoAnalyzer::AlgoblockStateInfoAnalyzer(const AlgoblockToFunctionConverter& converter)
    : converter_(converter) {}

Node* AlgoblockStateInfoAnalyzer::VisitFunction(Function* node) {
    const auto* name = NodeCast<const Identifier>(node->name.get());
    if (name == nullptr || !converter_.UserAlgoblockNames().Contains(name->name)) {
        return node;
    }
    algoblock_ = node;
    // The entry arises here even without outputs, so GetReturnVariables then gives an empty map,
    // not null. The inputs are not visited, which keeps the hidden instance number out of the
    // state.
    current_ = &returns_[node];
    AcceptChild(node->outputs, *this);
    current_ = nullptr;
    AcceptChild(node->body, *this);
    algoblock_ = nullptr;
    return node;
}

Node* AlgoblockStateInfoAnalyzer::VisitStatementBlock(StatementBlock* node) {
    if (algoblock_ != nullptr && node->variables != nullptr) {
        current_ = &bodies_[algoblock_];
        node->variables->Accept(*this);
        current_ = nullptr;
    }
    return node;
}

Node* AlgoblockStateInfoAnalyzer::VisitVariableInfo(VariableInfo* node) {
    if (current_ != nullptr) {
        (*current_)[node->dataType].push_back(node);
    }
    return node;
}

Node* AlgoblockStateInfoAnalyzer::VisitArrayInfo(ArrayInfo* node) {
    if (current_ != nullptr) {
        (*current_)[node->dataType].push_back(node);
    }
    return node;
}

const AlgoblockStateInfoAnalyzer::StateVariables*
AlgoblockStateInfoAnalyzer::GetStateVariables(const Node* unit) const {
    return Find(bodies_, unit);
}

const AlgoblockStateInfoAnalyzer::StateVariables*
AlgoblockStateInfoAnalyzer::GetReturnVariables(const Node* unit) const {
    return Find(returns_, unit);
}

} // namespace analysis
