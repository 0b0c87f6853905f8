/*
 * Gathers the internal variable numbers a project uses and hands out free ones. During the walk
 * the values of a loop parameter collect in values_, are filed under the loop variable in the last
 * entry of forScopes_, and turn an indexed variable into the numbers it can reach. AllocateNumber
 * knows only what was registered before, so the project has to be visited first.
 */
#include "compiler/codegen/InternalTamoVariablesRegistery.h"

#include "compiler/codegen/NodeNames.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"

namespace codegen {

using namespace frontend;

namespace {

constexpr int SyntaxError = 35;

bool IsInternalKind(int kind) {
    return kind == SystemVariableKind::PV || kind == SystemVariableKind::PTS || kind == SystemVariableKind::PL;
}

} // namespace

bool InternalTamoVariablesRegistery::Register(int kind, uint16_t number) {
    if (!IsInternalKind(kind)) {
        return false;
    }
    std::set<uint16_t>& numbers = used_[kind];
    numbers.insert(0);
    numbers.insert(number);
    return true;
}

uint16_t InternalTamoVariablesRegistery::AllocateNumber(int kind) {
    std::set<uint16_t>& numbers = used_[kind];
    numbers.insert(0);
    // The number after the highest one stands when the loop finds no gap. {0, 1, 2, 5} starts with
    // 6, then the gap after 2 gives 3; {0, 1, 2} has no gap and gives 3 as well. HighestNumber is
    // not applied here.
    uint16_t free = static_cast<uint16_t>(*numbers.rbegin() + 1);
    for (auto it = numbers.begin(); std::next(it) != numbers.end(); ++it) {
        if (*std::next(it) != static_cast<uint16_t>(*it + 1)) {
            free = static_cast<uint16_t>(*it + 1);
            break;
        }
    }
    numbers.insert(free);
    return free;
}

Node* InternalTamoVariablesRegistery::VisitProject(Project* node) {
    try {
        NodeVisitorDefaultImpl::VisitProject(node);
    } catch (const Error& error) {
        ReportError(error);
    }
    // An error skips the pop_back of the loops it passes through, so leftover scopes and values
    // are dropped here. The numbers found so far stay in used_.
    forScopes_.clear();
    values_.clear();
    return node;
}

Node* InternalTamoVariablesRegistery::VisitTamoVariable(TamoVariable* node) {
    Register(node->kind, static_cast<uint16_t>(node->number));
    return node;
}

Node* InternalTamoVariablesRegistery::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    NodeVisitorDefaultImpl::VisitTamoIndexedVariable(node);
    const auto* variable = dynamic_cast<const ForParameterVariable*>(node->index.get());
    if (variable == nullptr) {
        return node;
    }
    const auto* name = dynamic_cast<const Identifier*>(variable->name.get());
    if (name == nullptr) {
        throw Error(SyntaxError, variable->pos1, variable->pos2);
    }
    // The search runs from the innermost loop outwards, so an inner loop variable hides an outer
    // one of the same name.
    for (auto scope = forScopes_.rbegin(); scope != forScopes_.rend(); ++scope) {
        const auto found = scope->find(name->name);
        if (found != scope->end()) {
            for (const int value : found->second) {
                Register(node->kind, static_cast<uint16_t>(value));
            }
            break;
        }
    }
    return node;
}

Node* InternalTamoVariablesRegistery::VisitForStatement(ForStatement* node) {
    // The scope has to exist before the children are visited, because VisitForParameter files its
    // values in the last one.
    forScopes_.emplace_back();
    NodeVisitorDefaultImpl::VisitForStatement(node);
    forScopes_.pop_back();
    return node;
}

Node* InternalTamoVariablesRegistery::VisitForParameter(ForParameter* node) {
    NodeVisitorDefaultImpl::VisitForParameter(node);
    if (const std::string* name = LoopVariableName(node->loopVariable.get()); name != nullptr && !forScopes_.empty()) {
        forScopes_.back()[*name].insert(values_.begin(), values_.end());
    }
    // Cleared even when the parameter had no usable name, or its values would be filed under the
    // next parameter.
    values_.clear();
    return node;
}

Node* InternalTamoVariablesRegistery::VisitForParameterValue(ForParameterValue* node) {
    const auto* from = dynamic_cast<const IntegerConstant*>(node->From());
    const auto* to = dynamic_cast<const IntegerConstant*>(node->To());
    if (from == nullptr || to == nullptr) {
        throw Error(SyntaxError, node->pos1, node->pos2);
    }
    const int step = from->value <= to->value ? 1 : -1;
    // Both ends are included and a range may run downwards: 5 to 3 gives 5, 4, 3. Testing after
    // the push lets equal ends give one value.
    for (int value = from->value;; value += step) {
        values_.push_back(value);
        if (value == to->value) {
            break;
        }
    }
    return node;
}

} // namespace codegen
