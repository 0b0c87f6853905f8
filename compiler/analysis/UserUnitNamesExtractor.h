#pragma once
// The names of the project's own functions or algoblocks, gathered from its list of them; names compare ignoring
// case.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/NameHashTable.h"

#include <string>

namespace analysis {

class UserUnitNamesExtractor : public frontend::NodeVisitorDefaultImpl {
public:
    // The project's list the names are gathered from.
    enum class Units { Functions, Algoblocks };

    explicit UserUnitNamesExtractor(Units units) : units_(units) {}

    // Forgets the names of an earlier project and gathers those of this one.
    frontend::Node* VisitProject(frontend::Project* node) override;
    // Algoblocks come here too, through the default VisitAlgoblock.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;

    bool Contains(const std::string& name) const { return names_.contains(name); }

private:
    Units units_;
    win::NameHashSet names_;
    bool inUnit_ = false;
};

} // namespace analysis
