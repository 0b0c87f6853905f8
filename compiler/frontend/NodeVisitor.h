#pragma once

#include "compiler/frontend/Node.h"

// The node classes in the slot order of the visitor's operations.
#define FRONTEND_NODE_CLASSES(X)                                                                                       \
    X(VariableInfo)                                                                                                    \
    X(VariableDeclarationList)                                                                                         \
    X(Variable)                                                                                                        \
    X(UnaryOperator)                                                                                                   \
    X(TimerStatement)                                                                                                  \
    X(StringConstant)                                                                                                  \
    X(StatementList)                                                                                                   \
    X(StatementBlock)                                                                                                  \
    X(ReturnStatement)                                                                                                 \
    X(RealConstant)                                                                                                    \
    X(Project)                                                                                                         \
    X(Program)                                                                                                         \
    X(ProcedureCall)                                                                                                   \
    X(Procedure)                                                                                                       \
    X(TamoVariableAttribute)                                                                                           \
    X(TamoVariable)                                                                                                    \
    X(TamoIndexedVariable)                                                                                             \
    X(IntegerConstant)                                                                                                 \
    X(IfStatement)                                                                                                     \
    X(Identifier)                                                                                                      \
    X(FunctionReturnList)                                                                                              \
    X(FunctionInputList)                                                                                               \
    X(FunctionCall)                                                                                                    \
    X(Function)                                                                                                        \
    X(ForStatement)                                                                                                    \
    X(ForParameterVariable)                                                                                            \
    X(ForParameterValueList)                                                                                           \
    X(ForParameterValue)                                                                                               \
    X(ForParameterList)                                                                                                \
    X(ForParameter)                                                                                                    \
    X(Empty)                                                                                                           \
    X(ConstantInfo)                                                                                                    \
    X(ConstantDeclarationList)                                                                                         \
    X(BreakStatement)                                                                                                  \
    X(BinaryOperator)                                                                                                  \
    X(AssignmentStatement)                                                                                             \
    X(ArrayInfo)                                                                                                       \
    X(ArrayElement)                                                                                                    \
    X(Algoblock)

namespace frontend {

#define FRONTEND_DECLARE_NODE_CLASS(Class) class Class;
FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_NODE_CLASS)
#undef FRONTEND_DECLARE_NODE_CLASS

// Walks and rewrites the tree: each operation gets a node of its class and returns the node that takes its place
// in the parent: the node itself, a new node, or null where the pass removes the entry. A visit that returns
// another node has taken over the old one (see Adopt) and deletes or re-uses it; a visit that throws leaves the
// visited node where it was, untaken.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;

#define FRONTEND_DECLARE_VISIT(Class) virtual Node* Visit##Class(Class* node) = 0;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT
};

// Visits the node in child and stores the node the visit returns in its place; a null child is left alone.
void AcceptChild(std::unique_ptr<Node>& child, NodeVisitor& visitor);

} // namespace frontend
