#pragma once
// Which units and functions a program uses, directly or through other units, as a pass over the project: with a
// start name the result is that program, every unit it reaches and every name those units call (library functions
// included); with an empty start name it is every unit that calls something together with every name called
// anywhere. Names compare ignoring case; the result is owned by the caller. A pass that asks for several programs
// builds one ProjectCallGraph instead.
//
// The finder keeps the calls it has recorded: accepted again by a project that has grown since (a translation of one
// program parses file after file and asks after each), it walks only the units added, so the search costs one walk
// of the project in all, not one per file.

#include "compiler/analysis/ProjectCallGraph.h"

#include <array>
#include <cstddef>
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
    // Every unit recorded so far, for a search from the start name; without one, only what each visit adds is kept.
    ProjectCallGraph graph_;
    // How many of the project's programs, procedures, functions and algoblocks have been recorded.
    std::array<std::size_t, 4> recorded_{};
    // Whether result_ holds what a visit found.
    bool found_ = false;
};

} // namespace analysis
