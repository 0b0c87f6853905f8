#pragma once
// Which units and functions a program uses, directly or through other units, as a pass over the project: with a
// start name the result is that program, every unit it reaches and every name those units call (library functions
// included); with an empty start name it is every unit that calls something together with every name called
// anywhere. Names compare ignoring case; the result is owned by the caller. A pass that asks for several programs
// builds one ProjectCallGraph instead.

#include "compiler/analysis/ProjectCallGraph.h"

#include <string>

namespace analysis {

class DependenciesFinder : public frontend::NodeVisitorDefaultImpl {
public:
    using NameSet = ProjectCallGraph::NameSet;

    // Runs when the Project accepts the finder; `result` is replaced then.
    DependenciesFinder(NameSet& result, std::string startName);

    frontend::Node* VisitProject(frontend::Project* node) override;

private:
    NameSet& result_;
    std::string startName_;
};

} // namespace analysis
