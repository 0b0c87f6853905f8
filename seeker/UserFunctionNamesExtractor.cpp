/*
 * Collects the names of the project's functions: inFunction_ is true only while a function's name
 * node is visited, so VisitIdentifier ignores identifiers met elsewhere.
 */
#include "seeker/UserFunctionNamesExtractor.h"

#include "compiler/frontend/SyntaxTree.h"

namespace seeker {

frontend::Node* UserFunctionNamesExtractor::VisitProject(frontend::Project* node) {
    names_.clear();
    inFunction_ = false;
    for (auto& unit : node->functions)
        frontend::AcceptChild(unit, *this);
    return node;
}

frontend::Node* UserFunctionNamesExtractor::VisitFunction(frontend::Function* node) {
    inFunction_ = true;
    frontend::AcceptChild(node->name, *this);
    inFunction_ = false;
    return node;
}

// An algoblock in the functions list adds its name the same way.
frontend::Node* UserFunctionNamesExtractor::VisitAlgoblock(frontend::Algoblock* node) {
    return VisitFunction(node);
}

frontend::Node* UserFunctionNamesExtractor::VisitIdentifier(frontend::Identifier* node) {
    if (inFunction_)
        names_.insert(node->name);
    return node;
}

} // namespace seeker
