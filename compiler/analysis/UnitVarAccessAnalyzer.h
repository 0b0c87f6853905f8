#pragma once
// Which variables each unit of a project accesses, for the debugger: its own locals and arrays (parameters and
// results of a function included), the project's variables and arrays, and every system variable. An access is
// kept as the source text of the operand (a name, an array element with its index, a system variable with its
// prefix, number and attribute); texts that differ only in letter case are one access, and the translator's own
// names, which carry a '#', are left out.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/NameHashTable.h"

#include <set>
#include <string>

namespace frontend {
class ProjectSettings;
}

namespace analysis {

class UnitVarAccessAnalyzer : public frontend::NodeVisitorDefaultImpl {
public:
    using AccessSet = std::set<std::string, win::AnsiLessNoCase>;
    // Every unit that was walked has its entry, empty when it accesses nothing. A unit's accesses are listed in
    // order; the units are only looked up.
    using AccessMap = win::NameHashMap<AccessSet>;

    // The result is the caller's; the project's dictionaries tell the project's variables and arrays.
    UnitVarAccessAnalyzer(AccessMap& result, const frontend::ProjectSettings& settings);

    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitVariable(frontend::Variable* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;

private:
    // Walks the unit by default with its entry as the current one; a unit whose name is no Identifier is skipped.
    template <class Walk> frontend::Node* VisitUnit(frontend::Node* unit, const frontend::Node* name, Walk walk);
    void Record(frontend::Node& operand);

    AccessMap& result_;
    const frontend::ProjectSettings& settings_;
    AccessSet* currentUnit_ = nullptr;
    win::NameHashSet localVariables_;
    win::NameHashSet localArrays_;
};

} // namespace analysis
