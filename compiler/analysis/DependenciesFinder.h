#pragma once
// Which units and functions a program uses, directly or through other units. With a start name the result is
// that program, every unit it reaches and every name those units call (library functions included); with an
// empty start name it is every unit that calls something together with every name called anywhere. Names
// compare ignoring case; the result is owned by the caller.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <map>
#include <set>
#include <string>

namespace analysis {

class DependenciesFinder : public frontend::NodeVisitorDefaultImpl {
public:
    using NameSet = std::set<std::string, win::AnsiLessNoCase>;

    // Runs when the Project accepts the finder; `result` is replaced then.
    DependenciesFinder(NameSet& result, std::string startName);

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;

private:
    void RecordUnit(const std::string& sourceName, const frontend::Node* name);
    void RecordCall(const frontend::Node* callee);
    void Collect(const std::string& name);

    NameSet& result_;
    std::string startName_;
    std::map<std::string, NameSet, win::AnsiLessNoCase> calls_;
    std::string currentUnit_;
};

} // namespace analysis
