/*
 * Walks the whole tree depth first and changes nothing by itself, so that a pass overrides only
 * the visits it cares about. Each visit sends the node's children through AcceptChild, which
 * stores whatever comes back in the child's place, and then returns the node itself. Chains of
 * binary operators are the exception: they are walked in a loop over the shared stack chains_,
 * with hooks for entering, continuing and leaving. Declaration lists of a block are also handled
 * apart, because their class must not change.
 */
#include "compiler/frontend/NodeVisitorDefaultImpl.h"

#include "compiler/frontend/SyntaxTree.h"

#include <vector>

namespace frontend {

namespace {

// An element whose visit returns null leaves a null entry, so the vector keeps its length and
// later walks skip that entry. A visit must not add or remove entries of the vector being walked,
// as that would invalidate the loop's iterators.
void AcceptElements(std::vector<std::unique_ptr<Node>>& elements, NodeVisitor& visitor) {
    for (auto& element : elements) {
        AcceptChild(element, visitor);
    }
}

// A block's declaration list is replaced only by a list of its own class (or removed by null), since the block
// splices further declarations into it.
template <class List> void AcceptDeclarationList(std::unique_ptr<List>& list, NodeVisitor& visitor) {
    if (!list) {
        return;
    }
    // Ownership is still with list during the visit, so a visit that throws leaves the block's
    // list in place.
    Node* result = list->Accept(visitor);
    // The visit may have deleted the old list and made its replacement at the same address, so the class is
    // checked even when the address has not changed.
    static_cast<void>(list.release());
    // When the visit returned the list itself, this takes the same node back after the release
    // above.
    std::unique_ptr<Node> replacement = Adopt(result);
    // Null passes the check and removes the list. On a mismatch the replacement is deleted by its
    // unique_ptr during the throw, and the block is left without this list.
    if (replacement && NodeCast<List>(replacement.get()) == nullptr) {
        throw NodeVisitorDefaultImpl::WrongListReplacement();
    }
    list.reset(static_cast<List*>(replacement.release()));
}

} // namespace

NodeVisitorDefaultImpl::WrongListReplacement::WrongListReplacement()
    : std::logic_error("a declaration list of a statement block was replaced by a node of another class") {}

Node* NodeVisitorDefaultImpl::VisitVariableInfo(VariableInfo* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->initialValue, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitVariableDeclarationList(VariableDeclarationList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitVariable(Variable* node) {
    AcceptChild(node->name, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitUnaryOperator(UnaryOperator* node) {
    AcceptChild(node->operand, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitTimerStatement(TimerStatement* node) {
    AcceptChild(node->timer, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitStringConstant(StringConstant* node) {
    return node;
}

Node* NodeVisitorDefaultImpl::VisitStatementList(StatementList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

// Declarations go before statements, so a pass has seen a block's constants and variables when it
// reaches their uses. The two lists are held by their own class, which AcceptChild cannot take.
Node* NodeVisitorDefaultImpl::VisitStatementBlock(StatementBlock* node) {
    AcceptDeclarationList(node->constants, *this);
    AcceptDeclarationList(node->variables, *this);
    AcceptChild(node->statements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitReturnStatement(ReturnStatement* node) {
    return node;
}

Node* NodeVisitorDefaultImpl::VisitRealConstant(RealConstant* node) {
    return node;
}

Node* NodeVisitorDefaultImpl::VisitProject(Project* node) {
    AcceptElements(node->programs, *this);
    AcceptElements(node->procedures, *this);
    AcceptElements(node->functions, *this);
    AcceptElements(node->algoblocks, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitProgram(Program* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitProcedureCall(ProcedureCall* node) {
    AcceptChild(node->callee, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitProcedure(Procedure* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    AcceptChild(node->variable, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitTamoVariable(TamoVariable* node) {
    return node;
}

Node* NodeVisitorDefaultImpl::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    AcceptChild(node->index, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitIntegerConstant(IntegerConstant* node) {
    return node;
}

// An if without an else branch has nothing to visit there: AcceptChild passes over null.
Node* NodeVisitorDefaultImpl::VisitIfStatement(IfStatement* node) {
    AcceptChild(node->condition, *this);
    AcceptChild(node->thenBranch, *this);
    AcceptChild(node->elseBranch, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitIdentifier(Identifier* node) {
    return node;
}

Node* NodeVisitorDefaultImpl::VisitFunctionReturnList(FunctionReturnList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitFunctionInputList(FunctionInputList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitFunctionCall(FunctionCall* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->arguments, *this);
    return node;
}

// The body comes last, after the inputs and outputs it can refer to.
Node* NodeVisitorDefaultImpl::VisitFunction(Function* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->inputs, *this);
    AcceptChild(node->outputs, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitForStatement(ForStatement* node) {
    AcceptChild(node->parameters, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitForParameterVariable(ForParameterVariable* node) {
    AcceptChild(node->name, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitForParameterValueList(ForParameterValueList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitForParameterValue(ForParameterValue* node) {
    // A single value's one node is visited once and its replacement stands in both ends.
    AcceptChild(node->from_, *this);
    // A null to_ is passed over here, so the entry's node is not visited a second time.
    AcceptChild(node->to_, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitForParameterList(ForParameterList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitForParameter(ForParameter* node) {
    AcceptChild(node->loopVariable, *this);
    AcceptChild(node->values, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitEmpty(Empty* node) {
    return node;
}

Node* NodeVisitorDefaultImpl::VisitConstantInfo(ConstantInfo* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->value, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitConstantDeclarationList(ConstantDeclarationList* node) {
    AcceptElements(node->elements, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitBreakStatement(BreakStatement* node) {
    return node;
}

// Walks a left-nested chain without recursion, so a long expression does not use up the call
// stack. For ((a + b) + c) + d the operators are entered from the outermost inwards, a is visited,
// and then the operators are left from the innermost outwards, which visits b, c and d in that
// order. Only the outermost operator arrives through this method; work needed for each operator
// belongs in the enter and leave hooks.
Node* NodeVisitorDefaultImpl::VisitBinaryOperator(BinaryOperator* node) {
    // Operands can hold chains of their own, which are pushed above this one on the same stack;
    // base marks where this chain starts.
    const std::size_t base = chains_.size();
    // Leaves the stack as it found it, also when a visit throws.
    const struct ChainEnd {
        std::vector<BinaryOperator*>& chains;
        std::size_t base;
        ~ChainEnd() { chains.resize(base); }
    } chainEnd{chains_, base};
    for (BinaryOperator* link = node; link != nullptr;) {
        EnterBinaryOperator(link);
        chains_.push_back(link);
        auto* inner = NodeCast<BinaryOperator>(link->left.get());
        // A left operand that does not continue the chain is visited below like an ordinary
        // operand, even if it is an operator.
        link = inner != nullptr && ContinuesChainInto(inner) ? inner : nullptr;
    }
    // The innermost left operand is the one place where the walk goes down by a call on the left
    // side. The reference is to a member of the node, so it stays valid if a nested chain makes
    // chains_ reallocate.
    AcceptChild(chains_.back()->left, *this);
    // Nested visits have restored the size by now, so the last entry is again this chain's
    // innermost operator. With three operators and base 0, i runs 2, 1; with a single operator the
    // loop does not run.
    for (std::size_t i = chains_.size() - 1; i > base; --i) {
        BinaryOperator* link = chains_[i];
        // The entry before a link is its parent, whose left child holds it. If leaving the link
        // throws, the parent still owns it.
        std::unique_ptr<Node>& place = chains_[i - 1]->left;
        Node* result = LeaveBinaryOperator(link);
        if (result != place.get()) {
            // The leave has taken over the old operator (see AcceptChild).
            static_cast<void>(place.release());
            place.reset(result);
        }
    }
    // The outermost operator has no parent on the stack, so its replacement goes back to the
    // caller, which stores it.
    return LeaveBinaryOperator(node);
}

// Called for each operator of a chain before any of its operands is visited.
void NodeVisitorDefaultImpl::EnterBinaryOperator(BinaryOperator*) {}

// Returning false ends the chain above inner, which then gets its own Visit call.
bool NodeVisitorDefaultImpl::ContinuesChainInto(BinaryOperator*) {
    return true;
}

// The left operand is finished and in place when this runs. An override that does not call this
// one has to visit the right operand itself.
Node* NodeVisitorDefaultImpl::LeaveBinaryOperator(BinaryOperator* node) {
    AcceptChild(node->right, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitAssignmentStatement(AssignmentStatement* node) {
    AcceptChild(node->target, *this);
    AcceptChild(node->value, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitArrayInfo(ArrayInfo* node) {
    AcceptChild(node->name, *this);
    AcceptChild(node->size, *this);
    return node;
}

Node* NodeVisitorDefaultImpl::VisitArrayElement(ArrayElement* node) {
    AcceptChild(node->arrayName, *this);
    AcceptChild(node->index, *this);
    return node;
}

// The call is virtual, so a pass that overrides VisitFunction handles algoblocks too unless it
// overrides this as well.
Node* NodeVisitorDefaultImpl::VisitAlgoblock(Algoblock* node) {
    return VisitFunction(node);
}

} // namespace frontend
