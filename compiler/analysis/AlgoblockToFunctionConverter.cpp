/*
 * Rewrites the tree in one pass per project: algoblock calls get a computed instance number as
 * first argument, and algoblocks become functions that load and store their state through built-in
 * calls. The visits pass data to each other in members: the unit sets currentUnit_, a call sets
 * currentCall_ for its argument list, loops stack their parameter lists for automatic numbering,
 * and AddStateCode fills saveList_ for the RETURN statements visited later. A visit that returns
 * another node replaces the visited one. Broken assumptions about the tree throw an Error, which
 * VisitProject reports.
 */
#include "compiler/analysis/AlgoblockToFunctionConverter.h"

#include "common/TargetVersionTable.h"
#include "compiler/analysis/AlgoblockCall.h"
#include "compiler/analysis/AlgoblockGlobalNames.h"
#include "compiler/analysis/TreeEdit.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/NodePositionSetter.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"

namespace analysis {

using namespace frontend;

namespace {

[[noreturn]] void Fail(const Node& at) {
    throw Error(MessageId::CodeGenerationError, at.pos1, at.pos2);
}

const std::string& IdentifierOrFail(const Node* name, const Node& at) {
    const auto* identifier = NodeCast<const Identifier>(name);
    if (identifier == nullptr) {
        Fail(at);
    }
    return identifier->name;
}

std::unique_ptr<Node> Number(int32_t value) {
    return std::make_unique<IntegerConstant>(value, DataType::None);
}

std::unique_ptr<Node> InstanceNumber() {
    return std::make_unique<Variable>(DataType::Integer16,
                                      std::make_unique<Identifier>(AlgoblockGlobalNames::AlgoblockNumber));
}

std::unique_ptr<FunctionCall> Call(const std::string& name, std::vector<std::unique_ptr<Node>> arguments) {
    auto list = std::make_unique<FunctionInputList>();
    for (auto& argument : arguments) {
        list->AppendToNodeList(std::move(argument));
    }
    return std::make_unique<FunctionCall>(std::make_unique<Identifier>(name), std::move(list));
}

void Stamp(Node& node, int32_t pos1, int32_t pos2) {
    NodePositionSetter setter(pos1, pos2);
    node.Accept(setter);
}

// The value a state variable without initial value starts from; none for a type without a zero of its own.
std::unique_ptr<Node> ZeroOf(int dataType) {
    switch (dataType) {
    case DataType::Logical:
    case DataType::Integer8:
    case DataType::Integer16:
    case DataType::Integer32:
    case DataType::Integer64:
        return std::make_unique<IntegerConstant>(0, dataType);
    case DataType::Real32:
    case DataType::Real64:
        return std::make_unique<RealConstant>(0.0, dataType);
    default:
        return nullptr;
    }
}

} // namespace

AlgoblockToFunctionConverter::AlgoblockToFunctionConverter(const ProjectSettings& settings,
                                                           const LibrarianCache& catalogue)
    : settings_(settings), catalogue_(catalogue), secondNames_(catalogue) {
    // Integer16 shares the functions of Integer, and Real32 those of Real. A type missing here,
    // such as Integer64, cannot be state: AddStateCode fails on it.
    const std::pair<int, const char*> families[] = {
        {DataType::Logical, "bool"},  {DataType::Integer, "integer"}, {DataType::Integer16, "integer"},
        {DataType::Integer8, "int8"}, {DataType::Integer32, "int32"}, {DataType::Real, "real"},
        {DataType::Real32, "real"},   {DataType::Real64, "real64"},
    };
    for (const auto& [type, family] : families) {
        saveFunctions_[type] = AlgoblockGlobalNames::SaveStateFunction(family);
        restoreFunctions_[type] = AlgoblockGlobalNames::RestoreStateFunction(family);
    }
}

AlgoblockToFunctionConverter::~AlgoblockToFunctionConverter() = default;

std::optional<uint16_t> AlgoblockToFunctionConverter::UnitNumber(const std::string& name) {
    uint16_t number = 0;
    if (!unitNumbers_.GetOrAssign(name, number)) {
        return std::nullopt;
    }
    return number;
}

uint16_t AlgoblockToFunctionConverter::NumberOrFail(const std::string& name, const Node& at) {
    const std::optional<uint16_t> number = UnitNumber(name);
    if (!number) {
        Fail(at);
    }
    return *number;
}

bool AlgoblockToFunctionConverter::TargetAtLeast(int32_t minor, int32_t micro) const {
    return common::TargetVersionTable::Instance().IsAtLeast(static_cast<int32_t>(settings_.Target().m_ver), 0, 7, minor,
                                                            micro);
}

Node* AlgoblockToFunctionConverter::VisitProject(Project* node) {
    try {
        // The names are gathered before the units are visited, since programs come first and their
        // calls must already be recognised as calls of algoblocks.
        node->Accept(userAlgoblocks_);
        for (auto* units : {&node->programs, &node->procedures, &node->functions, &node->algoblocks}) {
            for (auto& unit : *units) {
                AcceptChild(unit, *this);
            }
        }
        // Converted algoblocks join the functions only after the loop above, so none is visited a
        // second time as a function. An Error skips this step and leaves the list of algoblocks
        // where it was.
        for (auto& algoblock : node->algoblocks) {
            node->functions.push_back(std::move(algoblock));
        }
        node->algoblocks.clear();
    } catch (const Error& error) {
        ReportError(error);
    }
    // The unit numbers stay: the code generator keys the state of each converted algoblock with its number.
    counters_.clear();
    saveList_.ClearNodeList();
    forStack_.clear();
    currentUnit_.clear();
    currentCall_.clear();
    convertingAlgoblock_ = false;
    currentReturnList_ = nullptr;
    return node;
}

// currentUnit_ becomes the caller in the numbering calls. Clearing the flag matters because
// VisitAlgoblock leaves it set; otherwise the next unit would get state code and refer to an
// instance number it does not have.
void AlgoblockToFunctionConverter::EnterUnit(Node& unit, const std::string& sourceName, const Node* name) {
    SetMessageSource(sourceName);
    convertingAlgoblock_ = false;
    currentUnit_ = IdentifierOrFail(name, unit);
}

Node* AlgoblockToFunctionConverter::VisitProgram(Program* node) {
    EnterUnit(*node, node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitProgram(node);
}

Node* AlgoblockToFunctionConverter::VisitProcedure(Procedure* node) {
    EnterUnit(*node, node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* AlgoblockToFunctionConverter::VisitFunction(Function* node) {
    EnterUnit(*node, node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* AlgoblockToFunctionConverter::VisitAlgoblock(Algoblock* node) {
    SetMessageSource(node->sourceName);
    if (!TargetAtLeast(1, 0)) {
        ReportError(Error(MessageId::UserAlgoblocksUnsupported, node->pos1, node->pos2));
    }
    // From here on VisitStatementBlock adds state code, and automatic calls pass this algoblock's
    // own instance number instead of 0.
    convertingAlgoblock_ = true;
    auto* inputs = NodeCast<VariableDeclarationList>(node->inputs.get());
    if (inputs == nullptr) {
        Fail(*node);
    }
    currentUnit_ = IdentifierOrFail(node->name.get(), *node);
    // The instance number is the first input: calls pass it as their first argument, and the arguments of a call
    // fill the inputs in order.
    auto number = std::make_unique<VariableInfo>(DataType::Integer16,
                                                 std::make_unique<Identifier>(AlgoblockGlobalNames::AlgoblockNumber),
                                                 std::make_unique<Empty>());
    Stamp(*number, inputs->pos1, inputs->pos2);
    inputs->elements.insert(inputs->elements.begin(), std::move(number));

    AcceptChild(node->name, *this);
    AcceptChild(node->inputs, *this);
    AcceptChild(node->outputs, *this);
    // AddStateCode reads the outputs through this pointer while the body is visited; without it
    // the body would fail.
    currentReturnList_ = node->outputs.get();
    AcceptChild(node->body, *this);
    currentReturnList_ = nullptr;

    // The parts move into the new function, and the emptied algoblock is destroyed on return, so
    // pointers to the old node must not be used afterwards. The source name and positions are
    // copied by hand, as the constructor is not given them.
    std::unique_ptr<Algoblock> algoblock = Adopt(node);
    auto function = std::make_unique<Function>(std::move(algoblock->name), std::move(algoblock->inputs),
                                               std::move(algoblock->outputs), std::move(algoblock->body));
    function->sourceName = algoblock->sourceName;
    function->pos1 = algoblock->pos1;
    function->pos2 = algoblock->pos2;
    return function.release();
}

// Leaves the name for VisitFunctionInputList, which sees only the arguments. A nested call
// overwrites it, so the name must be used before the arguments are visited.
Node* AlgoblockToFunctionConverter::VisitFunctionCall(FunctionCall* node) {
    currentCall_ = IdentifierOrFail(node->name.get(), *node);
    return NodeVisitorDefaultImpl::VisitFunctionCall(node);
}

Node* AlgoblockToFunctionConverter::VisitFunctionInputList(FunctionInputList* node) {
    std::string name = currentCall_;
    // A name that has a replacement is counted and numbered under the replacement, so calls under
    // both names draw on one counter.
    if (std::string second = secondNames_.Replace(name); !second.empty()) {
        name = std::move(second);
    }
    if (IsAlgoblockCall(name, catalogue_, userAlgoblocks_)) {
        AlgoblockCounter& counter = counters_[name];
        // An omitted number is expected as an Empty node in first place, so a list without any
        // element is an error, not an automatic call.
        if (node->elements.empty()) {
            Fail(*node);
        }
        const uint16_t caller = NumberOrFail(currentUnit_, *node);
        const uint16_t callee = NumberOrFail(name, *node);
        std::unique_ptr<Node>& first = node->elements.front();
        const bool automatic = IsEmpty(first.get());
        // Older targets keep the call as written; only an omitted number is reported, because
        // nothing can compute it there.
        if (!TargetAtLeast(1, 0)) {
            if (automatic) {
                ReportError(Error(MessageId::AutomaticAlgoblockNumberUnsupported, node->pos1, node->pos2));
            }
        } else if (automatic) {
            // The arguments are caller, caller's instance, callee and automatic number. If program
            // A calls algoblock B twice without a number, the calls carry (A's number, 0, B's
            // number, 1) and (A's number, 0, B's number, 2). Inside an algoblock the second
            // argument is the hidden input, so instances of the caller are told apart.
            std::vector<std::unique_ptr<Node>> arguments;
            arguments.push_back(Number(caller));
            arguments.push_back(convertingAlgoblock_ ? InstanceNumber() : Number(0));
            arguments.push_back(Number(callee));
            arguments.push_back(AutomaticNumber(name, counter, *node, *first));
            std::unique_ptr<FunctionCall> call =
                Call(AlgoblockGlobalNames::GetUniqueAlgoblockNum, std::move(arguments));
            call->resultTypes = {DataType::Integer16};
            // The position comes from the Empty node, so it must be read before the next line
            // destroys that node.
            Stamp(*call, first->pos1, first->pos2);
            first = std::move(call);
        } else {
            // The positions are saved now because first is null once it has been moved into the
            // arguments.
            const int32_t pos1 = first->pos1, pos2 = first->pos2;
            std::vector<std::unique_ptr<Node>> arguments;
            arguments.push_back(Number(callee));
            arguments.back()->pos1 = pos1;
            arguments.back()->pos2 = pos2;
            arguments.push_back(std::move(first));
            std::unique_ptr<FunctionCall> call =
                Call(AlgoblockGlobalNames::ConvertAlgoblockNumToUniqueAlgoblockNum, std::move(arguments));
            call->resultTypes = {DataType::Integer16};
            // Only the new nodes get the position. Stamping the whole call would also overwrite
            // the positions inside the number expression the user wrote.
            for (Node* made : {static_cast<Node*>(call.get()), call->name.get(), call->arguments.get()}) {
                made->pos1 = pos1;
                made->pos2 = pos2;
            }
            first = std::move(call);
        }
    }
    // Nested calls are converted last, since visiting them changes currentCall_. The outer call
    // thus takes its number first: when B is called within the arguments of B, both automatic, the
    // outer gets 1 and the inner 2.
    return NodeVisitorDefaultImpl::VisitFunctionInputList(node);
}

// Outside a loop the counter's next number; inside one a new variable of the innermost loop that takes a number of
// its own on every pass.
std::unique_ptr<Node> AlgoblockToFunctionConverter::AutomaticNumber(const std::string& name, AlgoblockCounter& counter,
                                                                    const Node& at, const Node& place) {
    int16_t number = 0;
    if (forStack_.empty()) {
        if (!counter.Next(number)) {
            throw Error(MessageId::TooManyAlgoblockCalls, at.pos1, at.pos2, currentCall_);
        }
        return Number(number);
    }
    // The first parameter's value count stands for the number of passes. With the counter at 2 and
    // three values, a call of B adds the variable _#ALGOBLOCK_NUMBER#_B_3_#ALGOBLOCK_NUMBER#_ with
    // the values 3, 4 and 5 and leaves the counter at 5. Because a count of zero is refused, the
    // counter always moves on, and the next variable for B in this body gets a different name.
    ForParameterList& loop = *forStack_.back();
    const auto* parameter = loop.elements.empty() ? nullptr : NodeCast<const ForParameter>(loop.elements[0].get());
    if (parameter == nullptr || parameter->ValueCount() == 0) {
        Fail(at);
    }
    const std::string variable = AlgoblockGlobalNames::AlgoblockNumber + name + "_" +
                                 std::to_string(counter.Current() + 1) + AlgoblockGlobalNames::AlgoblockNumber;
    auto values = std::make_unique<ForParameterValueList>();
    for (int64_t k = 0; k < parameter->ValueCount(); ++k) {
        if (!counter.Next(number)) {
            throw Error(MessageId::TooManyAlgoblockCalls, at.pos1, at.pos2, currentCall_);
        }
        values->AppendToNodeList(std::make_unique<ForParameterValue>(Number(number)));
    }
    auto added = std::make_unique<ForParameter>(std::make_unique<Identifier>(variable), std::move(values));
    Stamp(*added, place.pos1, place.pos2);
    // The loop changes only after all numbers have been drawn, so running out of numbers halfway
    // leaves its parameters untouched.
    loop.AppendToNodeList(std::move(added));
    return std::make_unique<ForParameterVariable>(std::make_unique<Identifier>(variable));
}

// The list stays on the stack after this visit, because calls in the loop body need it;
// VisitForStatement removes it.
Node* AlgoblockToFunctionConverter::VisitForParameterList(ForParameterList* node) {
    forStack_.push_back(node);
    return NodeVisitorDefaultImpl::VisitForParameterList(node);
}

Node* AlgoblockToFunctionConverter::VisitForStatement(ForStatement* node) {
    const std::size_t depth = forStack_.size();
    AcceptChild(node->parameters, *this);
    AcceptChild(node->body, *this);
    // Cutting back to the earlier depth drops this loop's list, so a call after the loop is
    // numbered as outside it again.
    forStack_.resize(depth);
    return node;
}

Node* AlgoblockToFunctionConverter::VisitStatementBlock(StatementBlock* node) {
    if (convertingAlgoblock_) {
        // This must come before the visit: RETURN statements need a filled saveList_, and the
        // insertions would invalidate the iteration if VisitStatementList were already running
        // over the same list.
        AddStateCode(*node);
    }
    NodeVisitorDefaultImpl::VisitStatementBlock(node);
    // Both belong to one body. The next unit's RETURN must not save this unit's variables, and its
    // automatic numbers start at 1 again, which works because the caller's number is passed along
    // with them.
    saveList_.ClearNodeList();
    counters_.clear();
    return node;
}

// Treats the outputs first, then the body's variables; inputs are not state. Each restore goes to
// the very front and each save to the end, so for the states a and b the body becomes restore b,
// restore a, the original statements, save a, save b.
void AlgoblockToFunctionConverter::AddStateCode(StatementBlock& block) {
    auto* returns = NodeCast<VariableDeclarationList>(currentReturnList_);
    auto* statements = NodeCast<StatementList>(block.statements.get());
    if (returns == nullptr || block.variables == nullptr || statements == nullptr) {
        Fail(block);
    }
    const uint16_t algoblock = NumberOrFail(currentUnit_, block);
    // State values are numbered separately for each data type, so an index identifies a value only
    // together with the type's save and restore functions.
    std::map<int, NameNumberTable> stateNumbers;
    // One state value: restored at the front of the body, saved at its end and before every RETURN.
    const auto addState = [&](int type, const std::string& stateName, const auto& place,
                              std::unique_ptr<Node> initial) {
        const auto save = saveFunctions_.find(type);
        const auto restore = restoreFunctions_.find(type);
        uint16_t index = 0;
        if (save == saveFunctions_.end() || restore == restoreFunctions_.end() ||
            !stateNumbers[type].GetOrAssign(stateName, index)) {
            Fail(block);
        }
        // Array elements arrive here without an initial value and so start from the zero of their
        // type.
        if (initial == nullptr) {
            initial = ZeroOf(type);
            if (initial == nullptr) {
                Fail(block);
            }
        }
        std::vector<std::unique_ptr<Node>> restoreArguments;
        restoreArguments.push_back(Number(algoblock));
        restoreArguments.push_back(InstanceNumber());
        restoreArguments.push_back(Number(index));
        restoreArguments.push_back(std::move(initial));
        std::unique_ptr<FunctionCall> restoreCall = Call(restore->second, std::move(restoreArguments));
        restoreCall->resultTypes = {type};
        // place is a factory rather than a node because the assignment target and the save
        // argument each need a node of their own.
        auto restoreStatement = std::make_unique<AssignmentStatement>(place(), std::move(restoreCall));
        Stamp(*restoreStatement, 0, 0);
        statements->elements.insert(statements->elements.begin(), std::move(restoreStatement));

        std::vector<std::unique_ptr<Node>> saveArguments;
        saveArguments.push_back(Number(algoblock));
        saveArguments.push_back(InstanceNumber());
        saveArguments.push_back(Number(index));
        saveArguments.push_back(place());
        std::unique_ptr<Node> saveCall = Call(save->second, std::move(saveArguments));
        Stamp(*saveCall, 0, 0);
        // The clone is the pattern for RETURN statements, while the original ends the body for the
        // case that control reaches it without a RETURN.
        saveList_.AppendToNodeList(CloneAt(*saveCall, 0, 0));
        statements->AppendToNodeList(std::move(saveCall));
    };
    for (VariableDeclarationList* declarations : {returns, block.variables.get()}) {
        for (auto& declaration : declarations->elements) {
            if (auto* variable = NodeCast<VariableInfo>(declaration.get())) {
                const std::string& name = IdentifierOrFail(variable->name.get(), block);
                std::unique_ptr<Node> initial;
                // The initial value moves into the restore call as its last argument, and the
                // declaration keeps an Empty in its place, since one node cannot have two owners.
                if (variable->initialValue != nullptr && !IsEmpty(variable->initialValue.get())) {
                    initial = std::move(variable->initialValue);
                    variable->initialValue = std::make_unique<Empty>();
                }
                const int type = variable->dataType;
                addState(
                    type, name, [&] { return std::make_unique<Variable>(type, std::make_unique<Identifier>(name)); },
                    std::move(initial));
            } else if (auto* array = NodeCast<ArrayInfo>(declaration.get())) {
                const std::string& name = IdentifierOrFail(array->name.get(), block);
                // The elements are written out one by one, so the size must be a constant. An
                // array X of 3 yields the states X[1], X[2] and X[3], with a restore and a save
                // for each, and three more saves before every RETURN; large arrays make the code
                // grow accordingly.
                const auto* size = NodeCast<const IntegerConstant>(array->size.get());
                if (size == nullptr) {
                    Fail(block);
                }
                const int type = array->dataType;
                for (int32_t i = 1; i <= size->value; ++i) {
                    addState(
                        type, name + "[" + std::to_string(i) + "]",
                        [&] {
                            auto element = std::make_unique<ArrayElement>(
                                std::make_unique<Identifier>(name),
                                std::make_unique<IntegerConstant>(i, DataType::Integer16));
                            element->dataType = type;
                            return element;
                        },
                        nullptr);
                }
            }
        }
    }
}

// Visiting a RETURN can yield a list of saves plus the RETURN; its elements are spliced in here so
// that they stand directly among the other statements. The result is built in a second vector, as
// inserting into the one being iterated would invalidate the loop.
Node* AlgoblockToFunctionConverter::VisitStatementList(StatementList* node) {
    std::vector<std::unique_ptr<Node>> statements;
    statements.reserve(node->elements.size());
    for (auto& statement : node->elements) {
        AcceptChild(statement, *this);
        if (auto* list = NodeCast<StatementList>(statement.get())) {
            for (auto& inner : list->elements) {
                statements.push_back(std::move(inner));
            }
            list->elements.clear();
        } else {
            statements.push_back(std::move(statement));
        }
    }
    node->elements = std::move(statements);
    return node;
}

Node* AlgoblockToFunctionConverter::VisitReturnStatement(ReturnStatement* node) {
    // Outside algoblocks, and in algoblocks without state, there is nothing to save and the RETURN
    // stays as it is.
    if (saveList_.elements.empty()) {
        return node;
    }
    auto list = std::make_unique<StatementList>();
    for (const auto& save : saveList_.elements) {
        std::unique_ptr<Node> copy = CloneAt(*save, 0, 0);
        // The new list is not visited again after it replaces the RETURN, so each copy is visited
        // here, as the saves at the end of the body are.
        AcceptChild(copy, *this);
        list->AppendToNodeList(std::move(copy));
    }
    // The RETURN goes last, since saves placed after it would not be reached.
    list->AppendToNodeList(Adopt(node));
    return list.release();
}

} // namespace analysis
