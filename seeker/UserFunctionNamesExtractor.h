#pragma once
// The names of the project's own functions, gathered from its list of functions; names compare ignoring case.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <set>
#include <string>

namespace seeker {

class UserFunctionNamesExtractor : public frontend::NodeVisitorDefaultImpl {
public:
    // Forgets the names of an earlier project and gathers those of this one.
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;

    bool Contains(const std::string& name) const { return names_.contains(name); }

private:
    std::set<std::string, win::AnsiLessNoCase> names_;
    bool inFunction_ = false;
};

} // namespace seeker
