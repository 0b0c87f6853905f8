/*
 * Collects the names of a project's algoblocks by visiting only their name nodes. VisitAlgoblock
 * raises inAlgoblock_ around that visit, and VisitIdentifier ignores identifiers met while it is
 * down.
 */
#include "compiler/analysis/UserAlgoblockNamesExtractor.h"

#include "compiler/frontend/Function.h"
#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/Project.h"

namespace analysis {

using namespace frontend;

Node* UserAlgoblockNamesExtractor::VisitProject(Project* node) {
    // Emptied first, so that names from an earlier project do not remain.
    names_.clear();
    for (auto& algoblock : node->algoblocks) {
        AcceptChild(algoblock, *this);
    }
    return node;
}

Node* UserAlgoblockNamesExtractor::VisitAlgoblock(Algoblock* node) {
    inAlgoblock_ = true;
    AcceptChild(node->name, *this);
    inAlgoblock_ = false;
    return node;
}

Node* UserAlgoblockNamesExtractor::VisitIdentifier(Identifier* node) {
    if (inAlgoblock_) {
        names_.insert(node->name);
    }
    return node;
}

} // namespace analysis
