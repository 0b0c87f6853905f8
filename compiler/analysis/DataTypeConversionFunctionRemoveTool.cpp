/*
 * Replaces each nested call of a listed conversion function by its single argument. VisitProject
 * first gathers the names the project defines itself, and IsConversionCall uses them to rule out
 * calls of the project's own units. VisitStatementList handles a call that is itself a statement
 * separately, since only its arguments may be rewritten.
 */
#include "compiler/analysis/DataTypeConversionFunctionRemoveTool.h"

#include "compiler/frontend/SyntaxTree.h"

namespace analysis {

using namespace frontend;

DataTypeConversionFunctionRemoveTool::DataTypeConversionFunctionRemoveTool()
    : conversionFunctions_{
          "i8b",    "i16b",   "i16i8",  "i32b",   "i32i8",  "i32i16", "r32b",   "r32i8", "r32i16",
          "r32i32", "r64b",   "r64i8",  "r64i16", "r64i32", "r64r32", "ц8л",    "ц16л",  "ц16ц8",
          "ц32л",   "ц32ц8",  "ц32ц16", "в32л",   "в32ц8",  "в32ц16", "в32ц32", "в64л",  "в64ц8",
          "в64ц16", "в64ц32", "в64в32", "лц",     "лв",     "цл",     "цв",     "вл",    "вц",
      } {}

Node* DataTypeConversionFunctionRemoveTool::VisitProject(Project* node) {
    // Names are gathered before the walk because a call may be visited before the unit that
    // declares its function; clearing drops those of an earlier project.
    projectFunctions_.clear();
    for (const auto* units : {&node->functions, &node->algoblocks}) {
        for (const auto& unit : *units) {
            const Function* function = FunctionCast(unit.get());
            if (const auto* name = function ? NodeCast<const Identifier>(function->name.get()) : nullptr) {
                projectFunctions_.insert(name->name);
            }
        }
    }
    return NodeVisitorDefaultImpl::VisitProject(node);
}

bool DataTypeConversionFunctionRemoveTool::IsConversionCall(const Node* node) const {
    const auto* call = NodeCast<const FunctionCall>(node);
    if (call == nullptr) {
        return false;
    }
    const auto* name = NodeCast<const Identifier>(call->name.get());
    return name != nullptr && conversionFunctions_.contains(name->name) && !projectFunctions_.contains(name->name);
}

Node* DataTypeConversionFunctionRemoveTool::VisitFunctionCall(FunctionCall* node) {
    // Arguments go first, so r64r32(i32i16(x)) loses its inner call, then the outer one, and ends
    // as x.
    NodeVisitorDefaultImpl::VisitFunctionCall(node);
    auto* arguments = NodeCast<FunctionInputList>(node->arguments.get());
    if (!IsConversionCall(node) || arguments == nullptr || arguments->elements.size() != 1) {
        return node;
    }
    // The argument is moved out before the call is given up, so it no longer belongs to the call.
    std::unique_ptr<Node> argument = std::move(arguments->elements.front());
    Adopt(node);
    return argument.release();
}

Node* DataTypeConversionFunctionRemoveTool::VisitStatementList(StatementList* node) {
    for (auto& statement : node->elements) {
        if (IsConversionCall(statement.get())) {
            // Visiting the call itself would put its bare argument in the statement's place.
            AcceptChild(static_cast<FunctionCall&>(*statement).arguments, *this);
        } else {
            AcceptChild(statement, *this);
        }
    }
    return node;
}

} // namespace analysis
