/*
 * Replaces calls of operator functions by operator nodes, innermost calls first. VisitFunctionCall
 * finds the operator code in OperatorFunctionTable, works out from OperatorResultTable which type
 * the operator would yield, and compares it with the call's own result type. Only when that test
 * passes are the arguments moved out of the call into new nodes, so a refused call is still whole.
 * VisitStatementList keeps calls that stand as statements away from VisitFunctionCall and visits
 * just their arguments.
 */
#include "compiler/analysis/FunctionCallOptimizer.h"

#include "compiler/analysis/DataTypeRules.h"
#include "compiler/analysis/OperatorFunctionTable.h"
#include "compiler/analysis/OperatorResultTable.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/SyntaxTree.h"

namespace analysis {

using namespace frontend;

namespace {

// The type of an operand's first value; 0 for a node that is no operand.
int FirstResultType(const Node& node) {
    const auto* operand = OperandCast(&node);
    return operand == nullptr ? DataType::None : GetOperandType(*operand, 1);
}

int BinaryResultType(int operatorCode, const Node& left, const Node& right) {
    const int leftType = FirstResultType(left);
    const int rightType = FirstResultType(right);
    // An untyped operand makes the result untyped without a table lookup.
    if (leftType == DataType::None || rightType == DataType::None) {
        return DataType::None;
    }
    return OperatorResultTable::Instance().Binary(operatorCode, leftType, rightType);
}

int UnaryResultType(int operatorCode, const Node& operand) {
    // The unary table answers with a pointer, null for an operand type without an entry; that
    // becomes None here.
    const int* result = OperatorResultTable::Instance().Unary(operatorCode, FirstResultType(operand));
    return result == nullptr ? DataType::None : *result;
}

// An analysed call whose function yields another type than the operator would (a real division of two integers,
// a sum of Цел8 values that the function counts in 16 bits) keeps the function's arithmetic: it stays a call.
bool SameResult(const FunctionCall& call, int operatorType) {
    // A call without result types has nothing to compare with, so it passes whatever the operator
    // yields, None included.
    return call.resultTypes.empty() || call.ResultType(1) == operatorType;
}

// The type of the left fold of the arguments under the operator.
int ChainResultType(int operatorCode, const std::vector<std::unique_ptr<Node>>& arguments) {
    // Works the type out without building nodes, because FoldLeft moves the arguments and could
    // not be undone after a refusal. The list must not be empty; the caller lets through two
    // arguments or more.
    int type = FirstResultType(*arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const int rightType = FirstResultType(*arguments[i]);
        // None sticks: once one step has no type, the whole chain has none.
        type = type == DataType::None || rightType == DataType::None
                   ? DataType::None
                   : OperatorResultTable::Instance().Binary(operatorCode, type, rightType);
    }
    return type;
}

// Builds the left-nested tree, so that three arguments a, b, c under Plus become (a + b) + c, and
// leaves the argument list empty. Each intermediate node gets its own type, as the next step reads
// it through FirstResultType, and the position of the whole call.
std::unique_ptr<Node> FoldLeft(int operatorCode, std::vector<std::unique_ptr<Node>>& arguments, const Node& at) {
    std::unique_ptr<Node> accumulator = std::move(arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // The type has to be read before the next statement, which moves both operands away and
        // leaves these pointers null.
        const int type = BinaryResultType(operatorCode, *accumulator, *arguments[i]);
        auto combined = std::make_unique<BinaryOperator>(operatorCode, std::move(accumulator), std::move(arguments[i]));
        combined->dataType = type;
        combined->pos1 = at.pos1;
        combined->pos2 = at.pos2;
        accumulator = std::move(combined);
    }
    arguments.clear();
    return accumulator;
}

// The name of a call of an operator function; null for any other statement.
const Identifier* OperatorFunctionName(const Node& statement) {
    const auto* call = NodeCast<const FunctionCall>(&statement);
    const auto* name = call ? NodeCast<const Identifier>(call->name.get()) : nullptr;
    if (name == nullptr) {
        return nullptr;
    }
    const OperatorFunctionTable& table = OperatorFunctionTable::Instance();
    return table.Binary(name->name) || table.Unary(name->name) ? name : nullptr;
}

} // namespace

Node* FunctionCallOptimizer::VisitFunctionCall(FunctionCall* node) {
    // The children go first: in Add_i16(Add_i16(a, b), c) the inner call is already a typed
    // operator when the outer one is judged.
    NodeVisitorDefaultImpl::VisitFunctionCall(node);
    const auto* name = NodeCast<const Identifier>(node->name.get());
    auto* list = NodeCast<FunctionInputList>(node->arguments.get());
    if (name == nullptr || list == nullptr) {
        return node;
    }
    auto& arguments = list->elements;
    const OperatorFunctionTable& table = OperatorFunctionTable::Instance();
    if (const std::optional<int> operatorCode = table.Binary(name->name)) {
        // Two arguments suit any binary operator, three or more only one that is no comparison:
        // folding a, b, c under Less would compare the result of a < b with c. None or one
        // argument fails here too, which keeps ChainResultType off an empty list.
        const bool chain = arguments.size() == 2 || (arguments.size() >= 3 && !table.IsComparison(name->name));
        if (!chain || !SameResult(*node, ChainResultType(*operatorCode, arguments))) {
            return node;
        }
        // FoldLeft still reads the call's positions, so it runs before the call is passed to
        // Adopt.
        std::unique_ptr<Node> replacement = FoldLeft(*operatorCode, arguments, *node);
        Adopt(node);
        return replacement.release();
    }
    // Reached only by names that are not in the binary table. A unary function called with any
    // other number of arguments stays a call.
    if (const std::optional<int> operatorCode = table.Unary(name->name); operatorCode && arguments.size() == 1) {
        const int type = UnaryResultType(*operatorCode, *arguments.front());
        if (!SameResult(*node, type)) {
            return node;
        }
        auto replacement = std::make_unique<UnaryOperator>(*operatorCode, std::move(arguments.front()));
        arguments.clear();
        replacement->dataType = type;
        replacement->pos1 = node->pos1;
        replacement->pos2 = node->pos2;
        Adopt(node);
        return replacement.release();
    }
    return node;
}

Node* FunctionCallOptimizer::VisitStatementList(StatementList* node) {
    for (auto& statement : node->elements) {
        if (statement && OperatorFunctionName(*statement) != nullptr) {
            // Accepting the statement itself would lead to VisitFunctionCall, which could put an
            // operator in its place. The cast holds because OperatorFunctionName gives a name only
            // for a FunctionCall.
            AcceptChild(static_cast<FunctionCall&>(*statement).arguments, *this);
        } else {
            AcceptChild(statement, *this);
        }
    }
    return node;
}

} // namespace analysis
