#pragma once
// Folds operators over literal constants and puts the values of named constants in place of their names. Runs
// before the semantic analysis and again after the optimiser, each time as a fresh object.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/ProjectSettings.h"

#include <map>
#include <string>

namespace analysis {

class ConstantExpressionsCalculator : public frontend::NodeVisitorDefaultImpl {
public:
    // The project's constants are found in any letter case.
    explicit ConstantExpressionsCalculator(const frontend::ProjectSettings& settings);

    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitTimerStatement(frontend::TimerStatement* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitUnaryOperator(frontend::UnaryOperator* node) override;
    frontend::Node* LeaveBinaryOperator(frontend::BinaryOperator* node) override;

private:
    const frontend::ProjectSettings::Dictionary<frontend::ConstantInfo>& globalConstants_;
    // The unit's own constants are matched in their exact spelling here; the semantic analysis finds the others.
    std::map<std::string, const frontend::ConstantInfo*> blockConstants_;
};

} // namespace analysis
