/*
 * Folds constant expressions in the syntax tree: names of constants give way to copies of their
 * values, and operators on literals to the literal result. Visit methods handle children before
 * the node itself and return the node that is to stand in its place, which may be a new one.
 * Constants of a block are recorded as the walk meets their declarations, so a declaration must be
 * visited before its uses.
 */
#include "compiler/analysis/ConstantExpressionsCalculator.h"

#include "compiler/analysis/OperatorResultTable.h"
#include "compiler/analysis/TreeEdit.h"
#include "compiler/analysis/TypelessConstantTypeSettingTool.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"

#include <cmath>
#include <limits>
#include <optional>

namespace analysis {

using namespace frontend;

namespace {

// A literal constant's value and type, whichever class holds it.
struct Literal {
    // Holds integers as well; a double represents every 32-bit integer exactly.
    double value;
    int dataType;
    bool isInteger;
};

std::optional<Literal> LiteralOf(const Node* node) {
    if (const auto* integer = NodeCast<const IntegerConstant>(node)) {
        return Literal{static_cast<double>(integer->value), integer->dataType, true};
    }
    if (const auto* real = NodeCast<const RealConstant>(node)) {
        return Literal{real->value, real->dataType, false};
    }
    return std::nullopt;
}

// Returns nothing for an operator that is no comparison or logical one, which tells FoldBinary to
// go on to arithmetic.
std::optional<bool> Relation(int operatorCode, double left, double right) {
    switch (operatorCode) {
    case OperatorCode::Less:
        return left < right;
    case OperatorCode::Greater:
        return left > right;
    case OperatorCode::Equal:
        return left == right;
    case OperatorCode::NotEqual:
        return left != right;
    case OperatorCode::LessOrEqual:
        return left <= right;
    case OperatorCode::GreaterOrEqual:
        return left >= right;
    case OperatorCode::And:
        return left != 0 && right != 0;
    case OperatorCode::Or:
        return left != 0 || right != 0;
    // The values are compared, not their bits: 2 ^ 1 is true.
    case OperatorCode::ExclusiveOr:
        return left != right;
    default:
        return std::nullopt;
    }
}

std::optional<double> Arithmetic(int operatorCode, double left, double right) {
    switch (operatorCode) {
    case OperatorCode::Plus:
        return left + right;
    case OperatorCode::Minus:
        return left - right;
    case OperatorCode::Multiply:
        return left * right;
    case OperatorCode::Divide:
        return left / right;
    default:
        return std::nullopt;
    }
}

// The folded operator, or null when it stays. The division by zero is reported here and stays in the tree.
std::unique_ptr<Node> FoldBinary(const BinaryOperator& node, const Literal& left, const Literal& right) {
    // The operator table is consulted only when both operands have a type. One typeless operand
    // leaves the result typeless, so that a declaration can still give it a type through
    // TypelessConstantTypeSettingTool.
    const int resultType =
        left.dataType == DataType::None || right.dataType == DataType::None
            ? DataType::None
            : OperatorResultTable::Instance().Binary(node.operatorCode, left.dataType, right.dataType);
    if (const auto relation = Relation(node.operatorCode, left.value, right.value)) {
        return std::make_unique<IntegerConstant>(*relation ? 1 : 0, resultType);
    }
    // Tested before Arithmetic runs, so no infinity or NaN from a zero divisor gets into the tree.
    // Returning null makes Replace keep the operator.
    if (node.operatorCode == OperatorCode::Divide && right.value == 0) {
        ReportError(Error(MessageId::DivisionByZero, node.pos1, node.pos2));
        return nullptr;
    }
    const auto result = Arithmetic(node.operatorCode, left.value, right.value);
    if (!result) {
        return nullptr;
    }
    // Integers are counted in double precision: a result beyond 32 bits becomes a real, any other is cut toward zero.
    if (left.isInteger && right.isInteger && *result >= std::numeric_limits<int32_t>::min() &&
        *result <= std::numeric_limits<int32_t>::max()) {
        // The range test above makes this cast well defined. 7 / 2 is counted as 3.5 and becomes
        // 3, -7 / 2 becomes -3, while 2147483647 + 1 fails the test and becomes the real
        // 2147483648.
        return std::make_unique<IntegerConstant>(static_cast<int32_t>(std::trunc(*result)), resultType);
    }
    return std::make_unique<RealConstant>(*result, resultType);
}

// Returns null for whatever it does not fold, such as Not on an integer that is not logical or on
// a real.
std::unique_ptr<Node> FoldUnary(int operatorCode, const Node* operand) {
    if (const auto* integer = NodeCast<const IntegerConstant>(operand)) {
        const bool logical = integer->IsType(DataType::Logical);
        if (operatorCode == OperatorCode::Not && logical) {
            return std::make_unique<IntegerConstant>(integer->value == 0 ? 1 : 0, integer->dataType);
        }
        if (operatorCode == OperatorCode::Minus) {
            // Negation wraps in 32 bits: the negated smallest value is itself.
            const auto negated = static_cast<int32_t>(0u - static_cast<uint32_t>(integer->value));
            // A logical value cannot hold -1, so negating a logical 1 gives -1 of type Integer8;
            // other integers keep their type.
            return std::make_unique<IntegerConstant>(negated, logical ? DataType::Integer8 : integer->dataType);
        }
        return nullptr;
    }
    if (const auto* real = NodeCast<const RealConstant>(operand)) {
        if (operatorCode == OperatorCode::Minus) {
            return std::make_unique<RealConstant>(-real->value, real->dataType);
        }
    }
    return nullptr;
}

// Puts result at the place of the folded node, with its position; the node and its operands go.
Node* Replace(Node* node, std::unique_ptr<Node> result) {
    if (!result) {
        return node;
    }
    // The position is copied before the old node is given up, as it cannot be read afterwards.
    result->pos1 = node->pos1;
    result->pos2 = node->pos2;
    Adopt(node);
    return result.release();
}

} // namespace

ConstantExpressionsCalculator::ConstantExpressionsCalculator(const ProjectSettings& settings)
    : globalConstants_(settings.Constants()) {}

Node* ConstantExpressionsCalculator::VisitProgram(Program* node) {
    // Set before the walk, because folding may report a division by zero that belongs to this
    // source.
    SetMessageSource(node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitProcedure(Procedure* node) {
    SetMessageSource(node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitFunction(Function* node) {
    SetMessageSource(node->sourceName);
    // Inputs and outputs come before the body, so constants declared in the body are not yet known
    // while these are folded.
    AcceptChild(node->inputs, *this);
    AcceptChild(node->outputs, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitStatementBlock(StatementBlock* node) {
    NodeVisitorDefaultImpl::VisitStatementBlock(node);
    // The map points to declaration nodes of the tree, and the names must not carry over into the
    // next unit, so it is emptied when the block is done.
    blockConstants_.clear();
    return node;
}

// The value is folded before it is typed and recorded, so later constants can build on it: with A
// = 2 and B = A * 3, B is recorded with the value 6.
Node* ConstantExpressionsCalculator::VisitConstantInfo(ConstantInfo* node) {
    AcceptChild(node->value, *this);
    TypelessConstantTypeSettingTool::Apply(node->value.get(), node->dataType);
    if (const auto* name = NodeCast<const Identifier>(node->name.get())) {
        blockConstants_.insert_or_assign(name->name, node);
    }
    return node;
}

Node* ConstantExpressionsCalculator::VisitVariableInfo(VariableInfo* node) {
    AcceptChild(node->initialValue, *this);
    // Runs after folding, so the declared type is applied to the resulting literal and not to the
    // expression it came from.
    TypelessConstantTypeSettingTool::Apply(node->initialValue.get(), node->dataType);
    return node;
}

// A block constant hides a settings constant of the same name. The value is cloned because the
// declaration keeps its own and the name may be used many times; the clone takes the position of
// the use. It is not visited again, so a value that is not a literal here leaves the operator
// around it unfolded.
Node* ConstantExpressionsCalculator::VisitIdentifier(Identifier* node) {
    Node* value = nullptr;
    if (const auto block = blockConstants_.find(node->name); block != blockConstants_.end()) {
        value = block->second->value.get();
    } else if (const auto global = globalConstants_.find(node->name); global != globalConstants_.end()) {
        value = global->second->value.get();
    }
    if (value == nullptr) {
        return node;
    }
    std::unique_ptr<Node> replacement = CloneAt(*value, node->pos1, node->pos2);
    Adopt(node);
    return replacement.release();
}

// Only the arguments are folded; the rest of the call is not visited, so no constant can be put in
// place of another part of it.
Node* ConstantExpressionsCalculator::VisitFunctionCall(FunctionCall* node) {
    AcceptChild(node->arguments, *this);
    return node;
}

// Only the index is visited, so an element A[N + 1] can have its index folded while the rest of
// the node stays as written.
Node* ConstantExpressionsCalculator::VisitArrayElement(ArrayElement* node) {
    AcceptChild(node->index, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitArrayInfo(ArrayInfo* node) {
    AcceptChild(node->size, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    AcceptChild(node->index, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitTimerStatement(TimerStatement* node) {
    AcceptChild(node->timer, *this);
    return node;
}

Node* ConstantExpressionsCalculator::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    AcceptChild(node->variable, *this);
    return node;
}

// Only the values are folded; visiting the rest of the parameter could replace a name in it by a
// constant.
Node* ConstantExpressionsCalculator::VisitForParameter(ForParameter* node) {
    AcceptChild(node->values, *this);
    return node;
}

// Returns without visiting any child, so nothing inside a procedure call is replaced or folded
// here.
Node* ConstantExpressionsCalculator::VisitProcedureCall(ProcedureCall* node) {
    return node;
}

Node* ConstantExpressionsCalculator::VisitTamoVariable(TamoVariable* node) {
    return node;
}

Node* ConstantExpressionsCalculator::VisitUnaryOperator(UnaryOperator* node) {
    AcceptChild(node->operand, *this);
    return Replace(node, FoldUnary(node->operatorCode, node->operand.get()));
}

// Visits only the right operand, so the left one must already be folded when this runs. For 1 + 2
// + 3 the inner operator has become 3 by then, and the outer one folds to 6.
Node* ConstantExpressionsCalculator::LeaveBinaryOperator(BinaryOperator* node) {
    AcceptChild(node->right, *this);
    const auto left = LiteralOf(node->left.get());
    const auto right = LiteralOf(node->right.get());
    if (!left || !right) {
        return node;
    }
    return Replace(node, FoldBinary(*node, *left, *right));
}

} // namespace analysis
