/*
 * Gathers the numbers of the PV, PTS and PL variables met in a walk over the project, then hands
 * out unused ones. A plain variable adds its own number, an indexed one adds each value that the
 * enclosing loops are known to give its index. Both meet in used_, so VisitProject has to run
 * before AllocateNumber for the project's numbers to be avoided.
 */
#include "compiler/analysis/InternalTamoVariablesRegistery.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"

namespace analysis {

using namespace frontend;

namespace {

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
    // With 0 present the set is not empty, so rbegin is valid and the search for a gap starts at
    // 1.
    numbers.insert(0);
    // One past the highest number is the answer unless the loop finds a gap earlier: {0, 1, 2}
    // gives 3 from here, {0, 1, 4} gives 2 from the gap after 1.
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
        // An error ends the walk but not the pass; the numbers registered up to then are kept, and
        // the loop values are still cleared below.
        ReportError(error);
    }
    ClearLoopValues();
    return node;
}

Node* InternalTamoVariablesRegistery::VisitTamoVariable(TamoVariable* node) {
    Register(node->kind, static_cast<uint16_t>(node->number));
    return node;
}

Node* InternalTamoVariablesRegistery::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    NodeVisitorDefaultImpl::VisitTamoIndexedVariable(node);
    // An index without known values registers nothing.
    if (const std::set<int>* values = LoopValuesOf(node->index.get())) {
        for (const int value : *values) {
            Register(node->kind, static_cast<uint16_t>(value));
        }
    }
    return node;
}

} // namespace analysis
