/*
 * Keeps the syntax tree's node classes in one list, a macro that applies its argument X to each
 * name, and builds from it the enumeration that tells the classes apart at run time. NodeCopier
 * declares its visit operations from the same list, so a name added here also declares a Visit
 * operation there, which then needs a definition. A node reports its number through Class(), and
 * NodeCast compares that with the ExactClass of the wanted class before it casts. The numbers
 * follow from the order of the list, so modules that exchange trees must be built with the same
 * list.
 */
#pragma once

#include <cstdint>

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

// The exact class of a node, which NodeCast compares. A number of its own rather than type_info: libstdc++ compares
// the type_info of two different classes by their names (trees pass between modules that each link their own copy
// of the front end), and a number means the same in every module.
enum class NodeClass : std::uint8_t {
// Turns a listed name into one enumerator, so the numbers count up along the list: VariableInfo is
// 0, VariableDeclarationList 1, Variable 2, and Algoblock, the last, 38. The comma belongs to the
// macro because the list puts nothing between its entries, and it also lets TempLocalVariable
// follow the last one. The macro is undefined straight after its use, so that it does not reach
// the files that include this header.
#define FRONTEND_NODE_CLASS_ENUMERATOR(Class) Class,
    // A name inserted into the list raises the number of every name after it by one, and of
    // TempLocalVariable too, so code built against the old list would take one class for another.
    // TempLocalVariable stands outside the list and gets the next number, 39; code that expands
    // the list, such as the declarations in NodeCopier, therefore makes nothing for it. The
    // one-byte base type leaves room for 256 classes.
    FRONTEND_NODE_CLASSES(FRONTEND_NODE_CLASS_ENUMERATOR)
#undef FRONTEND_NODE_CLASS_ENUMERATOR
    // The code generator's own cells, which pass for variables.
    TempLocalVariable,
};

} // namespace frontend
