/*
 * Gathers the names of one kind of unit from the project list chosen at construction. The flag
 * inUnit_ is up only while a unit's name node is visited, so identifiers met anywhere else add
 * nothing.
 */
#include "compiler/analysis/UserUnitNamesExtractor.h"

#include "compiler/frontend/Function.h"
#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/Project.h"

namespace analysis {

using namespace frontend;

Node* UserUnitNamesExtractor::VisitProject(Project* node) {
    names_.clear();
    for (auto& unit : units_ == Units::Functions ? node->functions : node->algoblocks) {
        AcceptChild(unit, *this);
    }
    return node;
}

Node* UserUnitNamesExtractor::VisitFunction(Function* node) {
    inUnit_ = true;
    AcceptChild(node->name, *this);
    inUnit_ = false;
    return node;
}

Node* UserUnitNamesExtractor::VisitIdentifier(Identifier* node) {
    if (inUnit_) {
        names_.insert(node->name);
    }
    return node;
}

} // namespace analysis
