/*
 * Copies a subtree by visiting it: a Visit operation copies the children through Copy, builds a
 * node of the same class around them and ends in Finish, which sets the position. Copy goes back
 * into the visitor through Accept, so the recursion follows the tree, except along left-leaning
 * chains of binary operators, which are copied in a loop. The shared depth_ tells the node the
 * caller visited from those below it, and only the copy of that one goes to Deliver. Finished
 * children are held by unique_ptr, so an exception midway frees them.
 */
#include "compiler/frontend/NodeCopier.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/SyntaxTree.h"

#include <vector>

namespace frontend {

NodeCopier::NodeCopier(bool keepOperatorTypes) : keepOperatorTypes_(keepOperatorTypes) {}

// Copies a child; a missing child stays missing, so the visits need no null tests of their own.
// The originals are only read and keep their children.
std::unique_ptr<Node> NodeCopier::Copy(Node* original) {
    if (!original) {
        return nullptr;
    }
    ++depth_;
    // Takes the depth back when Copy is left, by return or by exception. It runs after Accept has
    // returned, so the whole visit of the child sees the raised depth; without it a failed copy
    // would leave depth_ above 0 and this copier would never deliver again.
    struct Ascent {
        int& depth;
        ~Ascent() { --depth; }
    } ascent{depth_};
    // Below the top, Finish gives up ownership to pass the copy through Accept's plain pointer;
    // Adopt takes it back at once.
    return Adopt(original->Accept(*this));
}

Node* NodeCopier::Finish(std::unique_ptr<Node> copy, const Node& original) {
    copy->pos1 = original.pos1;
    copy->pos2 = original.pos2;
    // For a + b the visit of the operator runs at depth 0 and those of a and b at depth 1, so only
    // the operator's copy is delivered.
    if (depth_ == 0) {
        return Deliver(std::move(copy));
    }
    return copy.release();
}

// Program and Procedure share this. The children are copied into named locals because the
// evaluation order of function arguments is unspecified; this way the copies are built, and laid
// out in an arena, in a fixed order.
template <class Unit> Node* NodeCopier::CopyProgramUnit(Unit* node) {
    auto name = Copy(node->name.get());
    auto body = Copy(node->body.get());
    auto copy = std::make_unique<Unit>(std::move(name), std::move(body));
    // The constructor does not take the source name, so it is carried over separately.
    copy->sourceName = node->sourceName;
    return Finish(std::move(copy), *node);
}

// The same for Function and Algoblock, which have input and output lists besides the name and the
// body.
template <class Unit> Node* NodeCopier::CopyFunctionUnit(Unit* node) {
    auto name = Copy(node->name.get());
    auto inputs = Copy(node->inputs.get());
    auto outputs = Copy(node->outputs.get());
    auto body = Copy(node->body.get());
    auto copy = std::make_unique<Unit>(std::move(name), std::move(inputs), std::move(outputs), std::move(body));
    copy->sourceName = node->sourceName;
    return Finish(std::move(copy), *node);
}

// Works for any list class with elements and AppendToNodeList. The order of the elements is kept,
// and an empty list gives an empty list, not a null.
template <class List> Node* NodeCopier::CopyList(List* node) {
    auto copy = std::make_unique<List>();
    for (const auto& element : node->elements) {
        copy->AppendToNodeList(Copy(element.get()));
    }
    return Finish(std::move(copy), *node);
}

Node* NodeCopier::VisitVariableInfo(VariableInfo* node) {
    auto name = Copy(node->name.get());
    auto initialValue = Copy(node->initialValue.get());
    return Finish(std::make_unique<VariableInfo>(node->dataType, std::move(name), std::move(initialValue)), *node);
}

Node* NodeCopier::VisitVariableDeclarationList(VariableDeclarationList* node) {
    return CopyList(node);
}

// The type of a variable is passed on whatever keepOperatorTypes_ says; that flag governs only
// binary operators and array elements.
Node* NodeCopier::VisitVariable(Variable* node) {
    return Finish(std::make_unique<Variable>(node->dataType, Copy(node->name.get())), *node);
}

Node* NodeCopier::VisitUnaryOperator(UnaryOperator* node) {
    return Finish(std::make_unique<UnaryOperator>(node->operatorCode, Copy(node->operand.get())), *node);
}

Node* NodeCopier::VisitTimerStatement(TimerStatement* node) {
    return Finish(std::make_unique<TimerStatement>(node->switchCode, Copy(node->timer.get())), *node);
}

Node* NodeCopier::VisitStringConstant(StringConstant* node) {
    return Finish(std::make_unique<StringConstant>(node->value), *node);
}

Node* NodeCopier::VisitStatementList(StatementList* node) {
    return CopyList(node);
}

// A block is made empty and filled through its own methods, as the parser's factory does it. A
// part the original lacks is passed on as null.
Node* NodeCopier::VisitStatementBlock(StatementBlock* node) {
    auto copy = std::make_unique<StatementBlock>();
    copy->AddConstants(Copy(node->constants.get()));
    copy->AddVariables(Copy(node->variables.get()));
    copy->SetStatements(Copy(node->statements.get()));
    return Finish(std::move(copy), *node);
}

Node* NodeCopier::VisitReturnStatement(ReturnStatement* node) {
    return Finish(std::make_unique<ReturnStatement>(), *node);
}

Node* NodeCopier::VisitRealConstant(RealConstant* node) {
    return Finish(std::make_unique<RealConstant>(node->value, node->dataType), *node);
}

Node* NodeCopier::VisitProject(Project* node) {
    // Algoblocks are not copied: their copies are made where they are used.
    auto copy = std::make_unique<Project>();
    // The three kinds of unit are copied list by list, so the order within each list is kept.
    for (const auto& unit : node->programs) {
        copy->AddProgram(Copy(unit.get()));
    }
    for (const auto& unit : node->procedures) {
        copy->AddProcedure(Copy(unit.get()));
    }
    for (const auto& unit : node->functions) {
        copy->AddFunction(Copy(unit.get()));
    }
    return Finish(std::move(copy), *node);
}

Node* NodeCopier::VisitProgram(Program* node) {
    return CopyProgramUnit(node);
}

Node* NodeCopier::VisitProcedureCall(ProcedureCall* node) {
    return Finish(std::make_unique<ProcedureCall>(Copy(node->callee.get())), *node);
}

Node* NodeCopier::VisitProcedure(Procedure* node) {
    return CopyProgramUnit(node);
}

Node* NodeCopier::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    return Finish(std::make_unique<TamoVariableAttribute>(Copy(node->variable.get()), node->attributeNumber), *node);
}

Node* NodeCopier::VisitTamoVariable(TamoVariable* node) {
    return Finish(std::make_unique<TamoVariable>(node->kind, node->number), *node);
}

Node* NodeCopier::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    return Finish(std::make_unique<TamoIndexedVariable>(node->kind, Copy(node->index.get())), *node);
}

Node* NodeCopier::VisitIntegerConstant(IntegerConstant* node) {
    return Finish(std::make_unique<IntegerConstant>(node->value, node->dataType), *node);
}

Node* NodeCopier::VisitIfStatement(IfStatement* node) {
    auto condition = Copy(node->condition.get());
    auto thenBranch = Copy(node->thenBranch.get());
    auto elseBranch = Copy(node->elseBranch.get());
    return Finish(std::make_unique<IfStatement>(std::move(condition), std::move(thenBranch), std::move(elseBranch)),
                  *node);
}

Node* NodeCopier::VisitIdentifier(Identifier* node) {
    return Finish(std::make_unique<Identifier>(node->name), *node);
}

Node* NodeCopier::VisitFunctionReturnList(FunctionReturnList* node) {
    return CopyList(node);
}

Node* NodeCopier::VisitFunctionInputList(FunctionInputList* node) {
    return CopyList(node);
}

Node* NodeCopier::VisitFunctionCall(FunctionCall* node) {
    auto name = Copy(node->name.get());
    auto arguments = Copy(node->arguments.get());
    return Finish(std::make_unique<FunctionCall>(std::move(name), std::move(arguments)), *node);
}

Node* NodeCopier::VisitFunction(Function* node) {
    return CopyFunctionUnit(node);
}

Node* NodeCopier::VisitForStatement(ForStatement* node) {
    auto parameters = Copy(node->parameters.get());
    auto body = Copy(node->body.get());
    return Finish(std::make_unique<ForStatement>(std::move(parameters), std::move(body)), *node);
}

Node* NodeCopier::VisitForParameterVariable(ForParameterVariable* node) {
    return Finish(std::make_unique<ForParameterVariable>(Copy(node->name.get())), *node);
}

Node* NodeCopier::VisitForParameterValueList(ForParameterValueList* node) {
    return CopyList(node);
}

// A single value must be rebuilt with the one-argument constructor. Copying From() and To()
// separately would turn it into a range with two ends of its own.
Node* NodeCopier::VisitForParameterValue(ForParameterValue* node) {
    if (node->IsSingleValue()) {
        return Finish(std::make_unique<ForParameterValue>(Copy(node->From())), *node);
    }
    auto from = Copy(node->From());
    auto to = Copy(node->To());
    return Finish(std::make_unique<ForParameterValue>(std::move(from), std::move(to)), *node);
}

Node* NodeCopier::VisitForParameterList(ForParameterList* node) {
    return CopyList(node);
}

Node* NodeCopier::VisitForParameter(ForParameter* node) {
    auto loopVariable = Copy(node->loopVariable.get());
    auto values = Copy(node->values.get());
    return Finish(std::make_unique<ForParameter>(std::move(loopVariable), std::move(values)), *node);
}

Node* NodeCopier::VisitEmpty(Empty* node) {
    return Finish(std::make_unique<Empty>(), *node);
}

Node* NodeCopier::VisitConstantInfo(ConstantInfo* node) {
    auto name = Copy(node->name.get());
    auto value = Copy(node->value.get());
    return Finish(std::make_unique<ConstantInfo>(node->dataType, std::move(name), std::move(value)), *node);
}

Node* NodeCopier::VisitConstantDeclarationList(ConstantDeclarationList* node) {
    return CopyList(node);
}

Node* NodeCopier::VisitBreakStatement(BreakStatement* node) {
    return Finish(std::make_unique<BreakStatement>(), *node);
}

// A chain of operators leaning to the left (a + b + c + ...) is copied in a loop, innermost first, rather than by
// recursion per operator, so that no length of an expression can exhaust the stack.
Node* NodeCopier::VisitBinaryOperator(BinaryOperator* node) {
    // The operators from the visited one down the left side, outermost first. For a + b + c, which
    // is (a + b) + c, it holds the operator with c, then the one with b.
    std::vector<BinaryOperator*> chain;
    // NodeCast gives null for a missing left operand and for any other class, and either ends the
    // chain.
    for (BinaryOperator* link = node; link != nullptr; link = NodeCast<BinaryOperator>(link->left.get())) {
        chain.push_back(link);
    }
    // The innermost left operand, a in the example, starts the copy. The loop then wraps it into a
    // + b, and that into (a + b) + c.
    std::unique_ptr<Node> copy = Copy(chain.back()->left.get());
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        // Right operands still go through Copy, so nesting on the right, as in a + (b + c), costs
        // a level of recursion for each operator.
        auto right = Copy((*link)->right.get());
        auto copiedOperator =
            std::make_unique<BinaryOperator>((*link)->operatorCode, std::move(copy), std::move(right));
        if (keepOperatorTypes_) {
            copiedOperator->dataType = (*link)->dataType;
        }
        // The inner operators never pass through Finish, so their positions are set here. The
        // outermost gets the same position once more below.
        copiedOperator->pos1 = (*link)->pos1;
        copiedOperator->pos2 = (*link)->pos2;
        copy = std::move(copiedOperator);
    }
    // One call for the whole chain, so that Deliver receives its outermost operator alone.
    return Finish(std::move(copy), *node);
}

Node* NodeCopier::VisitAssignmentStatement(AssignmentStatement* node) {
    auto target = Copy(node->target.get());
    auto value = Copy(node->value.get());
    return Finish(std::make_unique<AssignmentStatement>(std::move(target), std::move(value)), *node);
}

Node* NodeCopier::VisitArrayInfo(ArrayInfo* node) {
    auto name = Copy(node->name.get());
    auto size = Copy(node->size.get());
    return Finish(std::make_unique<ArrayInfo>(node->dataType, std::move(name), std::move(size)), *node);
}

Node* NodeCopier::VisitArrayElement(ArrayElement* node) {
    auto arrayName = Copy(node->arrayName.get());
    auto index = Copy(node->index.get());
    auto copy = std::make_unique<ArrayElement>(std::move(arrayName), std::move(index));
    // Without the flag the copy keeps the type its constructor gave it.
    if (keepOperatorTypes_) {
        copy->dataType = node->dataType;
    }
    return Finish(std::move(copy), *node);
}

// Reached when an algoblock itself is visited; the copy of a project passes over its algoblocks.
Node* NodeCopier::VisitAlgoblock(Algoblock* node) {
    return CopyFunctionUnit(node);
}

} // namespace frontend
