#pragma once
// The calls of every unit of a project, recorded in one walk of the tree, and the units and functions a program
// uses, found from them without walking the tree again. Names compare ignoring case.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/NameHashTable.h"

#include <map>
#include <set>
#include <string>

namespace analysis {

class ProjectCallGraph : private frontend::NodeVisitorDefaultImpl {
public:
    using NameSet = std::set<std::string, win::AnsiLessNoCase>;

    // Walks the project; throws frontend::Error when a unit or a callee is named by anything but an identifier.
    explicit ProjectCallGraph(frontend::Project& project);
    // A graph of no unit, filled unit by unit with Record.
    ProjectCallGraph() = default;

    // Adds the calls of one more unit, as the walk of a project does for each of its units (recording a unit again
    // adds nothing); throws as the walk does.
    void Record(frontend::Node& unit);

    // The program, every unit it reaches and every name those units call (library functions included). Only the
    // program named exactly so is followed into its body: the other programs are never reached through it. Found
    // once per program (the map, code and source generators each ask); valid until the next Record.
    const NameSet& Reached(const std::string& program) const;
    // The same names, hashed, for the generators that ask of every unit whether the program reaches it.
    const win::NameHashSet& ReachedIndex(const std::string& program) const;
    // Every unit that calls something together with every name called anywhere.
    NameSet Everything() const;
    // Whether the body of unit caller calls callee, directly or through the units it calls.
    bool Calls(const std::string& caller, const std::string& callee) const;

private:
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;

    void RecordUnit(const std::string& sourceName, const frontend::Node* name);
    void RecordCall(const frontend::Node* callee);
    struct Reach {
        win::NameHashSet index;
        // Sorted from the index when first asked for: the code and source generators need only the index.
        NameSet names;
    };

    Reach& FindReach(const std::string& program) const;
    void Collect(const std::string& name, win::NameHashSet& result) const;

    // Each unit's callees in order, so that a walk meets the names, and keeps their first spellings, in the same
    // order on every run.
    win::NameHashMap<NameSet> calls_;
    // The programs' own calls, kept apart: each is followed only from that program.
    std::map<std::string, NameSet> programCalls_;
    // What each program asked about reaches, found once; keyed as programCalls_.
    mutable std::map<std::string, Reach> reached_;
    // What each unit asked about reaches, found once.
    mutable win::NameHashMap<win::NameHashSet> reachedFrom_;
    std::string currentUnit_;
    // The calls of the unit being walked, found at its first call.
    NameSet* currentCalls_ = nullptr;
    bool inProgram_ = false;
};

} // namespace analysis
