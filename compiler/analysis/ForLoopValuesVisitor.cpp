/*
 * Expands the bounds of FOR parameters into the sets of values their loop variables take.
 * VisitForParameterValue collects values, VisitForParameter files them under the variable's name
 * in the innermost scope, and LoopValuesOf searches the scopes from the inside out. A scope lasts
 * only while its FOR is visited, so lookups must happen during the walk.
 */
#include "compiler/analysis/ForLoopValuesVisitor.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/SyntaxTree.h"

namespace analysis {

using namespace frontend;

Node* ForLoopValuesVisitor::VisitForStatement(ForStatement* node) {
    scopes_.emplace_back();
    NodeVisitorDefaultImpl::VisitForStatement(node);
    scopes_.pop_back();
    return node;
}

Node* ForLoopValuesVisitor::VisitForParameter(ForParameter* node) {
    NodeVisitorDefaultImpl::VisitForParameter(node);
    const Node* variable = node->loopVariable.get();
    if (const auto* parameter = NodeCast<const ForParameterVariable>(variable))
        variable = parameter->name.get();
    // Values of a name given twice in one FOR are joined, and the set drops duplicates.
    if (const auto* name = NodeCast<const Identifier>(variable); name != nullptr && !scopes_.empty())
        scopes_.back()[name->name].insert(values_.begin(), values_.end());
    // Cleared even when nothing was filed, so that the next parameter does not inherit these
    // values.
    values_.clear();
    return node;
}

Node* ForLoopValuesVisitor::VisitForParameterValue(ForParameterValue* node) {
    const auto* from = NodeCast<const IntegerConstant>(node->From());
    const auto* to = NodeCast<const IntegerConstant>(node->To());
    if (from == nullptr || to == nullptr)
        throw Error(MessageId::SyntaxError, node->pos1, node->pos2);
    const int step = from->value <= to->value ? 1 : -1;
    // Both bounds are included: 5 to 3 gives 5, 4, 3, and equal bounds give one value. Testing
    // before the step keeps value from running past the largest int.
    for (int value = from->value;; value += step) {
        values_.push_back(value);
        if (value == to->value)
            break;
    }
    return node;
}

const std::set<int>* ForLoopValuesVisitor::LoopValuesOf(const Node* index) const {
    const auto* variable = NodeCast<const ForParameterVariable>(index);
    if (variable == nullptr)
        return nullptr;
    const auto* name = NodeCast<const Identifier>(variable->name.get());
    if (name == nullptr)
        throw Error(MessageId::SyntaxError, variable->pos1, variable->pos2);
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        if (const auto found = scope->find(name->name); found != scope->end())
            return &found->second;
    }
    return nullptr;
}

void ForLoopValuesVisitor::ClearLoopValues() {
    scopes_.clear();
    values_.clear();
}

} // namespace analysis
