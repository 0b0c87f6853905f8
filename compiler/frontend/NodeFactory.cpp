/*
 * Builds the nodes of a parse and owns each one until it becomes the child of another. A new node
 * is registered in unattached_; creating or filling a parent takes the children out of there and
 * hands them over, so the tree grows from the leaves up and a node has one owner at a time. Calls
 * with children first check them all and only then take them, so that a foreign node raises
 * ForeignNode before anything has moved. The calls that fill a parent return false, with the child
 * untouched, when the parent is not of the expected class.
 */
#include "compiler/frontend/NodeFactory.h"

#include "compiler/frontend/SyntaxTree.h"

namespace frontend {

// The factory's own project is made directly rather than through Make, so it is never among the
// unattached nodes and cannot be taken as a child.
NodeFactory::NodeFactory() : project_(std::make_unique<Project>()) {}

NodeFactory::~NodeFactory() {
    Clear();
}

// Makes a node, registers it and returns it with its own type, which Register would lose. The
// plain pointer is read before the move, which leaves node null.
template <class T, class... Args> T* NodeFactory::Make(Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T* created = node.get();
    Register(std::move(node));
    return created;
}

// The test that comes before any Take. A null child passes, since it stands for a part that is
// left out, such as a missing else branch.
void NodeFactory::RequireUnattached(std::initializer_list<const Node*> children) const {
    for (const Node* child : children) {
        if (child != nullptr && !IsUnattached(child)) {
            throw ForeignNode();
        }
    }
}

// Moves a child from the factory's ownership into the caller's hands. Null stays null; a node that
// Release does not find, because it is already attached or was made elsewhere, raises ForeignNode.
std::unique_ptr<Node> NodeFactory::Take(Node* child) {
    if (child == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = Release(child);
    if (!owned) {
        throw ForeignNode();
    }
    return owned;
}

Program* NodeFactory::CreateProgram(std::string sourceName, Node* name, Node* body) {
    RequireUnattached({name, body});
    // The Take calls may run in any order, as they are arguments of one call. The check above has
    // already covered both children, so the order does not matter.
    Program* unit = Make<Program>(Take(name), Take(body));
    // Set on the finished unit because the constructor does not take it; the unit is already
    // registered by then.
    unit->sourceName = std::move(sourceName);
    return unit;
}

Procedure* NodeFactory::CreateProcedure(std::string sourceName, Node* name, Node* body) {
    RequireUnattached({name, body});
    Procedure* unit = Make<Procedure>(Take(name), Take(body));
    unit->sourceName = std::move(sourceName);
    return unit;
}

Function* NodeFactory::CreateFunction(std::string sourceName, Node* name, Node* inputs, Node* outputs, Node* body) {
    RequireUnattached({name, inputs, outputs, body});
    Function* unit = Make<Function>(Take(name), Take(inputs), Take(outputs), Take(body));
    unit->sourceName = std::move(sourceName);
    return unit;
}

Algoblock* NodeFactory::CreateAlgoblock(std::string sourceName, Node* name, Node* inputs, Node* outputs, Node* body) {
    RequireUnattached({name, inputs, outputs, body});
    Algoblock* unit = Make<Algoblock>(Take(name), Take(inputs), Take(outputs), Take(body));
    unit->sourceName = std::move(sourceName);
    return unit;
}

// A further project, held as an unattached node like any other and separate from project_.
Project* NodeFactory::CreateProject() {
    return Make<Project>();
}

// Blocks and lists start empty and are filled later through the Add, Set and Append calls below,
// which recognise them by their exact class.
StatementBlock* NodeFactory::CreateStatementBlock() {
    return Make<StatementBlock>();
}
StatementList* NodeFactory::CreateStatementList() {
    return Make<StatementList>();
}
VariableDeclarationList* NodeFactory::CreateVariableDeclarationList() {
    return Make<VariableDeclarationList>();
}
ConstantDeclarationList* NodeFactory::CreateConstantDeclarationList() {
    return Make<ConstantDeclarationList>();
}
FunctionInputList* NodeFactory::CreateFunctionInputList() {
    return Make<FunctionInputList>();
}
FunctionReturnList* NodeFactory::CreateFunctionReturnList() {
    return Make<FunctionReturnList>();
}
ForParameterList* NodeFactory::CreateForParameterList() {
    return Make<ForParameterList>();
}
ForParameterValueList* NodeFactory::CreateForParameterValueList() {
    return Make<ForParameterValueList>();
}

VariableInfo* NodeFactory::CreateVariableInfo(int dataType, Node* name, Node* initialValue) {
    RequireUnattached({name, initialValue});
    return Make<VariableInfo>(dataType, Take(name), Take(initialValue));
}

ArrayInfo* NodeFactory::CreateArrayInfo(int dataType, Node* name, Node* size) {
    RequireUnattached({name, size});
    return Make<ArrayInfo>(dataType, Take(name), Take(size));
}

ConstantInfo* NodeFactory::CreateConstantInfo(int dataType, Node* name, Node* value) {
    RequireUnattached({name, value});
    return Make<ConstantInfo>(dataType, Take(name), Take(value));
}

AssignmentStatement* NodeFactory::CreateAssignmentStatement(Node* target, Node* value) {
    RequireUnattached({target, value});
    return Make<AssignmentStatement>(Take(target), Take(value));
}

// An if without an else passes null for elseBranch, which goes through the check and Take
// unchanged and reaches the node as a missing child.
IfStatement* NodeFactory::CreateIfStatement(Node* condition, Node* thenBranch, Node* elseBranch) {
    RequireUnattached({condition, thenBranch, elseBranch});
    return Make<IfStatement>(Take(condition), Take(thenBranch), Take(elseBranch));
}

ForStatement* NodeFactory::CreateForStatement(Node* parameters, Node* body) {
    RequireUnattached({parameters, body});
    return Make<ForStatement>(Take(parameters), Take(body));
}

ForParameter* NodeFactory::CreateForParameter(Node* loopVariable, Node* values) {
    RequireUnattached({loopVariable, values});
    return Make<ForParameter>(Take(loopVariable), Take(values));
}

ForParameterValue* NodeFactory::CreateForParameterValue(Node* from, Node* to) {
    RequireUnattached({from, to});
    // The same node for both ends means a single value. It can be taken only once: a second Take
    // would no longer find it and would throw. Two nulls are equal too and come this way.
    if (from == to) {
        return Make<ForParameterValue>(Take(from));
    }
    return Make<ForParameterValue>(Take(from), Take(to));
}

TimerStatement* NodeFactory::CreateTimerStatement(int switchCode, Node* timer) {
    RequireUnattached({timer});
    return Make<TimerStatement>(switchCode, Take(timer));
}

ProcedureCall* NodeFactory::CreateProcedureCall(Node* callee) {
    RequireUnattached({callee});
    return Make<ProcedureCall>(Take(callee));
}

ReturnStatement* NodeFactory::CreateReturnStatement() {
    return Make<ReturnStatement>();
}
BreakStatement* NodeFactory::CreateBreakStatement() {
    return Make<BreakStatement>();
}

// For a + b + c the first call takes a and b and registers their sum; the second takes that sum
// and c. Only the outer operator is then left unattached, and the chain leans to the left, the
// shape NodeCopier copies in a loop.
BinaryOperator* NodeFactory::CreateBinaryOperator(int operatorCode, Node* left, Node* right) {
    RequireUnattached({left, right});
    return Make<BinaryOperator>(operatorCode, Take(left), Take(right));
}

UnaryOperator* NodeFactory::CreateUnaryOperator(int operatorCode, Node* operand) {
    RequireUnattached({operand});
    return Make<UnaryOperator>(operatorCode, Take(operand));
}

FunctionCall* NodeFactory::CreateFunctionCall(Node* name, Node* arguments) {
    RequireUnattached({name, arguments});
    return Make<FunctionCall>(Take(name), Take(arguments));
}

Variable* NodeFactory::CreateVariable(int dataType, Node* name) {
    RequireUnattached({name});
    return Make<Variable>(dataType, Take(name));
}

ArrayElement* NodeFactory::CreateArrayElement(Node* arrayName, Node* index) {
    RequireUnattached({arrayName, index});
    return Make<ArrayElement>(Take(arrayName), Take(index));
}

TamoVariable* NodeFactory::CreateTamoVariable(int kind, int number) {
    return Make<TamoVariable>(kind, number);
}

TamoIndexedVariable* NodeFactory::CreateTamoIndexedVariable(int kind, Node* index) {
    RequireUnattached({index});
    return Make<TamoIndexedVariable>(kind, Take(index));
}

TamoVariableAttribute* NodeFactory::CreateTamoVariableAttribute(Node* variable, int attributeNumber) {
    RequireUnattached({variable});
    return Make<TamoVariableAttribute>(Take(variable), attributeNumber);
}

ForParameterVariable* NodeFactory::CreateForParameterVariable(Node* name) {
    RequireUnattached({name});
    return Make<ForParameterVariable>(Take(name));
}

// Constants, identifiers and the other leaves have no children, so there is nothing to check or
// take.
IntegerConstant* NodeFactory::CreateIntegerConstant(int32_t value, int dataType) {
    return Make<IntegerConstant>(value, dataType);
}

RealConstant* NodeFactory::CreateRealConstant(double value, int dataType) {
    return Make<RealConstant>(value, dataType);
}

StringConstant* NodeFactory::CreateStringConstant(std::string value) {
    return Make<StringConstant>(std::move(value));
}
Identifier* NodeFactory::CreateIdentifier(std::string name) {
    return Make<Identifier>(std::move(name));
}
Empty* NodeFactory::CreateEmpty() {
    return Make<Empty>();
}

// The child must be held before anything changes, so that a foreign child leaves the parent as it was.
template <class Parent, class Attach> bool NodeFactory::AttachTo(Node* parent, Node* child, Attach attach) {
    // Null for a null parent as well as for one of another class. The parent itself need not be
    // unattached: a list that already sits in a tree can still be filled.
    auto* typed = NodeCast<Parent>(parent);
    if (typed == nullptr) {
        return false;
    }
    RequireUnattached({child});
    // The child has left unattached_ before attach runs, so a false from attach does not bring it
    // back there.
    return attach(*typed, Take(child));
}

// List is named by the caller and must match exactly: a StatementList passed to AppendToInputList
// gives false, and the node stays unattached. Otherwise the answer is that of AppendToNodeList.
template <class List> bool NodeFactory::AppendTo(Node* list, Node* node) {
    return AttachTo<List>(list, node, [](List& parent, std::unique_ptr<Node> child) {
        return parent.AppendToNodeList(std::move(child));
    });
}

bool NodeFactory::AppendToInputList(Node* list, Node* node) {
    return AppendTo<FunctionInputList>(list, node);
}
bool NodeFactory::AppendToReturnList(Node* list, Node* node) {
    return AppendTo<FunctionReturnList>(list, node);
}
bool NodeFactory::AppendToStatementList(Node* list, Node* node) {
    return AppendTo<StatementList>(list, node);
}
bool NodeFactory::AppendToConstantList(Node* list, Node* node) {
    return AppendTo<ConstantDeclarationList>(list, node);
}
bool NodeFactory::AppendToVariableList(Node* list, Node* node) {
    return AppendTo<VariableDeclarationList>(list, node);
}
bool NodeFactory::AppendToForParameterList(Node* list, Node* node) {
    return AppendTo<ForParameterList>(list, node);
}
bool NodeFactory::AppendToForValueList(Node* list, Node* node) {
    return AppendTo<ForParameterValueList>(list, node);
}

// The block has a say here: the result of its AddConstants is passed on, so false can come from
// the block as well as from a wrong parent.
bool NodeFactory::AddConstantsToBlock(Node* block, Node* constants) {
    return AttachTo<StatementBlock>(block, constants, [](StatementBlock& parent, std::unique_ptr<Node> child) {
        return parent.AddConstants(std::move(child));
    });
}

bool NodeFactory::AddVariablesToBlock(Node* block, Node* variables) {
    return AttachTo<StatementBlock>(block, variables, [](StatementBlock& parent, std::unique_ptr<Node> child) {
        return parent.AddVariables(std::move(child));
    });
}

bool NodeFactory::SetBlockStatements(Node* block, Node* statements) {
    return AttachTo<StatementBlock>(block, statements, [](StatementBlock& parent, std::unique_ptr<Node> child) {
        parent.SetStatements(std::move(child));
        // SetStatements is not asked for an answer, so once the parent is a block and the child is
        // held, the call reports success.
        return true;
    });
}

// Only the class of the project is tested here, not that of the unit. The caller picks the list by
// choosing between this call and the three below.
bool NodeFactory::AddProgram(Node* project, Node* unit) {
    return AttachTo<Project>(project, unit, [](Project& parent, std::unique_ptr<Node> child) {
        parent.AddProgram(std::move(child));
        return true;
    });
}

bool NodeFactory::AddProcedure(Node* project, Node* unit) {
    return AttachTo<Project>(project, unit, [](Project& parent, std::unique_ptr<Node> child) {
        parent.AddProcedure(std::move(child));
        return true;
    });
}

bool NodeFactory::AddFunction(Node* project, Node* unit) {
    return AttachTo<Project>(project, unit, [](Project& parent, std::unique_ptr<Node> child) {
        parent.AddFunction(std::move(child));
        return true;
    });
}

// Algoblocks go in by a call of their own, apart from the other units; NodeCopier leaves them out
// when it copies a project.
bool NodeFactory::AddAlgoblock(Node* project, Node* unit) {
    return AttachTo<Project>(project, unit, [](Project& parent, std::unique_ptr<Node> child) {
        parent.AddAlgoblock(std::move(child));
        return true;
    });
}

// The pointer returned does not own the node. It stays valid until the node is deleted, cleared
// away or handed to an owner that ends.
Node* NodeFactory::Register(std::unique_ptr<Node> node) {
    Node* registered = node.get();
    unattached_.Add(std::move(node));
    return registered;
}

// Gives the node up to the caller, who must keep the result: dropping it deletes the node.
std::unique_ptr<Node> NodeFactory::Release(Node* node) {
    return unattached_.Remove(node);
}

void NodeFactory::DeleteNode(Node* node) {
    // The returned owner is dropped at once, which deletes the node together with its subtree. For
    // a node that is already attached the result is empty and nothing happens.
    Release(node);
}

// The project object is kept and emptied in place, so a pointer to it stays good, while pointers
// to the unattached nodes are dead afterwards.
void NodeFactory::Clear() {
    project_->Clear();
    unattached_.Clear();
}

} // namespace frontend
