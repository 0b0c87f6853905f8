/*
 * Compares the data types in a syntax tree with those the target's run-time version has, and
 * rewrites or reports the nodes that do not fit. The constructor settles from the version whether
 * the type checks apply; on a modern target they let everything through. On an older one the
 * children are visited before the parent is judged, so operators, assignments and calls see
 * constants whose types the constant visits have already mapped. Unit visits record the source
 * file name before they descend, because reports carry positions only.
 */
#include "compiler/analysis/VersionInfoChecker_v2_2.h"

#include "common/TargetVersionTable.h"
#include "compiler/analysis/DataTypeRules.h"
#include "compiler/analysis/TypelessConstantTypeSettingTool.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"

#include <cmath>

namespace analysis {

using namespace frontend;

namespace {

// Says in Russian that this platform does not support leaving an algoblock's number implicit. It
// goes to Error as plain text, where the other reports here pass a MessageId.
constexpr const char* ImplicitAlgoblockNumberText =
    "Для данной платформы не поддерживается неявное задание номера алгоблока";

// The target's version code is looked up under two numbering schemes, 0 and 1, each with its own
// minimum, and reaching either minimum is enough.
bool IsAtLeast(const ProjectSettings& settings, int32_t major, int32_t minor, int32_t schemeOneMajor,
               int32_t schemeOneMinor) {
    const auto& table = common::TargetVersionTable::Instance();
    const auto code = static_cast<int32_t>(settings.Target().m_ver);
    return table.IsAtLeast(code, 0, major, minor, 0) || table.IsAtLeast(code, 1, schemeOneMajor, schemeOneMinor, 0);
}

void SetCurrentFileName(const std::string& sourceName) {
    // Without an active translation context there is nowhere to keep the name, and the call does
    // nothing.
    if (TranslationContext* context = TranslationContext::Active())
        context->SetCurrentFileName(sourceName);
}

void Report(MessageId id, const Node& at) {
    ReportError(Error(id, at.pos1, at.pos2));
}

// A typeless real constant that the 32-bit real type holds, or one typed so.
bool IsReal32Acceptable(const RealConstant& constant) {
    // A constant that already has a type is judged by that type alone; its value is not looked at.
    if (constant.dataType != DataType::None)
        return constant.dataType == DataType::Real32;
    // The limits lie at the smallest normal and the largest 32-bit float. Zero needs its own test
    // because it is below the lower limit. So -2.5 passes, while 1e-40 and 1e39 do not.
    const double magnitude = std::fabs(constant.value);
    return magnitude == 0 || (magnitude >= 1.1754944e-38 && magnitude <= 3.4028235e38);
}

// Re-types a constant operand that does not take the common type of its operator.
void Retype(AbstractOperand& operand, int type) {
    // The type is cleared to None, the mark of a typeless constant, before the tool sets the new
    // one. A constant that is neither integer nor real reaches the tool with its type unchanged.
    if (auto* integer = NodeCast<IntegerConstant>(&operand))
        integer->dataType = DataType::None;
    else if (auto* real = NodeCast<RealConstant>(&operand))
        real->dataType = DataType::None;
    TypelessConstantTypeSettingTool::Apply(&operand, type);
}

// This test and the two after it depend on the order of the values in OperatorCode: a code
// inserted between Plus and Divide would count as arithmetic.
bool IsArithmetic(int code) {
    return code >= OperatorCode::Plus && code <= OperatorCode::Divide;
}
bool IsComparison(int code) {
    return code >= OperatorCode::Less && code <= OperatorCode::GreaterOrEqual;
}
bool IsLogical(int code) {
    return code >= OperatorCode::And && code <= OperatorCode::ExclusiveOr;
}

} // namespace

// Modern means at least 8.0 in scheme 0 or 2.2 in scheme 1; implicit algoblock numbers need 7.1 or
// 2.1. In the type map only Integer8 changes, to Integer16. The settings are held by reference and
// read again when the catalogue is built, so they must outlive the checker.
VersionInfoChecker_v2_2::VersionInfoChecker_v2_2(const ProjectSettings& settings)
    : settings_(settings), modern_(IsAtLeast(settings, 8, 0, 2, 2)),
      knowsImplicitAlgoblockNumbers_(IsAtLeast(settings, 7, 1, 2, 1)),
      constantTypes_{{DataType::Logical, DataType::Logical},     {DataType::Integer8, DataType::Integer16},
                     {DataType::Integer16, DataType::Integer16}, {DataType::Integer32, DataType::Integer32},
                     {DataType::Real32, DataType::Real32},       {DataType::Real64, DataType::Real64}} {}

VersionInfoChecker_v2_2::~VersionInfoChecker_v2_2() = default;

// Only three types are refused on an older target; any other value, None included, counts as
// supported.
bool VersionInfoChecker_v2_2::IsTypeSupported(int type) const {
    return modern_ || (type != DataType::Integer8 && type != DataType::Integer32 && type != DataType::Real64);
}

bool VersionInfoChecker_v2_2::IsLibraryFunction(const FunctionCall& call) {
    // A call whose name is not a plain identifier cannot be looked up and counts as no library
    // function.
    const auto* name = NodeCast<const Identifier>(call.name.get());
    if (name == nullptr)
        return false;
    if (!catalogue_)
        catalogue_ = std::make_unique<LibrarianCache>(settings_.Target());
    return catalogue_->FindFunction(name->name) >= 0;
}

Node* VersionInfoChecker_v2_2::VisitProgram(Program* node) {
    // Set before descending, so that problems found inside the unit are reported under its own
    // file.
    SetCurrentFileName(node->sourceName);
    return NodeVisitorDefaultImpl::VisitProgram(node);
}

Node* VersionInfoChecker_v2_2::VisitProcedure(Procedure* node) {
    SetCurrentFileName(node->sourceName);
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* VersionInfoChecker_v2_2::VisitFunction(Function* node) {
    SetCurrentFileName(node->sourceName);
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

// Needs no test of modern_, since IsTypeSupported accepts every type then. The three declaration
// visits return from here without the default visit, so the walk does not go below a declaration.
Node* VersionInfoChecker_v2_2::CheckDeclaration(Node* node, int type) {
    if (!IsTypeSupported(type))
        Report(MessageId::UnsupportedDeclarationType, *node);
    return node;
}

Node* VersionInfoChecker_v2_2::VisitVariableInfo(VariableInfo* node) {
    return CheckDeclaration(node, node->dataType);
}
Node* VersionInfoChecker_v2_2::VisitConstantInfo(ConstantInfo* node) {
    return CheckDeclaration(node, node->dataType);
}
Node* VersionInfoChecker_v2_2::VisitArrayInfo(ArrayInfo* node) {
    return CheckDeclaration(node, node->dataType);
}

// Types absent from the map, such as None, come back unchanged.
int VersionInfoChecker_v2_2::MappedType(int type) const {
    const auto mapped = constantTypes_.find(type);
    return mapped == constantTypes_.end() ? type : mapped->second;
}

Node* VersionInfoChecker_v2_2::VisitIntegerConstant(IntegerConstant* node) {
    if (modern_)
        return node;
    // Mapping comes before the test: an Integer8 constant becomes Integer16 and passes, while
    // Integer32 maps to itself and is reported.
    node->dataType = MappedType(node->dataType);
    if (!node->IsType(DataType::Integer16) && !node->IsType(DataType::Logical))
        Report(MessageId::ConstantOutOfRange, *node);
    return node;
}

Node* VersionInfoChecker_v2_2::VisitRealConstant(RealConstant* node) {
    if (modern_)
        return node;
    // Real types map to themselves, so a constant typed Real64 is reported even when its value
    // would fit in 32 bits; a typeless one is judged by magnitude.
    node->dataType = MappedType(node->dataType);
    if (!IsReal32Acceptable(*node))
        Report(MessageId::ConstantOutOfRange, *node);
    return node;
}

Node* VersionInfoChecker_v2_2::LeaveBinaryOperator(BinaryOperator* node) {
    NodeVisitorDefaultImpl::LeaveBinaryOperator(node);
    auto* left = OperandCast(node->left.get());
    auto* right = OperandCast(node->right.get());
    if (modern_ || left == nullptr || right == nullptr)
        return node;
    // The 1 picks the first result, which matters when an operand is a call with several.
    const int common = PromoteTypes(GetOperandType(*left, 1), GetOperandType(*right, 1));
    // A variable cannot change its type, so only a constant is adapted, and at most one side of
    // the operator.
    if (ConstantCast(left) != nullptr) {
        if (!left->IsType(common))
            Retype(*left, common);
    } else if (ConstantCast(right) != nullptr && !right->IsType(common)) {
        Retype(*right, common);
    }
    const int code = node->operatorCode;
    // Operators outside the three groups below are accepted as they are.
    bool sound = true;
    if (IsArithmetic(code)) {
        // Arithmetic is strict: both operands must have the type of the result.
        sound = left->IsType(node->dataType) && right->IsType(node->dataType);
    } else if (IsComparison(code)) {
        // For a comparison it is enough that one operand accepts the type of the other. Two
        // logical operands can only be tested for equality or inequality, as they have no order.
        sound = left->IsType(GetOperandType(*right, 1)) || right->IsType(GetOperandType(*left, 1));
        if (left->IsType(DataType::Logical) && right->IsType(DataType::Logical))
            sound = sound && (code == OperatorCode::Equal || code == OperatorCode::NotEqual);
    } else if (IsLogical(code)) {
        sound = left->IsType(DataType::Logical) && right->IsType(DataType::Logical);
    }
    if (!sound)
        Report(MessageId::ExpressionTypeMismatch, *node);
    return node;
}

Node* VersionInfoChecker_v2_2::VisitAssignmentStatement(AssignmentStatement* node) {
    // The value is walked first, so its constants are mapped and its inner operators checked
    // before the types are compared.
    NodeVisitorDefaultImpl::VisitAssignmentStatement(node);
    if (modern_)
        return node;
    // A list of targets takes the results of one call. If the value is something other than a
    // call, the list is not checked here.
    if (const auto* targets = NodeCast<const FunctionReturnList>(node->target.get())) {
        if (const auto* call = NodeCast<const FunctionCall>(node->value.get()))
            CheckCallResults(*targets, *call);
        return node;
    }
    const auto* variable = OperandCast(node->target.get());
    const auto* value = OperandCast(node->value.get());
    if (variable == nullptr || value == nullptr)
        return node;
    if (ConstantCast(value) != nullptr) {
        // This may replace node->value and destroy the old constant, so the pointer taken above
        // must not be used afterwards.
        CheckConstantAssignment(*node);
    } else if (!variable->IsType(GetOperandType(*value, 1)) && !value->IsType(GetOperandType(*variable, 1))) {
        Report(MessageId::AssignmentTypeMismatch, *node);
    }
    return node;
}

void VersionInfoChecker_v2_2::CheckCallResults(const NodeList& targets, const FunctionCall& call) {
    // Skipped entries still take up a result: in a list of three with the middle one empty, the
    // third target has i = 2 and is compared with result 3.
    for (std::size_t i = 0; i < targets.elements.size(); ++i) {
        const Node* entry = targets.elements[i].get();
        if (entry == nullptr || IsEmpty(entry))
            continue;
        const auto* variable = VariableCast(entry);
        // Unlike a type mismatch, an entry that is not a variable is thrown as an error and ends
        // the check of this list.
        if (variable == nullptr)
            throw Error(MessageId::SyntaxError, entry->pos1, entry->pos2);
        const int index = static_cast<int>(i) + 1;
        if (!variable->IsType(GetOperandType(call, index)) && !call.HasType(GetOperandType(*variable, 1), index))
            Report(MessageId::AssignmentTypeMismatch, *entry);
    }
}

// An old target moves a constant into a variable without conversion, so the constant must be of the variable's
// class. An integer constant for a real variable becomes the same value as a real; a real constant for an
// integer variable would lose its fraction, which is reported instead of guessed.
void VersionInfoChecker_v2_2::CheckConstantAssignment(AssignmentStatement& node) {
    const auto& variable = dynamic_cast<const AbstractOperand&>(*node.target);
    auto& constant = dynamic_cast<AbstractOperand&>(*node.value);
    const bool variableIsReal = variable.IsType(DataType::Real32);
    // Only real against non-real matters here; an integer constant for a logical variable, for
    // example, passes.
    if (variableIsReal == constant.IsType(DataType::Real32))
        return;
    const auto* integer = NodeCast<const IntegerConstant>(&constant);
    // Two cases end here: a real constant for a non-real variable, and a constant for a real
    // variable that is not an integer constant.
    if (!variableIsReal || integer == nullptr) {
        Report(MessageId::AssignmentTypeMismatch, node);
        return;
    }
    // The constant 3 becomes 3.0 of type Real32, placed at the target's position. The value must
    // be read before the last assignment, which destroys the integer node.
    auto real = std::make_unique<RealConstant>(static_cast<double>(integer->value), DataType::Real32);
    real->pos1 = node.target->pos1;
    real->pos2 = node.target->pos2;
    node.value = std::move(real);
}

Node* VersionInfoChecker_v2_2::VisitFunctionCall(FunctionCall* node) {
    NodeVisitorDefaultImpl::VisitFunctionCall(node);
    if (modern_)
        return node;
    auto* arguments = dynamic_cast<NodeList*>(node->arguments.get());
    if (arguments == nullptr)
        return node;
    for (std::size_t i = 0; i < arguments->elements.size(); ++i) {
        auto* argument = OperandCast(arguments->elements[i].get());
        if (argument == nullptr) {
            // An argument that is not an operand is one left out. The version is tested first, so
            // the catalogue is not read for this on targets that know implicit numbers.
            if (!knowsImplicitAlgoblockNumbers_ && IsLibraryFunction(*node))
                ReportError(Error(ImplicitAlgoblockNumberText, node->pos1, node->pos2));
            continue;
        }
        // Arguments beyond the recorded types have nothing to be compared with.
        if (i >= node->argumentTypes.size())
            continue;
        auto* integer = NodeCast<IntegerConstant>(argument);
        // A constant that can serve as Logical keeps its type. Otherwise Integer8 is widened both
        // in the constant and in the recorded argument type, since changing just one would make
        // the comparison below fail.
        if (integer != nullptr && !integer->IsType(DataType::Logical) && integer->IsType(DataType::Integer8)) {
            integer->dataType = DataType::Integer16;
            node->argumentTypes[i] = DataType::Integer16;
        }
        if (!argument->IsType(node->argumentTypes[i]))
            Report(MessageId::ArgumentTypeMismatch, *argument);
    }
    return node;
}

} // namespace analysis
