#pragma once
// Builds the nodes of a translation for the parsers and the copier, and keeps every node that has no parent
// yet, so that nothing leaks when a parse is abandoned half-way. Nodes are handed out as plain pointers that
// stay valid while the factory or the node's parent holds them. A child handed back to the factory must be
// one of its unattached nodes (or null): the factory moves it into its new parent.

#include "compiler/frontend/NodeRegistry.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/UnattachedNodes.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace frontend {

class Algoblock;
class ArrayElement;
class ArrayInfo;
class AssignmentStatement;
class BinaryOperator;
class BreakStatement;
class ConstantDeclarationList;
class ConstantInfo;
class Empty;
class ForParameter;
class ForParameterList;
class ForParameterValue;
class ForParameterValueList;
class ForParameterVariable;
class ForStatement;
class Function;
class FunctionCall;
class FunctionInputList;
class FunctionReturnList;
class Identifier;
class IfStatement;
class IntegerConstant;
class Procedure;
class ProcedureCall;
class Program;
class RealConstant;
class ReturnStatement;
class StatementBlock;
class StatementList;
class StringConstant;
class TamoIndexedVariable;
class TamoVariable;
class TamoVariableAttribute;
class TimerStatement;
class UnaryOperator;
class Variable;
class VariableDeclarationList;
class VariableInfo;

class NodeFactory : public NodeRegistry {
public:
    // A child that is not an unattached node of this factory: it belongs to someone else already.
    class ForeignNode : public std::logic_error {
    public:
        ForeignNode() : std::logic_error("the node is not an unattached node of this factory") {}
    };

    NodeFactory();
    ~NodeFactory() override;
    NodeFactory(const NodeFactory&) = delete;
    NodeFactory& operator=(const NodeFactory&) = delete;

    Project& GetProject() { return *project_; }

    // Units get the source name first.
    Program* CreateProgram(std::string sourceName, Node* name, Node* body);
    Procedure* CreateProcedure(std::string sourceName, Node* name, Node* body);
    Function* CreateFunction(std::string sourceName, Node* name, Node* inputs, Node* outputs, Node* body);
    Algoblock* CreateAlgoblock(std::string sourceName, Node* name, Node* inputs, Node* outputs, Node* body);
    Project* CreateProject();

    // Registers only the block: its three lists belong to it.
    StatementBlock* CreateStatementBlock();
    StatementList* CreateStatementList();
    VariableDeclarationList* CreateVariableDeclarationList();
    ConstantDeclarationList* CreateConstantDeclarationList();
    FunctionInputList* CreateFunctionInputList();
    FunctionReturnList* CreateFunctionReturnList();
    ForParameterList* CreateForParameterList();
    ForParameterValueList* CreateForParameterValueList();

    VariableInfo* CreateVariableInfo(int dataType, Node* name, Node* initialValue);
    ArrayInfo* CreateArrayInfo(int dataType, Node* name, Node* size);
    ConstantInfo* CreateConstantInfo(int dataType, Node* name, Node* value);

    AssignmentStatement* CreateAssignmentStatement(Node* target, Node* value);
    IfStatement* CreateIfStatement(Node* condition, Node* thenBranch, Node* elseBranch);
    ForStatement* CreateForStatement(Node* parameters, Node* body);
    ForParameter* CreateForParameter(Node* loopVariable, Node* values);
    // One node in both ends makes a single-value entry that holds it once.
    ForParameterValue* CreateForParameterValue(Node* from, Node* to);
    TimerStatement* CreateTimerStatement(int switchCode, Node* timer);
    ProcedureCall* CreateProcedureCall(Node* callee);
    ReturnStatement* CreateReturnStatement();
    BreakStatement* CreateBreakStatement();

    BinaryOperator* CreateBinaryOperator(int operatorCode, Node* left, Node* right);
    UnaryOperator* CreateUnaryOperator(int operatorCode, Node* operand);
    FunctionCall* CreateFunctionCall(Node* name, Node* arguments);
    Variable* CreateVariable(int dataType, Node* name);
    ArrayElement* CreateArrayElement(Node* arrayName, Node* index);
    TamoVariable* CreateTamoVariable(int kind, int number);
    TamoIndexedVariable* CreateTamoIndexedVariable(int kind, Node* index);
    TamoVariableAttribute* CreateTamoVariableAttribute(Node* variable, int attributeNumber);
    ForParameterVariable* CreateForParameterVariable(Node* name);

    IntegerConstant* CreateIntegerConstant(int32_t value, int dataType);
    RealConstant* CreateRealConstant(double value, int dataType);
    StringConstant* CreateStringConstant(std::string value);
    Identifier* CreateIdentifier(std::string name);
    Empty* CreateEmpty();

    // Each checks the parent's class: a parent of another class leaves everything as it was and gives false.
    bool AppendToInputList(Node* list, Node* node);
    bool AppendToReturnList(Node* list, Node* node);
    bool AppendToStatementList(Node* list, Node* node);
    bool AppendToConstantList(Node* list, Node* node);
    bool AppendToVariableList(Node* list, Node* node);
    bool AppendToForParameterList(Node* list, Node* node);
    bool AppendToForValueList(Node* list, Node* node);
    bool AddConstantsToBlock(Node* block, Node* constants);
    bool AddVariablesToBlock(Node* block, Node* variables);
    bool SetBlockStatements(Node* block, Node* statements);
    bool AddProgram(Node* project, Node* unit);
    bool AddProcedure(Node* project, Node* unit);
    bool AddFunction(Node* project, Node* unit);
    bool AddAlgoblock(Node* project, Node* unit);

    // Takes a node over until it is attached; a null node is ignored.
    Node* Register(std::unique_ptr<Node> node) override;
    // Gives an unattached node up to the caller; null when the factory does not hold it.
    std::unique_ptr<Node> Release(Node* node);
    // Deletes an unattached node; a node the factory does not hold is left alone.
    void DeleteNode(Node* node);
    // Clears the project and deletes every node still unattached.
    void Clear();

    bool IsUnattached(const Node* node) const { return unattached_.Contains(node); }
    size_t UnattachedCount() const { return unattached_.Size(); }

private:
    template <class T, class... Args> T* Make(Args&&... args);
    // Throws ForeignNode, before anything changes, when a child is neither null nor held unattached.
    void RequireUnattached(std::initializer_list<const Node*> children) const;
    // The child as an owned pointer, out of the unattached set; null stays null.
    std::unique_ptr<Node> Take(Node* child);
    template <class List> bool AppendTo(Node* list, Node* node);
    template <class Parent, class Attach> bool AttachTo(Node* parent, Node* child, Attach attach);

    std::unique_ptr<Project> project_;
    UnattachedNodes unattached_;
};

} // namespace frontend
