/*
 * Checks the declarations, names, array indexes, loops and system variables of a project, and
 * rewrites the tree on the way: a used name becomes a constant's value, a typed variable or a loop
 * variable. VisitProject checks the project dictionaries, registers the units, builds the overload
 * table and only then walks the bodies. Values and indexes are visited before they are checked,
 * because the visit may replace them. Block declarations last until their statement block ends,
 * loop variables until their loop ends. Failed checks mostly throw Error, which the element loops
 * catch, so that one bad element does not stop the others.
 */
#include "compiler/analysis/SemanticAnalyzer.h"

#include "common/CodeFileLimits.h"
#include "compiler/analysis/AttributeTypeSource.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SystemVariablePrefix.h"
#include "compiler/analysis/TreeEdit.h"
#include "compiler/analysis/TypelessConstantTypeSettingTool.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/NodeVirtualConstructor.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/com/VarType.h"

#include <cstdlib>
#include <optional>

namespace analysis {

using namespace frontend;

namespace {

constexpr int32_t InternalVariableLimit = 9999;
constexpr int32_t TimerLimit = 1024;

// The largest number of an internal variable or timer kind; none for the kinds numbered by the database.
std::optional<int32_t> NumberLimitOf(int kind) {
    // The limits go by runs of kind codes, so a kind numbered between two of these bounds takes
    // the limit of that run.
    if (kind >= SystemVariableKind::PV && kind <= SystemVariableKind::PL) {
        return InternalVariableLimit;
    }
    if (kind >= SystemVariableKind::TS && kind <= SystemVariableKind::TCH) {
        return TimerLimit;
    }
    return std::nullopt;
}

// Whether every bound of the values given by integer constants lies within first..last; other values pass.
bool ValuesWithin(const ForParameterValueList& values, int64_t first, int64_t last) {
    for (const auto& element : values.elements) {
        const auto* value = NodeCast<const ForParameterValue>(element.get());
        if (value == nullptr) {
            continue;
        }
        const auto* from = NodeCast<const IntegerConstant>(value->From());
        const auto* to = NodeCast<const IntegerConstant>(value->To());
        if (from == nullptr || to == nullptr) {
            continue;
        }
        // Both ends are tested against both limits because a range may run downward: 5 to 0 within
        // 1..10 fails on its second bound.
        for (const int64_t bound : {from->value, to->value}) {
            if (bound < first || bound > last) {
                return false;
            }
        }
    }
    return true;
}

// The smallest type that holds an integer value.
int SmallestTypeOf(int32_t value) {
    // The tests go from narrow to wide and the first match wins: 1 is Logical, 100 is Integer8,
    // 200 is Integer16 and 40000 is Integer32.
    if (value == 0 || value == 1) {
        return DataType::Logical;
    }
    if (value >= -128 && value <= 127) {
        return DataType::Integer8;
    }
    if (value >= -32768 && value <= 32767) {
        return DataType::Integer16;
    }
    return DataType::Integer32;
}

// The unit's declaration of a name, else the project's; null when neither has one.
template <class Info>
const Info* FindDeclaration(const win::NameHashMap<Info*>& block, const ProjectSettings::Dictionary<Info>& project,
                            const win::HashedName& name) {
    if (const auto found = block.find(name); found != block.end()) {
        return found->second;
    }
    const auto found = project.find(name.Text());
    // The block maps hold plain pointers while the project dictionary owns its entries; either way
    // the caller only borrows the declaration.
    return found == project.end() ? nullptr : found->second.get();
}

bool IsRealType(int type) {
    return type == DataType::Real32 || type == DataType::Real64;
}

} // namespace

SemanticAnalyzer::SemanticAnalyzer(const ProjectSettings& settings, const LibrarianCache& catalogue,
                                   const AttributeTypeSource* attributes)
    : settings_(settings), catalogue_(catalogue), attributes_(attributes) {}

// Looks for the name among the block's declarations, the project dictionaries, the registered
// units, the open loops and the library. One hit anywhere makes it taken, so nothing can hide an
// outer name: a block variable may not repeat a project variable or a unit's name. Callers must
// ask before they enter their own name, or they would find themselves.
bool SemanticAnalyzer::IsNameUnique(const std::string& name) const {
    const win::HashedName hashed(name);
    if (blockConstants_.contains(hashed) || blockVariables_.contains(hashed) || blockArrays_.contains(hashed) ||
        settings_.Constants().contains(name) || settings_.Variables().contains(name) ||
        settings_.Arrays().contains(name) || programs_.contains(hashed) || procedures_.contains(hashed) ||
        userUnits_.contains(hashed)) {
        return false;
    }
    for (const ForScope& scope : forScopes_) {
        if (scope.contains(hashed)) {
            return false;
        }
    }
    return catalogue_.FindFunction(name) < 0;
}

// Searches from the innermost loop outward. Null means that no open loop has the name, or that its
// parameter was stored without a value list.
const ForParameterValueList* SemanticAnalyzer::FindForVariable(const win::HashedName& name) const {
    for (auto scope = forScopes_.rbegin(); scope != forScopes_.rend(); ++scope) {
        if (const auto found = scope->find(name); found != scope->end()) {
            return found->second;
        }
    }
    return nullptr;
}

Node* SemanticAnalyzer::VisitProject(Project* node) {
    // A bad dictionary entry ends the pass before any unit is registered or walked.
    if (!CheckProjectDictionaries()) {
        return node;
    }
    // All the units are registered before the first body is walked, so that a declaration in an
    // early unit is also checked against the names of units further down.
    RegisterUnits(*node);
    overloading_.BuildOverloadTable();
    for (auto* units : {&node->programs, &node->procedures, &node->functions, &node->algoblocks}) {
        for (auto& unit : *units) {
            // Whatever a unit's own lists do not catch ends that unit only.
            try {
                AcceptChild(unit, *this);
            } catch (const Error& error) {
                ReportError(error);
            }
        }
    }
    // Without this, a second run with the same analyzer would find its own units already
    // registered and report each as a duplicate.
    programs_.clear();
    procedures_.clear();
    userUnits_.clear();
    return node;
}

// A project dictionary entry named like a library function, or a project array larger than the run-time systems
// hold, ends the pass with its first report.
bool SemanticAnalyzer::CheckProjectDictionaries() {
    SetMessageSource(settings_.ProjectFile());
    for (const auto& [name, declaration] : settings_.Arrays()) {
        // A size that is not an integer constant is not judged here; VisitArrayElement rejects
        // such an array when an element of it is used.
        const auto* size = NodeCast<const IntegerConstant>(declaration->size.get());
        if (size != nullptr && size->value > common::MaxGlobalArrayCount) {
            ReportError(Error(MessageId::GlobalArrayTooLarge, declaration->pos1, declaration->pos2, name,
                              static_cast<long long>(common::MaxGlobalArrayCount)));
            return false;
        }
    }
    // Generic because the three dictionaries hold different kinds of declaration. An index of zero
    // or more means that the library has the name.
    const auto check = [this](const auto& dictionary, MessageId errorId) {
        for (const auto& [name, declaration] : dictionary) {
            if (catalogue_.FindFunction(name) >= 0) {
                ReportError(Error(errorId, 0, 0, name));
                return false;
            }
        }
        return true;
    };
    return check(settings_.Constants(), MessageId::ConstantNotUnique) &&
           check(settings_.Variables(), MessageId::VariableNotUnique) &&
           check(settings_.Arrays(), MessageId::ArrayNotUnique);
}

void SemanticAnalyzer::RegisterUnits(Project& project) {
    // The order decides which of two units with the same name is blamed: when a program and a
    // function share one, the program is registered and the function is reported as not unique.
    const std::pair<std::vector<std::unique_ptr<Node>>*, MessageId> lists[] = {
        {&project.programs, MessageId::ProgramNotUnique},
        {&project.procedures, MessageId::ProcedureNotUnique},
        {&project.functions, MessageId::FunctionNotUnique},
        {&project.algoblocks, MessageId::AlgoblockNotUnique},
    };
    for (const auto& [units, duplicateId] : lists) {
        for (const auto& unit : *units) {
            // Caught per unit, so one duplicate does not keep the rest from being registered. The
            // refused unit stays in the tree and its body is still walked later.
            try {
                RegisterUnit(*unit, duplicateId);
            } catch (const Error& error) {
                ReportError(error);
            }
        }
    }
}

void SemanticAnalyzer::RegisterUnit(Node& unit, MessageId duplicateId) {
    auto* programUnit = ProgramUnitCast(&unit);
    auto* function = FunctionCast(&unit);
    static const std::string noSource;
    SetMessageSource(programUnit ? programUnit->sourceName : function ? function->sourceName : noSource);
    const auto* name = NodeCast<const Identifier>(programUnit ? programUnit->name.get()
                                                  : function  ? function->name.get()
                                                              : nullptr);
    // Also catches a unit that is neither a program unit nor a function, since it has no name to
    // take.
    if (name == nullptr) {
        throw Error(MessageId::UnknownError, unit.pos1, unit.pos2);
    }
    if (!IsNameUnique(name->name)) {
        throw Error(duplicateId, unit.pos1, unit.pos2, name->name);
    }
    // Program is tested first because programUnit is set for programs and procedures alike; what
    // remains after this test is a procedure.
    if (NodeCast<Program>(&unit)) {
        programs_.insert(name->name);
        return;
    }
    if (programUnit != nullptr) {
        procedures_.insert(name->name);
        return;
    }
    // Programs and procedures have returned and unknown units have thrown, so function is not null
    // from here on.
    UnitSignature signature;
    signature.isUserUnit = true;
    if (NodeCast<Algoblock>(function)) {
        signature.isNumbering = true;
        // N is added before the declared inputs, so the first declared input of an algoblock is
        // its second argument.
        signature.AddArgument(std::make_unique<VariableInfo>(DataType::Integer16, std::make_unique<Identifier>("N"),
                                                             std::make_unique<Empty>()));
    }
    for (const auto& [list, isInput] : {std::pair{function->inputs.get(), true}, {function->outputs.get(), false}}) {
        const auto* declarations = dynamic_cast<const NodeList*>(list);
        // The cast gives null for an absent list too, so a function without inputs or outputs
        // simply adds nothing.
        if (declarations == nullptr) {
            continue;
        }
        for (const auto& declaration : declarations->elements) {
            NodeVirtualConstructor copier;
            // The signature gets copies of its own, because the declarations in the tree belong to
            // the tree and are visited and changed later.
            std::unique_ptr<Node> copy = Adopt(declaration->Accept(copier));
            auto* info = NodeCast<VariableInfo>(copy.get());
            if (info == nullptr) {
                throw Error(MessageId::UnknownError, unit.pos1, unit.pos2);
            }
            // Released only after the type check, so that a throw still frees the copy. From here
            // info is the only pointer to it, and the signature takes it over at once.
            copy.release();
            isInput ? signature.AddArgument(std::unique_ptr<VariableInfo>(info))
                    : signature.AddResult(std::unique_ptr<VariableInfo>(info));
        }
    }
    // Entered last, so a unit with a bad declaration leaves no half-built signature behind.
    userUnits_.insert_or_assign(name->name, std::move(signature));
}

Node* SemanticAnalyzer::VisitProgram(Program* node) {
    SetMessageSource(node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* SemanticAnalyzer::VisitProcedure(Procedure* node) {
    SetMessageSource(node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* SemanticAnalyzer::VisitFunction(Function* node) {
    SetMessageSource(node->sourceName);
    // Inputs and outputs are visited first because VisitVariableInfo enters them in
    // blockVariables_, where the body's names are looked up.
    AcceptChild(node->inputs, *this);
    AcceptChild(node->outputs, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* SemanticAnalyzer::VisitStatementBlock(StatementBlock* node) {
    forScopes_.clear();
    // The order matters: constants are entered before variables, so an initial value may use a
    // constant of the same block, and statements come last, when both are known.
    for (Node* list : {static_cast<Node*>(node->constants.get()), static_cast<Node*>(node->variables.get()),
                       node->statements.get()}) {
        if (list != nullptr) {
            list->Accept(*this);
        }
    }
    // Cleared at the end and not at the start, since a function's inputs and outputs are already
    // in these tables when its body begins.
    blockConstants_.clear();
    blockVariables_.clear();
    blockArrays_.clear();
    return node;
}

void SemanticAnalyzer::VisitElementsReporting(std::vector<std::unique_ptr<Node>>& elements) {
    for (auto& element : elements) {
        // The try stands inside the loop, so an error costs one element only. A declaration that
        // fails is not entered, so later uses of its name are reported as undeclared too.
        try {
            AcceptChild(element, *this);
        } catch (const Error& error) {
            ReportError(error);
        }
    }
}

Node* SemanticAnalyzer::VisitVariableDeclarationList(VariableDeclarationList* node) {
    VisitElementsReporting(node->elements);
    return node;
}

Node* SemanticAnalyzer::VisitConstantDeclarationList(ConstantDeclarationList* node) {
    VisitElementsReporting(node->elements);
    return node;
}

Node* SemanticAnalyzer::VisitStatementList(StatementList* node) {
    VisitElementsReporting(node->elements);
    return node;
}

Node* SemanticAnalyzer::VisitVariableInfo(VariableInfo* node) {
    // The initial value is visited before the name is entered, so a variable cannot be initialised
    // from itself.
    AcceptChild(node->initialValue, *this);
    const auto& name = static_cast<const Identifier&>(*node->name);
    if (!IsNameUnique(name.name)) {
        throw Error(MessageId::VariableNotUnique, name.pos1, name.pos2, name.name);
    }
    Node* value = node->initialValue.get();
    TypelessConstantTypeSettingTool::Apply(value, node->dataType);
    if (const auto* real = NodeCast<const RealConstant>(value); real && !real->IsType(node->dataType)) {
        throw Error(MessageId::VariableInitialisationMismatch, value->pos1, value->pos2);
    }
    if (auto* integer = NodeCast<IntegerConstant>(value); integer && !integer->IsType(node->dataType)) {
        // A constant still without a type gets the smallest that holds it, so that the comparison
        // below can judge the fit. An untyped 300 becomes Integer16: too wide for Integer8,
        // accepted for Integer32.
        if (integer->dataType == DataType::None) {
            integer->dataType = SmallestTypeOf(integer->value);
        }
        // A number never initialises a string, however small it is.
        if (integer->dataType >= node->dataType || node->dataType == DataType::String) {
            throw Error(MessageId::VariableInitialisationMismatch, value->pos1, value->pos2);
        }
        if (node->dataType > DataType::Unsupported) {
            // The assignment destroys the integer node, so neither integer nor value may be used
            // after it.
            node->initialValue = RealConstantAt(integer->value, node->dataType, *integer);
        } else {
            integer->dataType = node->dataType;
        }
    }
    // The table keeps a plain pointer to the tree's node, which must stay in place until the block
    // ends and the table is cleared.
    blockVariables_.insert_or_assign(name.name, node);
    return node;
}

Node* SemanticAnalyzer::VisitConstantInfo(ConstantInfo* node) {
    AcceptChild(node->value, *this);
    const auto& name = static_cast<const Identifier&>(*node->name);
    if (!IsNameUnique(name.name)) {
        throw Error(MessageId::ConstantNotUnique, name.pos1, name.pos2, name.name);
    }
    // An integer given for a real constant is replaced by a real one first, so that the checks
    // below see a value of the declared kind.
    if (const auto* integer = NodeCast<const IntegerConstant>(node->value.get());
        integer && IsRealType(node->dataType)) {
        node->value = RealConstantAt(integer->value, node->dataType, *integer);
    }
    // Read only now, because the replacement above destroys the node that was here before.
    Node* value = node->value.get();
    // A typed integer narrower than the declared integer type widens to it: the folding types a negated 1 as Цел8,
    // which would otherwise make "Цел K = -1" a mismatch.
    if (auto* integer = NodeCast<IntegerConstant>(value);
        integer && integer->dataType >= DataType::Logical && integer->dataType != DataType::String &&
        integer->dataType < node->dataType && node->dataType >= DataType::Integer8 &&
        node->dataType <= DataType::Integer64) {
        integer->dataType = node->dataType;
    }
    // A value that is not a constant after its visit, such as the name of a variable, is refused
    // here.
    const auto* constant = ConstantCast(value);
    if (constant == nullptr) {
        throw Error(MessageId::ConstantWithoutValue, value ? value->pos1 : node->pos1,
                    value ? value->pos2 : node->pos2);
    }
    // Must come before the IsType test: constant points to the same node, so the test sees the
    // type set here.
    TypelessConstantTypeSettingTool::Apply(value, node->dataType);
    if (!constant->IsType(node->dataType)) {
        throw Error(MessageId::ConstantValueMismatch, value->pos1, value->pos2);
    }
    blockConstants_.insert_or_assign(name.name, node);
    return node;
}

Node* SemanticAnalyzer::VisitArrayInfo(ArrayInfo* node) {
    AcceptChild(node->size, *this);
    const auto& name = static_cast<const Identifier&>(*node->name);
    if (!IsNameUnique(name.name)) {
        throw Error(MessageId::ArrayNotUnique, name.pos1, name.pos2, name.name);
    }
    if (node->dataType == DataType::String) {
        throw Error(MessageId::ArrayTypeInvalid, node->pos1, node->pos2);
    }
    // A named constant works as a size, because the visit above has replaced the name by its
    // value. Zero and negative sizes are refused, so the index range 1..size is never empty.
    const auto* size = NodeCast<const IntegerConstant>(node->size.get());
    if (size == nullptr || size->value <= 0) {
        throw Error(MessageId::ArraySizeInvalid, node->pos1, node->pos2);
    }
    blockArrays_.insert_or_assign(name.name, node);
    return node;
}

// Returns the node that takes the identifier's place, looking among constants first, then
// variables, then loop variables. Each branch takes ownership of the old node with Adopt, and the
// throw at the end leaves it in the tree.
Node* SemanticAnalyzer::VisitIdentifier(Identifier* node) {
    const win::HashedName hashed(node->name);
    if (const ConstantInfo* constant = FindDeclaration(blockConstants_, settings_.Constants(), hashed)) {
        // Each use gets its own copy of the value, placed at the position of the use, so that
        // later messages point there and not at the declaration.
        std::unique_ptr<Node> value = CloneAt(*constant->value, node->pos1, node->pos2);
        // The adopted node is dropped at once and so destroyed; its positions had to be read
        // before this.
        Adopt(node);
        return value.release();
    }
    // A variable's name is the name used, spelt as declared: the operand takes the used name's node over instead
    // of a copy of the declaration's.
    if (const VariableInfo* variable = FindDeclaration(blockVariables_, settings_.Variables(), hashed)) {
        std::unique_ptr<Identifier> name = Adopt(node);
        name->name = static_cast<const Identifier&>(*variable->name).name;
        auto operand = std::make_unique<Variable>(variable->dataType, std::move(name));
        // Reading node is still valid here, because the new operand owns it as its name.
        operand->pos1 = node->pos1;
        operand->pos2 = node->pos2;
        return operand.release();
    }
    if (FindForVariable(hashed) != nullptr) {
        auto operand = std::make_unique<ForParameterVariable>(Adopt(node));
        operand->pos1 = node->pos1;
        operand->pos2 = node->pos2;
        return operand.release();
    }
    throw Error(MessageId::UndeclaredIdentifier, node->pos1, node->pos2, node->name);
}

Node* SemanticAnalyzer::VisitArrayElement(ArrayElement* node) {
    AcceptChild(node->index, *this);
    // The array's name is read directly and not visited: VisitIdentifier does not look among
    // arrays and would call it undeclared.
    const auto& name = static_cast<const Identifier&>(*node->arrayName);
    const ArrayInfo* array = FindDeclaration(blockArrays_, settings_.Arrays(), win::HashedName(name.name));
    const auto* size = array ? NodeCast<const IntegerConstant>(array->size.get()) : nullptr;
    // One test covers both an unknown name and an array whose size is not an integer constant,
    // since no index could be checked against either.
    if (size == nullptr) {
        throw Error(MessageId::ArrayNotDeclared, name.pos1, name.pos2, name.name);
    }
    node->dataType = array->dataType;
    const Node* index = node->index.get();
    if (const auto* constant = NodeCast<const IntegerConstant>(index)) {
        // Indexes count from 1, so an array of size 10 takes 1 to 10 and refuses both 0 and 11.
        if (constant->value < 1 || constant->value > size->value) {
            throw Error(MessageId::ArrayIndexOutOfRange, index->pos1, index->pos2, name.name);
        }
        return node;
    }
    if (const auto* loopVariable = NodeCast<const ForParameterVariable>(index)) {
        const auto& loopName = static_cast<const Identifier&>(*loopVariable->name);
        const ForParameterValueList* values = FindForVariable(win::HashedName(loopName.name));
        // A loop variable is judged by the values it runs through: with size 10, a loop over 1 to
        // 12 is refused because of the 12. Bounds that are not integer constants pass unchecked.
        if (values != nullptr && !ValuesWithin(*values, 1, size->value)) {
            throw Error(MessageId::ArrayIndexOutOfRange, index->pos1, index->pos2, name.name);
        }
        return node;
    }
    // Any other index, such as an ordinary variable, is refused, because its value cannot be
    // compared with the size here.
    throw Error(MessageId::ArrayIndexInvalid, index ? index->pos1 : node->pos1, index ? index->pos2 : node->pos2);
}

Node* SemanticAnalyzer::VisitForStatement(ForStatement* node) {
    // Opened before the parameters are visited, since VisitForParameter enters its variable in the
    // last scope.
    forScopes_.emplace_back();
    // The scope ends with the statement, however the statement ends.
    struct ScopeEnd {
        std::vector<ForScope>& scopes;
        // Runs on a throw as well. The enclosing list catches the error and goes on, and a scope
        // left behind would keep its names taken and let a break outside any loop pass.
        ~ScopeEnd() { scopes.pop_back(); }
    } scopeEnd{forScopes_};
    AcceptChild(node->parameters, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* SemanticAnalyzer::VisitForParameterList(ForParameterList* node) {
    std::optional<int64_t> previousCount;
    for (auto& parameter : node->elements) {
        AcceptChild(parameter, *this);
        // The visit of a parameter leaves its number of values in forValueCount_. All parameters
        // of a loop must agree: 1 to 3 beside 10 to 8 passes with three each, 1 to 3 beside 1 to 4
        // throws.
        if (previousCount && *previousCount != forValueCount_) {
            throw Error(MessageId::ForValueCountsDiffer, node->pos1, node->pos2);
        }
        previousCount = forValueCount_;
    }
    return node;
}

Node* SemanticAnalyzer::VisitForParameter(ForParameter* node) {
    // The values are visited before the loop variable is entered, so its bounds cannot refer to
    // itself.
    AcceptChild(node->values, *this);
    const auto& name = static_cast<const Identifier&>(*node->loopVariable);
    // Open loops are searched too, so neither a nested loop nor a second parameter of the same
    // loop can reuse a name. Loops that follow one another can, as the first scope is gone by
    // then.
    if (!IsNameUnique(name.name)) {
        throw Error(MessageId::ForVariableNotUnique, name.pos1, name.pos2, name.name);
    }
    forScopes_.back().insert_or_assign(name.name, NodeCast<const ForParameterValueList>(node->values.get()));
    return node;
}

Node* SemanticAnalyzer::VisitForParameterValueList(ForParameterValueList* node) {
    // Starts the sum for one parameter; VisitForParameterValue adds the count of each value to it.
    forValueCount_ = 0;
    for (auto& value : node->elements) {
        AcceptChild(value, *this);
    }
    return node;
}

Node* SemanticAnalyzer::VisitForParameterValue(ForParameterValue* node) {
    // The bounds are visited first, so that a named constant has become its number before the
    // casts below.
    NodeVisitorDefaultImpl::VisitForParameterValue(node);
    const auto* from = NodeCast<const IntegerConstant>(node->From());
    const auto* to = NodeCast<const IntegerConstant>(node->To());
    // A value without two constant bounds is neither checked nor counted.
    if (from == nullptr || to == nullptr) {
        return node;
    }
    for (const IntegerConstant* bound : {from, to}) {
        if (bound->value < 0) {
            throw Error(MessageId::ForValueNegative, bound->pos1, bound->pos2);
        }
    }
    // The absolute difference lets a range run downward: 5 to 3 counts three values. The sum is
    // kept in 64 bits, since 0 to 2147483647 alone gives 2147483648.
    forValueCount_ += std::abs(static_cast<int64_t>(to->value) - from->value) + 1;
    return node;
}

Node* SemanticAnalyzer::VisitBreakStatement(BreakStatement* node) {
    // VisitForStatement keeps a scope open for as long as it visits its body, so no open scope
    // means no enclosing loop.
    if (forScopes_.empty()) {
        throw Error(MessageId::BreakOutsideFor, node->pos1, node->pos2);
    }
    return node;
}

Node* SemanticAnalyzer::VisitTamoVariable(TamoVariable* node) {
    // Kinds from PV to PL take the numbers 1 to 9999; 0 and 10000 both throw.
    if (node->kind >= SystemVariableKind::PV && node->kind <= SystemVariableKind::PL &&
        (node->number < 1 || node->number > InternalVariableLimit)) {
        throw Error(MessageId::InternalVariableNumberOutOfRange, node->pos1, node->pos2, PrefixOf(node->kind),
                    node->number, 1, InternalVariableLimit);
    }
    return node;
}

Node* SemanticAnalyzer::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    AcceptChild(node->index, *this);
    const Node* index = node->index.get();
    // Each step passes a null on, so an index that is not a loop variable and a loop variable
    // without known values end in the same error below.
    const auto* loopVariable = NodeCast<const ForParameterVariable>(index);
    const auto* loopName = loopVariable ? NodeCast<const Identifier>(loopVariable->name.get()) : nullptr;
    const ForParameterValueList* values = loopName ? FindForVariable(win::HashedName(loopName->name)) : nullptr;
    if (values == nullptr) {
        throw Error(MessageId::SystemVariableIndexInvalid, index ? index->pos1 : node->pos1,
                    index ? index->pos2 : node->pos2);
    }
    // Kinds without a limit skip the range test. For a timer kind, a loop over 1 to 1100 throws
    // because it passes 1024.
    if (const auto limit = NumberLimitOf(node->kind); limit && !ValuesWithin(*values, 1, *limit)) {
        throw Error(MessageId::InternalVariableIndexOutOfRange, index->pos1, index->pos2, loopName->name,
                    PrefixOf(node->kind), 1, *limit);
    }
    return node;
}

Node* SemanticAnalyzer::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    AcceptChild(node->variable, *this);
    std::optional<int> kind;
    if (const auto* variable = NodeCast<const TamoVariable>(node->variable.get())) {
        kind = variable->kind;
    } else if (const auto* indexed = NodeCast<const TamoIndexedVariable>(node->variable.get())) {
        kind = indexed->kind;
    }
    // Empty both for a node that is neither kind of variable and for a kind without a database
    // counterpart. Past the check below, kind is therefore set and can be read for the message.
    const std::optional<common::DbVarKind> dbVarKind = kind ? DatabaseKindOf(*kind) : std::nullopt;
    if (!dbVarKind) {
        throw Error(MessageId::SyntaxError, node->pos1, node->pos2);
    }
    const std::optional<int> valueType =
        attributes_ ? attributes_->AttributeValueType(*dbVarKind, node->attributeNumber) : std::nullopt;
    if (!valueType) {
        throw Error(MessageId::AttributeMissing, node->pos1, node->pos2, PrefixOf(*kind), node->attributeNumber);
    }
    // VT_I4 and VT_UI1 are both recorded as VT_I2; any other type is kept as the source gives it.
    node->attributeValueType = *valueType == VT_I4 || *valueType == VT_UI1 ? VT_I2 : *valueType;
    return node;
}

} // namespace analysis
