#pragma once
// Makes sure that every system variable the checked programs reach exists in the target's system database. Only
// the units that a checked program calls, directly or through other units, are checked, algoblocks included; each
// missing variable is reported where it is used and the walk goes on.

#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/analysis/ForLoopValuesVisitor.h"
#include "compiler/analysis/SysDatabase.h"

#include <string>

namespace analysis {

class UsedTamoVariablesChecker : public ForLoopValuesVisitor {
public:
    // With an empty filter every program is checked, otherwise only the program of exactly that name.
    UsedTamoVariablesChecker(SysDatabase& database, std::string programName);

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;

private:
    // Makes the unit's file the current one and answers its name; throws a SyntaxError at the unit when the name is no
    // Identifier.
    const std::string& EnterUnit(const frontend::Node& unit, const std::string& sourceName,
                                 std::unique_ptr<frontend::Node>& name);
    void Check(int kind, int number, const frontend::Node& at);

    SysDatabase& database_;
    std::string programName_;
    ProjectCallGraph::NameSet checkedPrograms_;
    ProjectCallGraph::NameSet reachableUnits_;
};

} // namespace analysis
