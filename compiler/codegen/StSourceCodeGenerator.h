#pragma once
// Writes, for every program of a translation, the program and every unit it uses as the translator understood
// them after analysis and optimisation: "<program>.out.lg" in the project folder, Russian keywords, one construct
// per line, two spaces per nesting level and every operator expression in its own parentheses.

#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/frontend/ExpressionTextWriter.h"
#include "compiler/frontend/Program.h"

#include <set>
#include <string>

namespace codegen {

class StSourceCodeGenerator : public frontend::ExpressionTextWriter {
public:
    // An empty program name writes every program; projectFolder ends with a separator. callGraph: the calls of the
    // project as the pass before recorded them on the same tree, or null to record them here.
    StSourceCodeGenerator(std::string projectFolder, std::string programName,
                          const analysis::ProjectCallGraph* callGraph = nullptr);

    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitVariableDeclarationList(frontend::VariableDeclarationList* node) override;
    frontend::Node* VisitTimerStatement(frontend::TimerStatement* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitReturnStatement(frontend::ReturnStatement* node) override;
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitIfStatement(frontend::IfStatement* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameterValueList(frontend::ForParameterValueList* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;
    frontend::Node* VisitForParameterList(frontend::ForParameterList* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitConstantDeclarationList(frontend::ConstantDeclarationList* node) override;
    frontend::Node* VisitBreakStatement(frontend::BreakStatement* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;

private:
    // The name of a unit to be written, or null when the unit is not one of the program's.
    const std::string* UnitToWrite(const frontend::Node* name) const;
    void WriteFunction(frontend::Function& node, std::string_view keyword);
    void WriteProgramUnit(frontend::ProgramUnit& node, std::string_view keyword);
    void WriteFile(const std::string& programName) const;

    std::string projectFolder_;
    std::string programName_;
    const analysis::ProjectCallGraph* callGraph_;
    // The units the program being written reaches.
    const win::NameHashSet* dependencies_ = &NoUnits;
    static inline const win::NameHashSet NoUnits;
};

} // namespace codegen
