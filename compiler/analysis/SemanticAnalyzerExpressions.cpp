// The half of the semantic analysis that types expressions, assignments, conditions and calls.

#include "compiler/analysis/AssignmentCompatibility.h"
#include "compiler/analysis/DataTypeRules.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/OperatorResultTable.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/analysis/TreeEdit.h"
#include "compiler/analysis/TypelessConstantTypeSettingTool.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/com/Bstr.h"
#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <array>
#include <vector>

namespace analysis {

using namespace frontend;

namespace {

// The numeric types from the narrowest, the order in which operators try them.
const std::vector<int> Ascending(OperatorResultTable::NumericTypes().rbegin(),
                                 OperatorResultTable::NumericTypes().rend());

// Passed to Error as plain text, where the other errors here use a MessageId.
constexpr const char* UserUnitStringArgument = "Недопустимый тип входного параметра";

// Library functions that take any number of values of any type after their declared arguments.
constexpr std::array<std::string_view, 2> MessageFunctionPrefixes = {"Сообщение", "Message"};

// A call in an expression must give exactly one value.
void CheckSingleValue(const AbstractOperand& operand) {
    // Only a count of exactly one passes; zero and several get different messages, both placed at
    // the operand itself.
    const auto& node = static_cast<const Node&>(operand);
    if (operand.ResultCount() == 0) {
        throw Error(MessageId::NoValueInExpression, node.pos1, node.pos2);
    }
    if (operand.ResultCount() > 1) {
        throw Error(MessageId::SeveralValuesInExpression, node.pos1, node.pos2);
    }
}

// The operand that stands for a single value: anything else is an error at `at`.
const AbstractOperand& SingleValue(const Node* node, const Node& at) {
    // The position `at` serves only when the node is not an operand; a wrong number of values is
    // reported at the operand's own place.
    const auto* operand = OperandCast(node);
    if (operand == nullptr) {
        throw Error(MessageId::UnknownError, at.pos1, at.pos2);
    }
    CheckSingleValue(*operand);
    return *operand;
}

// Asks about the first value only, and either width of real is enough.
bool AcceptsReal(const AbstractOperand& operand) {
    return operand.HasType(DataType::Real32, 1) || operand.HasType(DataType::Real64, 1);
}

// A typeless real with an integer constant's value and place; null for any other node.
std::unique_ptr<Node> AsReal(const Node* node) {
    const auto* integer = NodeCast<const IntegerConstant>(node);
    if (integer == nullptr) {
        return nullptr;
    }
    return RealConstantAt(integer->value, DataType::None, *integer);
}

// Replacing the slot destroys the old constant, so a pointer or reference taken from the slot
// earlier must be fetched again afterwards. Nodes other than integer constants stay as they are.
void ReplaceByReal(std::unique_ptr<Node>& slot) {
    if (std::unique_ptr<Node> real = AsReal(slot.get())) {
        slot = std::move(real);
    }
}

// Tests a declared type code, where AcceptsReal asks an operand.
bool IsRealType(int type) {
    return type == DataType::Real32 || type == DataType::Real64;
}

// Compares only the start of the name, ignoring letter case: "messageBox" matches "Message", while
// "Mess" is too short and does not.
bool IsMessageFunction(const std::string& name) {
    return std::any_of(MessageFunctionPrefixes.begin(), MessageFunctionPrefixes.end(), [&](std::string_view prefix) {
        return name.size() >= prefix.size() &&
               win::lstrcmpiA(std::string_view(name).substr(0, prefix.size()), prefix) == 0;
    });
}

// The language type of a VARIANT type code of the catalogue; none for a code without one.
std::optional<int> LanguageTypeOf(uint16_t variantType) {
    // Callers treat a code without a language type differently: FindCatalogueSignature keeps the
    // raw code for an argument but gives up on the whole function for a result.
    switch (variantType) {
    case VT_I2:
        return DataType::Integer16;
    case VT_I4:
        return DataType::Integer32;
    case VT_R4:
        return DataType::Real32;
    case VT_R8:
        return DataType::Real64;
    case VT_BSTR:
        return DataType::String;
    case VT_BOOL:
        return DataType::Logical;
    case VT_I1:
        return DataType::Integer8;
    default:
        return std::nullopt;
    }
}

// The default value of a catalogue argument as a node of the argument's language type; null when the type takes no
// default or the value does not convert to it.
std::unique_ptr<Node> DefaultValueNode(int type, const com::Variant& value) {
    // The conversion works on a copy, so the value held by the catalogue keeps its own type.
    com::Variant converted(value);
    switch (type) {
    case DataType::Logical:
    case DataType::Integer8:
    case DataType::Integer16:
    case DataType::Integer32:
        if (converted.ChangeType(VT_I4) != S_OK) {
            return nullptr;
        }
        // Logical and all integer widths share this typeless constant; AnalyseArguments later
        // passes it to the type setting tool together with the declared type.
        return std::make_unique<IntegerConstant>(converted.Get().lVal, DataType::None);
    case DataType::String:
        if (converted.ChangeType(VT_BSTR) != S_OK) {
            return nullptr;
        }
        return std::make_unique<StringConstant>(com::ToUtf8(converted.Get().bstrVal));
    case DataType::Real32:
    case DataType::Real64:
        if (converted.ChangeType(VT_R8) != S_OK) {
            return nullptr;
        }
        // Both real widths are read as VT_R8 and left typeless, for the same reason as the
        // integers.
        return std::make_unique<RealConstant>(converted.Get().dblVal, DataType::None);
    default:
        return nullptr;
    }
}

} // namespace

// The operand is visited first because the search below relies on its types being known.
Node* SemanticAnalyzer::VisitUnaryOperator(UnaryOperator* node) {
    AcceptChild(node->operand, *this);
    const AbstractOperand& operand = SingleValue(node->operand.get(), *node);
    // This test has to precede the loop, which would accept an operand of whatever type the table
    // lists for the operator.
    if (node->operatorCode == OperatorCode::Not && !operand.HasType(DataType::Logical, 1)) {
        throw Error(MessageId::ExpressionTypeMismatch, node->pos1, node->pos2);
    }
    // The first type that both the table and the operand accept wins, so an operand that accepts
    // several types is taken at the narrowest usable one.
    for (const int type : Ascending) {
        const int* result = OperatorResultTable::Instance().Unary(node->operatorCode, type);
        if (result != nullptr && operand.HasType(type, 1)) {
            node->dataType = *result;
            return node;
        }
    }
    throw Error(MessageId::ExpressionTypeMismatch, node->pos1, node->pos2);
}

// Visits only the right operand, so the left one must already have its types when this is called.
// The result type comes from the first pair of operand types that the table knows for the
// operator.
Node* SemanticAnalyzer::LeaveBinaryOperator(BinaryOperator* node) {
    AcceptChild(node->right, *this);
    const auto* leftOperand = OperandCast(node->left.get());
    const auto* rightOperand = OperandCast(node->right.get());
    if (leftOperand != nullptr && rightOperand != nullptr) {
        // An integer constant meeting a real is counted as a real.
        if (AcceptsReal(*leftOperand) && NodeCast<const IntegerConstant>(rightOperand)) {
            // In `x + 2` with a real x, the 2 becomes a real constant here, before the table is
            // searched. At most one side is replaced.
            ReplaceByReal(node->right);
        } else if (AcceptsReal(*rightOperand) && NodeCast<const IntegerConstant>(leftOperand)) {
            ReplaceByReal(node->left);
        }
    }
    // The operands are fetched again because a replacement above may have destroyed the node
    // behind leftOperand or rightOperand. A missing child is reported at the operator, which still
    // has a position.
    const AbstractOperand& left = SingleValue(node->left.get(), node->left ? *node->left : *node);
    const AbstractOperand& right = SingleValue(node->right.get(), node->right ? *node->right : *node);
    const auto& table = OperatorResultTable::Instance();
    // The left type is the outer loop, so a narrow left type is tried with every right type before
    // the left is widened. If the left accepts Integer16 and Integer32 and the right only
    // Integer32, the pair 16 and 32 is tried before 32 and 32.
    for (const int leftType : Ascending) {
        if (!left.HasType(leftType, 1)) {
            continue;
        }
        // The left type is offered to the right operand before its types are tested, since this
        // may settle the type of a constant there. The left operand gets its turn only once a pair
        // has matched.
        TypelessConstantTypeSettingTool::Apply(node->right.get(), leftType);
        for (const int rightType : Ascending) {
            const int result = table.Binary(node->operatorCode, leftType, rightType);
            if (result != DataType::None && right.HasType(rightType, 1)) {
                TypelessConstantTypeSettingTool::Apply(node->left.get(), rightType);
                node->dataType = result;
                return node;
            }
        }
    }
    throw Error(MessageId::ExpressionTypeMismatch, node->pos1, node->pos2);
}

// Handles two forms: a single variable, checked here, and a list of targets for a call with
// several results, checked by AssignResults. A constant as target is refused before either form is
// considered.
Node* SemanticAnalyzer::VisitAssignmentStatement(AssignmentStatement* node) {
    AcceptChild(node->target, *this);
    AcceptChild(node->value, *this);
    Node* target = node->target.get();
    if (ConstantCast(target)) {
        throw Error(MessageId::AssignmentToConstant, target->pos1, target->pos2);
    }
    const auto* value = OperandCast(node->value.get());
    if (const auto* variable = VariableCast(target); variable && value) {
        CheckSingleValue(*value);
        if (AcceptsReal(*variable)) {
            ReplaceByReal(node->value);
            // ReplaceByReal may have destroyed the node that value pointed to, so the pointer is
            // read again before CanAssign and GetOperandType use it.
            value = static_cast<const AbstractOperand*>(node->value.get());
        }
        TypelessConstantTypeSettingTool::Apply(node->value.get(), GetOperandType(*variable, 1));
        // A string on either side is refused whatever CanAssign would answer, so even a string
        // assigned to a string variable is a type mismatch.
        if (GetOperandType(*variable, 1) == DataType::String || GetOperandType(*value, 1) == DataType::String ||
            !CanAssign(*value, *variable, 1)) {
            throw Error(MessageId::AssignmentTypeMismatch, node->pos1, node->pos2);
        }
        return node;
    }
    if (auto* targets = NodeCast<FunctionReturnList>(target); targets && value) {
        AssignResults(*node, *targets, *value);
        return node;
    }
    // Reached when the target is neither a variable nor a list of targets, or when the value is
    // not an operand.
    throw Error(MessageId::SyntaxError, node->pos1, node->pos2);
}

void SemanticAnalyzer::AssignResults(AssignmentStatement& statement, FunctionReturnList& targets,
                                     const AbstractOperand& value) {
    // Empty places count too: three results need three elements, even if the middle one is left
    // blank.
    if (static_cast<int>(targets.elements.size()) != value.ResultCount()) {
        throw Error(MessageId::ResultCountMismatch, statement.pos1, statement.pos2);
    }
    int resultIndex = 0;
    for (const auto& element : targets.elements) {
        // Results are numbered from 1, and the number advances before an empty place is skipped.
        // With the targets a, blank, b, the variable b is therefore checked against result 3, not
        // 2.
        ++resultIndex;
        if (IsEmpty(element.get())) {
            continue;
        }
        if (ConstantCast(element.get())) {
            throw Error(MessageId::AssignmentToConstant, targets.pos1, targets.pos2);
        }
        const auto* variable = VariableCast(element.get());
        if (variable == nullptr) {
            throw Error(MessageId::SyntaxError, statement.pos1, statement.pos2);
        }
        if (!CanAssign(value, *variable, resultIndex)) {
            throw Error(MessageId::AssignmentTypeMismatch, statement.pos1, statement.pos2);
        }
    }
}

// An error in the condition is reported here and goes no further, so both branches are still
// analysed. The branches stand outside the try block, so an error that escapes from them passes to
// the caller.
Node* SemanticAnalyzer::VisitIfStatement(IfStatement* node) {
    try {
        AcceptChild(node->condition, *this);
        const auto* condition = OperandCast(node->condition.get());
        if (condition != nullptr && !condition->HasType(DataType::Logical, 1)) {
            throw Error(MessageId::ConditionNotLogical, node->condition->pos1, node->condition->pos2);
        }
    } catch (const Error& error) {
        ReportError(error);
    }
    AcceptChild(node->thenBranch, *this);
    AcceptChild(node->elseBranch, *this);
    return node;
}

// Looks the name up in procedures_, so the project's procedures must be registered before any call
// is visited. When the callee is not a plain identifier, the error carries an empty name.
Node* SemanticAnalyzer::VisitProcedureCall(ProcedureCall* node) {
    const auto* name = NodeCast<const Identifier>(node->callee.get());
    if (name == nullptr || !procedures_.contains(name->name)) {
        const Node& at = node->callee ? *node->callee : *node;
        throw Error(MessageId::ProcedureMissing, at.pos1, at.pos2, name ? name->name : std::string());
    }
    return node;
}

// User units are searched first, so one of them hides a library function of the same name. The
// result points into userUnits_ or to scratch, so it must not be used after scratch is gone.
const UnitSignature* SemanticAnalyzer::FindFunctionSignature(const std::string& name, UnitSignature& scratch) const {
    if (const auto found = userUnits_.find(name); found != userUnits_.end()) {
        return &found->second;
    }
    return FindCatalogueSignature(name, scratch) ? &scratch : nullptr;
}

// The signature is built in a local and moved out at the end, so on failure the caller's object is
// untouched. False means more than an unknown name: a default value that cannot be converted or a
// result without a language type also ends here, and VisitFunctionCall then reports the function
// as missing.
bool SemanticAnalyzer::FindCatalogueSignature(const std::string& name, UnitSignature& signature) const {
    const int index = catalogue_.FindFunction(name);
    if (index < 0) {
        return false;
    }
    const CachedFunction& function = catalogue_.GetFunction(index);
    UnitSignature found;
    found.isNumbering = function.IsNumbering();
    found.isArgsCountIndefinite = function.IsArgsCountIndefinite();
    for (int i = 0; i < function.GetArgCount(); ++i) {
        const CachedFuncArg& argument = function.GetArg(i);
        const int type = LanguageTypeOf(argument.GetType()).value_or(argument.GetType());
        // An Empty node marks an argument without a default; AnalyseArguments looks for it when
        // the call leaves the place blank.
        std::unique_ptr<Node> defaultValue = std::make_unique<Empty>();
        if (argument.IsValue()) {
            defaultValue = DefaultValueNode(type, argument.GetValue());
            if (!defaultValue) {
                return false;
            }
        }
        found.AddArgument(std::make_unique<VariableInfo>(type, std::make_unique<Identifier>(argument.GetName()),
                                                         std::move(defaultValue)));
    }
    for (int i = 0; i < function.GetRetCount(); ++i) {
        const CachedFuncRet& result = function.GetRet(i);
        // The type is needed in full here, because VisitFunctionCall copies it into the call as
        // the type of the expression.
        const std::optional<int> type = LanguageTypeOf(result.GetType());
        if (!type) {
            return false;
        }
        found.AddResult(std::make_unique<VariableInfo>(*type, std::make_unique<Identifier>(result.GetName()),
                                                       std::make_unique<Empty>()));
    }
    signature = std::move(found);
    return true;
}

Node* SemanticAnalyzer::VisitFunctionCall(FunctionCall* node) {
    AcceptChild(node->arguments, *this);
    // The argument types just found choose the overload, which is then looked up like any other name.
    node->Accept(overloading_);
    // The name is read only after the overload has been chosen, because that step may change it.
    const auto* name = NodeCast<const Identifier>(node->name.get());
    if (name == nullptr) {
        return node;
    }
    // Must live until the result types are copied below, since signature may point to it.
    UnitSignature scratch;
    const UnitSignature* signature = FindFunctionSignature(name->name, scratch);
    if (signature == nullptr) {
        throw Error(MessageId::FunctionMissing, name->pos1, name->pos2, name->name);
    }
    if (NodeCast<FunctionInputList>(node->arguments.get())) {
        AnalyseArguments(*node, name->name, *signature);
    }
    for (const auto& result : signature->Results()) {
        // Types are appended in the order of the declared results, so a call should pass through
        // here only once.
        node->resultTypes.push_back(result->dataType);
    }
    return node;
}

// The caller must have made sure that the arguments are a FunctionInputList, as the cast is
// unchecked. Works in three steps: match arguments with declared ones and fill in defaults, check
// the count, then type the extra arguments.
void SemanticAnalyzer::AnalyseArguments(FunctionCall& call, const std::string& name, const UnitSignature& signature) {
    auto& list = static_cast<FunctionInputList&>(*call.arguments);
    auto& arguments = list.elements;
    const auto& declared = signature.Arguments();
    // With four arguments and two declared, two are paired and two are extra. With one argument
    // and two declared, one is paired and the count check rejects the call, but a type error in
    // that pair is reported first.
    const std::size_t paired = std::min(arguments.size(), declared.size());
    for (std::size_t i = 0; i < paired; ++i) {
        const int type = declared[i]->dataType;
        if (const auto* operand = OperandCast(arguments[i].get())) {
            CheckSingleValue(*operand);
        }
        // Recorded before the blank instance number is skipped, so that argumentTypes stays in
        // step with the arguments.
        call.argumentTypes.push_back(type);
        // Remembered now because a blank place may be filled with a default below; the type checks
        // apply only to what the call itself supplied.
        const bool given = !IsEmpty(arguments[i].get());
        if (!given) {
            // The instance number of an algoblock is supplied later.
            if (i == 0 && signature.isNumbering) {
                continue;
            }
            Node* defaultValue = declared[i]->initialValue.get();
            if (defaultValue == nullptr || IsEmpty(defaultValue)) {
                throw Error(MessageId::ArgumentWithoutDefault, arguments[i]->pos1, arguments[i]->pos2);
            }
            // The default is cloned because the signature keeps its own node and serves other
            // calls too.
            arguments[i] = CloneAt(*defaultValue, 0, 0);
        }
        // Comes before the type check, so that an integer constant given for a real argument is
        // judged as a real.
        if (IsRealType(type)) {
            ReplaceByReal(arguments[i]);
        }
        if (given) {
            // Fetched anew, as the argument may have just been replaced by a real constant.
            const auto* operand = OperandCast(arguments[i].get());
            if (operand == nullptr || !AcceptsAnyOf(*operand, type, 1)) {
                throw Error(MessageId::ArgumentTypeMismatch, arguments[i]->pos1, arguments[i]->pos2);
            }
            // User functions and algoblocks refuse string values even where the declared type
            // would accept them; library functions do not.
            if (signature.isUserUnit && operand->HasType(DataType::String, 1)) {
                throw Error(UserUnitStringArgument, arguments[i]->pos1, arguments[i]->pos2);
            }
        }
        // Runs for defaults as well, which DefaultValueNode creates without a type.
        TypelessConstantTypeSettingTool::Apply(arguments[i].get(), type);
    }
    // A call such as `f()` can arrive with a single blank argument. For a function that declares
    // none, it is dropped so that the count check does not take it for an extra argument.
    if (declared.empty() && arguments.size() == 1 && IsEmpty(arguments.front().get())) {
        list.ClearNodeList();
    }
    // Defaults do not make up for places left out: with two declared arguments, `f(1)` fails even
    // if the second has a default, as only a blank place is filled. Extra arguments need
    // isArgsCountIndefinite.
    if (declared.size() > arguments.size() ||
        (!signature.isArgsCountIndefinite && arguments.size() > declared.size())) {
        throw Error(MessageId::ArgumentCountMismatch, list.pos1, list.pos2);
    }
    // After the count check all declared arguments are paired, so this is the type of the last
    // declared one, which also governs the extra arguments. With none declared, there is no type
    // to hold them to.
    const int lastType = paired == 0 ? DataType::None : declared[paired - 1]->dataType;
    const bool anyType = lastType == DataType::None || IsMessageFunction(name);
    for (std::size_t i = paired; i < arguments.size(); ++i) {
        const auto* operand = OperandCast(arguments[i].get());
        if (operand == nullptr) {
            throw Error(MessageId::ArgumentWithoutDefault, arguments[i]->pos1, arguments[i]->pos2);
        }
        if (anyType) {
            // With no type imposed, the argument's own type is recorded and its constants are left
            // alone.
            call.argumentTypes.push_back(GetOperandType(*operand, 1));
            continue;
        }
        if (!AcceptsAnyOf(*operand, lastType, 1)) {
            throw Error(MessageId::ArgumentTypeMismatch, arguments[i]->pos1, arguments[i]->pos2);
        }
        // An extra argument is recorded under the last declared type, not its own, just as the
        // paired ones are recorded under theirs.
        call.argumentTypes.push_back(lastType);
        TypelessConstantTypeSettingTool::Apply(arguments[i].get(), lastType);
    }
}

} // namespace analysis
