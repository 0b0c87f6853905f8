#pragma once
// Writes, for every program of a translation, the program and every unit it uses as the translator understood
// them after analysis and optimisation: "<program>.out.lg" in the project folder, Russian keywords, one construct
// per line, two spaces per nesting level and every operator expression in its own parentheses.

#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/Program.h"

#include <set>
#include <string>

namespace codegen {

class StSourceCodeGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    // An empty program name writes every program; projectFolder ends with a separator.
    StSourceCodeGenerator(std::string projectFolder, std::string programName);

    // Adds text to the output; the first character after each line break gets the indentation of the level.
    void Append(std::string_view text);
    // The source held so far; after one operand node has accepted a fresh generator, that operand's text.
    const std::string& Text() const { return output_; }

    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitVariableDeclarationList(frontend::VariableDeclarationList* node) override;
    frontend::Node* VisitUnaryOperator(frontend::UnaryOperator* node) override;
    frontend::Node* VisitTimerStatement(frontend::TimerStatement* node) override;
    frontend::Node* VisitStringConstant(frontend::StringConstant* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitReturnStatement(frontend::ReturnStatement* node) override;
    frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
    frontend::Node* VisitIfStatement(frontend::IfStatement* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;
    frontend::Node* VisitFunctionReturnList(frontend::FunctionReturnList* node) override;
    frontend::Node* VisitFunctionInputList(frontend::FunctionInputList* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameterValueList(frontend::ForParameterValueList* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;
    frontend::Node* VisitForParameterList(frontend::ForParameterList* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitConstantDeclarationList(frontend::ConstantDeclarationList* node) override;
    frontend::Node* VisitBreakStatement(frontend::BreakStatement* node) override;
    void EnterBinaryOperator(frontend::BinaryOperator* node) override;
    frontend::Node* LeaveBinaryOperator(frontend::BinaryOperator* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;

private:
    void Write(frontend::Node* node);
    void WriteSeparated(frontend::NodeList& list);
    void Indent();
    void Outdent();
    // The name of a unit to be written, or null when the unit is not one of the program's.
    const std::string* UnitToWrite(const frontend::Node* name) const;
    void WriteFunction(frontend::Function& node, std::string_view keyword);
    void WriteProgramUnit(frontend::ProgramUnit& node, std::string_view keyword);
    void WriteFile(const std::string& programName) const;

    std::string projectFolder_;
    std::string programName_;
    std::string output_;
    int indentLevel_ = 0;
    analysis::ProjectCallGraph::NameSet dependencies_;
};

} // namespace codegen
