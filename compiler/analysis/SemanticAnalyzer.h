#pragma once
// The semantic analysis pass: checks declarations and names, resolves every name used as an operand, checks array
// indexes, sequence statements and system variables, and types every expression and call, so that the later passes
// find resolved operands and data types. Each problem is reported and the analysis goes on with the next statement
// or declaration, so that one translation reports as many errors as it can.

#include "compiler/analysis/FunctionOverloadingTool.h"
#include "compiler/analysis/UnitSignature.h"
#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/ProjectSettings.h"
#include "platform/win/NameHashTable.h"

#include <string>
#include <vector>

namespace frontend {
class AbstractOperand;
}

namespace analysis {

class AttributeTypeSource;
class LibrarianCache;

class SemanticAnalyzer : public frontend::NodeVisitorDefaultImpl {
public:
    // Without an attribute source every attribute of a system variable is unknown.
    SemanticAnalyzer(const frontend::ProjectSettings& settings, const LibrarianCache& catalogue,
                     const AttributeTypeSource* attributes);

    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitVariableDeclarationList(frontend::VariableDeclarationList* node) override;
    frontend::Node* VisitUnaryOperator(frontend::UnaryOperator* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitIfStatement(frontend::IfStatement* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameterValueList(frontend::ForParameterValueList* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;
    frontend::Node* VisitForParameterList(frontend::ForParameterList* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitConstantDeclarationList(frontend::ConstantDeclarationList* node) override;
    frontend::Node* VisitBreakStatement(frontend::BreakStatement* node) override;
    frontend::Node* LeaveBinaryOperator(frontend::BinaryOperator* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;

    // True when the name is free in every category: the unit's declarations, the project's dictionaries and units,
    // the enclosing sequence statements and the library functions.
    bool IsNameUnique(const std::string& name) const;
    // The values of the innermost sequence variable of that name; null when none is in scope.
    const frontend::ForParameterValueList* FindForVariable(const win::HashedName& name) const;
    // The signature of a user function or algoblock as registered, else of a library function built into scratch;
    // null when the name is neither. A call only reads it, so the user unit's is not copied for every call.
    const UnitSignature* FindFunctionSignature(const std::string& name, UnitSignature& scratch) const;

    // The project's functions and algoblocks, by name in any letter case; filled while the project is analysed.
    const win::NameHashMap<UnitSignature>& UserUnits() const { return userUnits_; }
    const LibrarianCache& Catalogue() const { return catalogue_; }

private:
    template <class Info> using Table = win::NameHashMap<Info*>;
    using ForScope = win::NameHashMap<const frontend::ForParameterValueList*>;

    bool CheckProjectDictionaries();
    void RegisterUnits(frontend::Project& project);
    void RegisterUnit(frontend::Node& unit, frontend::MessageId duplicateId);
    bool FindCatalogueSignature(const std::string& name, UnitSignature& signature) const;
    void VisitElementsReporting(std::vector<std::unique_ptr<frontend::Node>>& elements);
    void AnalyseArguments(frontend::FunctionCall& call, const std::string& name, const UnitSignature& signature);
    void AssignResults(frontend::AssignmentStatement& statement, frontend::FunctionReturnList& targets,
                       const frontend::AbstractOperand& value);

    const frontend::ProjectSettings& settings_;
    const LibrarianCache& catalogue_;
    const AttributeTypeSource* attributes_;
    // Innermost last.
    std::vector<ForScope> forScopes_;
    win::NameHashSet programs_;
    win::NameHashSet procedures_;
    win::NameHashMap<UnitSignature> userUnits_;
    FunctionOverloadingTool overloading_{*this};
    Table<frontend::ConstantInfo> blockConstants_;
    Table<frontend::VariableInfo> blockVariables_;
    Table<frontend::ArrayInfo> blockArrays_;
    int64_t forValueCount_ = 0;
};

} // namespace analysis
