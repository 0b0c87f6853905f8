/*
 * Warns about algoblock calls whose written instance number is not constant or was already used
 * for the same called name. The loop visits gather the constant values of each loop variable in
 * loops_, and VisitFunctionInputList looks them up when a call is numbered by such a variable. It
 * needs the numbers as written: a first argument already replaced by a built-in call would be
 * reported as not constant.
 */
#include "compiler/analysis/AlgoblockWarningsGenerator.h"

#include "compiler/analysis/AlgoblockCall.h"
#include "compiler/analysis/TreeEdit.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/Warning.h"

#include <algorithm>

namespace analysis {

using namespace frontend;

AlgoblockWarningsGenerator::AlgoblockWarningsGenerator(const ProjectSettings&, const LibrarianCache& catalogue)
    : catalogue_(catalogue) {}

Node* AlgoblockWarningsGenerator::VisitProject(Project* node) {
    // The names come first, so that calls in units visited earlier than the algoblocks are
    // recognised.
    node->Accept(userAlgoblocks_);
    NodeVisitorDefaultImpl::VisitProject(node);
    currentCall_.clear();
    usedNumbers_.clear();
    loops_.clear();
    collected_.clear();
    return node;
}

// Procedures, functions and algoblocks keep the numbers of the program visited last.
Node* AlgoblockWarningsGenerator::VisitProgram(Program* node) {
    SetMessageSource(node->sourceName);
    usedNumbers_.clear();
    return NodeVisitorDefaultImpl::VisitProgram(node);
}

Node* AlgoblockWarningsGenerator::VisitProcedure(Procedure* node) {
    SetMessageSource(node->sourceName);
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* AlgoblockWarningsGenerator::VisitFunction(Function* node) {
    SetMessageSource(node->sourceName);
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* AlgoblockWarningsGenerator::VisitAlgoblock(Algoblock* node) {
    return VisitFunction(node);
}

Node* AlgoblockWarningsGenerator::VisitForStatement(ForStatement* node) {
    // The new scope is opened before the parameters, which write into it, and lasts through the
    // body, whose calls read it.
    loops_.emplace_back();
    AcceptChild(node->parameters, *this);
    AcceptChild(node->body, *this);
    loops_.pop_back();
    return node;
}

Node* AlgoblockWarningsGenerator::VisitForParameter(ForParameter* node) {
    AcceptChild(node->loopVariable, *this);
    AcceptChild(node->values, *this);
    if (const auto* name = NodeCast<const Identifier>(node->loopVariable.get()); name != nullptr && !loops_.empty()) {
        loops_.back()[name->name].insert(collected_.begin(), collected_.end());
    }
    // Cleared even when the values could not be filed under a name; otherwise they would be
    // credited to the next parameter.
    collected_.clear();
    return node;
}

Node* AlgoblockWarningsGenerator::VisitForParameterValue(ForParameterValue* node) {
    const auto* from = NodeCast<const IntegerConstant>(node->From());
    const auto* to = NodeCast<const IntegerConstant>(node->To());
    if (from != nullptr && to != nullptr) {
        // The bounds may come in either order: 5 to 3 collects 3, 4 and 5. The 64-bit counter lets
        // the loop end even if the upper bound is the largest 32-bit value. A range with a
        // non-constant bound adds nothing, so its numbers go unchecked.
        const int64_t low = std::min(from->value, to->value);
        const int64_t high = std::max(from->value, to->value);
        for (int64_t value = low; value <= high; ++value) {
            collected_.push_back(value);
        }
    }
    return node;
}

Node* AlgoblockWarningsGenerator::VisitFunctionCall(FunctionCall* node) {
    if (const auto* name = NodeCast<const Identifier>(node->name.get())) {
        currentCall_ = name->name;
    }
    return NodeVisitorDefaultImpl::VisitFunctionCall(node);
}

Node* AlgoblockWarningsGenerator::VisitFunctionInputList(FunctionInputList* node) {
    if (!node->elements.empty() && IsAlgoblockCall(currentCall_, catalogue_, userAlgoblocks_)) {
        const Node* first = node->elements.front().get();
        if (IsEmpty(first)) {
            // An automatic number cannot repeat.
        } else if (const auto* constant = NodeCast<const IntegerConstant>(first)) {
            Use(currentCall_, constant->value, *node);
        } else if (const auto* variable = NodeCast<const ForParameterVariable>(first);
                   variable != nullptr && NodeCast<const Identifier>(variable->name.get()) != nullptr) {
            const std::string& loopName = static_cast<const Identifier&>(*variable->name).name;
            // All open loops are searched without stopping at the first match, so a variable named
            // in two nested loops contributes the values of both. With values 1 to 3 the call uses
            // up 1, 2 and 3, and a later call with the constant 2 draws a warning.
            for (const LoopValues& loop : loops_) {
                if (const auto values = loop.find(loopName); values != loop.end()) {
                    for (const int64_t value : values->second) {
                        Use(currentCall_, value, *node);
                    }
                }
            }
        } else {
            ReportWarning(Warning(MessageId::AlgoblockNumberNotConstant, node->pos1, node->pos2));
        }
    }
    // The arguments are visited after the check because a nested call replaces currentCall_.
    return NodeVisitorDefaultImpl::VisitFunctionInputList(node);
}

void AlgoblockWarningsGenerator::Use(const std::string& algoblock, int64_t number, const Node& at) {
    // The insertion fails exactly when the number is already present, so the first use is silent
    // and each later one is reported at its own place.
    if (!usedNumbers_[algoblock].insert(number).second) {
        ReportWarning(Warning(MessageId::AlgoblockNumberReused, at.pos1, at.pos2, static_cast<int>(number)));
    }
}

} // namespace analysis
