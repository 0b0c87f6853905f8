#pragma once
// The names of the project's own algoblocks, gathered from its list of algoblocks; names compare ignoring case.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/NameHashTable.h"

#include <string>

namespace analysis {

class UserAlgoblockNamesExtractor : public frontend::NodeVisitorDefaultImpl {
public:
    // Forgets the names of an earlier project and gathers those of this one.
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;

    bool Contains(const std::string& name) const { return names_.contains(name); }

private:
    win::NameHashSet names_;
    bool inAlgoblock_ = false;
};

} // namespace analysis
