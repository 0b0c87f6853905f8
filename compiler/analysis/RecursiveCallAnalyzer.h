#pragma once
// Rejects a procedure or function that calls itself, directly or through other units: the call graph is searched from
// every program and the first cycle met is reported as RecursiveCall with its chain ("A->B->A"). Unit names compare
// ignoring case, as the language does, so a recursive call written in another case is caught too.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/NameHashTable.h"

#include <map>
#include <string>
#include <vector>

namespace analysis {

class RecursiveCallAnalyzer : public frontend::NodeVisitorDefaultImpl {
public:
    // Where a unit calls a name: the caller's source file and the position of the callee's name at the call.
    struct CallSite {
        std::string sourceName;
        int pos1 = 0;
        int pos2 = 0;
    };

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;

private:
    void RecordUnit(const std::string& sourceName, std::unique_ptr<frontend::Node>& name);
    void RecordCall(const frontend::Node* callee);
    void Search(const std::string& name);

    using CallSites = std::map<std::string, CallSite, win::AnsiLessNoCase>;

    // Each unit's callees in order: the search takes them so, and the first cycle it meets is the one reported.
    win::NameHashMap<CallSites> calls_;
    std::string currentSource_;
    // The callees of the unit being walked.
    CallSites* currentCalls_ = nullptr;
    // The units on the current call path, in order, and their places in it.
    std::vector<std::string> path_;
    win::NameHashMap<std::size_t> onPath_;
    // Units whose every reachable unit has been searched without a cycle: searching them again finds nothing.
    win::NameHashSet finished_;
};

} // namespace analysis
