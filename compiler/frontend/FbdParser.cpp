/*
 * Reads a scheme file, translates its elements into a syntax tree and adds the result to the
 * factory's project as a program, procedure, function or algoblock. Elements and lines are loaded
 * first, lines are indexed, execution-order frames are dissolved, and only then are elements
 * grouped by block section. BuildStatementList visits each section in run order, and the visit
 * methods call it again for nested blocks. While visiting, they fill the tables of generated
 * variables, which BuildBody declares afterwards. An element that cannot be translated throws,
 * which ends the file, and ClearState empties the working tables before the next one.
 */
#include "compiler/frontend/FbdParser.h"

#include "compiler/frontend/AssignmentStatement.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/FbdDocumentReader.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodePositionExclusiveSetter.h"
#include "compiler/frontend/NodePositionSetter.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/StatementBlock.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "fbdformat/FbdSchemeFile.h"

#include <algorithm>

namespace frontend {

namespace {

// Only the last path component is searched for a dot, so dots in directory names do not matter,
// and only the last extension goes: "a.b/pump.v2.fbd" gives "pump.v2", and "a.b/pump" gives
// "pump".
std::string SchemeNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Moves every element of an execution-order frame into the frame's own container. The elements lying in the first
// section of each element are kept by their container, so that a frame finds its own without a search of all.
class FbdExecutionOrderParser : public FbdElementVisitorDefaultImpl {
public:
    // Holds raw pointers to the elements, so the map must keep them alive while the frames are
    // visited. Elements of later sections are not indexed, because a frame takes only from its
    // first section.
    explicit FbdExecutionOrderParser(FbdElementMap& elements) {
        for (auto& [key, element] : elements) {
            if (element->ownerSection == 0)
                inFirstSection_[{element->ownerKind, element->ownerId}].push_back(element.get());
        }
    }
    // Frames may be visited in any order. Take element E in frame B, itself in frame A, which lies
    // in the root. If B comes first, E moves to A, is indexed there, and leaves with A's visit. If
    // A comes first, B moves to the root, and B's visit then sends E straight there.
    Node* VisitFbdExecutionOrder(FbdExecutionOrder* frame) override {
        const auto contained = inFirstSection_.find({frame->kind, frame->id});
        if (contained == inFirstSection_.end())
            return nullptr;
        // The list is taken out and its entry erased before the loop, because the push_back below
        // changes the same map and must not touch the vector being walked.
        const std::vector<FbdElement*> moved = std::move(contained->second);
        inFirstSection_.erase(contained);
        for (FbdElement* element : moved) {
            element->ownerKind = frame->ownerKind;
            element->ownerId = frame->ownerId;
            element->ownerSection = frame->ownerSection;
            // Only first-section elements are indexed again, so that an outer frame visited later
            // still finds them. A frame in section 1 of a condition hands its elements to that
            // section, where no frame will look for them.
            if (element->ownerSection == 0)
                inFirstSection_[{element->ownerKind, element->ownerId}].push_back(element);
        }
        return nullptr;
    }

private:
    std::map<FbdElementKey, std::vector<FbdElement*>> inFirstSection_;
};

// The single statement of a one-statement program parsed from a generated text, taken out of its temporary
// project; null when the text did not parse into exactly one statement. Syntax errors of the text are counted
// and shown nowhere: the parse runs under a translation context of its own.
std::unique_ptr<Node> ParseSingleStatement(const std::string& text) {
    TranslationContext quiet;
    quiet.SetReportingEnabled(false);
    // The scope has to be open before the parse starts, since it puts the quiet context in place
    // of the caller's for as long as this function runs.
    TranslationContext::Scope scope(quiet);
    NodeFactory temporary;
    if (!ParseString(text, temporary) || temporary.GetProject().programs.size() != 1)
        return nullptr;
    auto* program = ProgramUnitCast(temporary.GetProject().programs.front().get());
    auto* block = program == nullptr ? nullptr : NodeCast<StatementBlock>(program->body.get());
    auto* list = block == nullptr ? nullptr : NodeCast<StatementList>(block->statements.get());
    // The text is pasted into a program, so it could end its own statement and begin another. Two
    // statements are refused here instead of the second being dropped silently.
    if (list == nullptr || list->elements.size() != 1)
        return nullptr;
    // Ownership leaves the temporary tree here, before the temporary factory is destroyed on
    // return, so the caller must give the node a new owner.
    return std::move(list->elements.front());
}

} // namespace

// Does not return. Callers rely on this and use the value they have just checked without a branch
// of their own. ParseFile catches the exception and reports it with the element's kind and number.
void FbdParser::Fail(MessageId id, const FbdElement& element) const {
    throw ElementError{id, element.kind, element.id};
}

FbdElement* FbdParser::FindElement(int32_t kind, int32_t id) const {
    const auto element = elements.find(FbdElementKey(kind, id));
    return element == elements.end() ? nullptr : element->second.get();
}

// The indexes store addresses of entries in `connections`, so this runs after the list is
// completely read, and the list must not grow until ClearState drops both.
void FbdParser::IndexConnections() {
    for (const FbdConnectionInfo& line : connections) {
        // try_emplace leaves an existing entry alone. With two lines into input 2 of one element,
        // LineInto keeps returning the first, while linesInto holds both.
        firstLineInto.try_emplace({line.destinationKind, line.destinationId, line.inputPin}, &line);
        linesFrom[{line.sourceKind, line.sourceId}].push_back(&line);
        linesInto[{line.destinationKind, line.destinationId}].push_back(&line);
    }
}

const FbdConnectionInfo* FbdParser::LineInto(const FbdElement& element, int32_t pin) const {
    const auto line = firstLineInto.find({element.kind, element.id, pin});
    return line == firstLineInto.end() ? nullptr : line->second;
}

// A line counts here even when the element at its other end does not exist. An element whose only
// neighbour is commented out is therefore not reported as unconnected, although HasOutgoingLine
// may be false for it.
bool FbdParser::IsConnected(const FbdElement& element) const {
    return linesFrom.contains({element.kind, element.id}) || linesInto.contains({element.kind, element.id});
}

// A line to an element that does not exist (a commented one) feeds nothing: a value handed to it would be parked
// for a consumer that never comes, and the call that made it would be lost.
bool FbdParser::HasOutgoingLine(const FbdElement& element) const {
    const auto lines = linesFrom.find({element.kind, element.id});
    return lines != linesFrom.end() &&
           std::any_of(lines->second.begin(), lines->second.end(), [&](const FbdConnectionInfo* line) {
               return FindElement(line->destinationKind, line->destinationId) != nullptr;
           });
}

// Gives the whole subtree the element's position, except the nodes in `keep`, which came from
// other elements or were stamped earlier and must go on pointing to their own source. Returns the
// node so that calls can be nested in expressions.
Node* FbdParser::Stamp(Node* node, const FbdElement& element, std::initializer_list<const Node*> keep) {
    if (node == nullptr)
        return nullptr;
    NodePositionExclusiveSetter setter(element.kind, element.id);
    for (const Node* kept : keep)
        setter.Exclude(kept);
    node->Accept(setter);
    return node;
}

void FbdParser::ClearState() {
    // Lists are left here only when a loop failed before its list was handed to a statement, so
    // nothing else in the tree owns them.
    for (ForParameterList* list : parameterLists)
        factory->DeleteNode(list);
    parameterLists.clear();
    connections.clear();
    elements.clear();
    pendingValues.clear();
    linkVariables.clear();
    feedbackVariables.clear();
    arrayVariables.clear();
    loopScopes.clear();
    parameterCount = 0;
    sections.clear();
    firstLineInto.clear();
    linesFrom.clear();
    linesInto.clear();
    parkedDepths.clear();
    deepestOperand = 0;
    // A translation ended by an exception skips the decrement in BuildStatementList, so the depth
    // has to be reset here or the next file would start part of the way to the limit.
    blockDepth = 0;
}

bool FbdParser::ParseFile(const std::string& path, NodeFactory& nodeFactory) {
    factory = &nodeFactory;
    FbdDocumentReader reader;
    reader.group = fbdformat::SchemeGroup;
    bool added = false;
    if (!reader.Open(path)) {
        ClearState();
        return false;
    }
    if (!reader.LoadElements(elements) || !reader.ReadConnections(connections)) {
        FbdDocumentReader::Refuse(path, FbdDocumentReader::DamagedScheme);
    } else {
        // Must precede BuildBody, as every lookup of a line during translation goes through these
        // indexes.
        IndexConnections();
        schemeName = SchemeNameOf(path);
        if (TranslationContext* context = TranslationContext::Active())
            context->SetCurrentFileName(path);
        try {
            FbdExecutionOrderParser flattener(elements);
            for (auto& entry : elements)
                entry.second->Accept(flattener);
            // Owner fields are final only after the flattening above. Grouping earlier would file
            // elements under frames instead of the blocks that run them.
            for (auto& [key, element] : elements)
                sections[{element->ownerKind, element->ownerId, element->ownerSection}].push_back(element.get());
            StatementBlock* body = BuildBody(reader);
            // A type that cannot be read, or none of the four, leaves 0.
            int32_t schemeType = 0;
            if (!reader.ReadSchemeType(schemeType))
                schemeType = 0;
            Node* name = factory->CreateIdentifier(schemeName);
            switch (schemeType) {
            // The scheme type selects the unit: 1 is a program, 2 a procedure, 3 a function and 4
            // an algoblock. Only the last two have argument and return dictionaries to read.
            case 1:
                added = factory->AddProgram(&factory->GetProject(), factory->CreateProgram(path, name, body));
                break;
            case 2:
                added = factory->AddProcedure(&factory->GetProject(), factory->CreateProcedure(path, name, body));
                break;
            case 3:
            case 4: {
                Node* inputs = reader.ReadArgumentDictionary(*factory);
                Node* outputs = reader.ReadReturnDictionary(*factory);
                added = schemeType == 3
                            ? factory->AddFunction(&factory->GetProject(),
                                                   factory->CreateFunction(path, name, inputs, outputs, body))
                            : factory->AddAlgoblock(&factory->GetProject(),
                                                    factory->CreateAlgoblock(path, name, inputs, outputs, body));
                break;
            }
            default:
                FbdDocumentReader::Refuse(path, FbdDocumentReader::DamagedScheme);
                break;
            }
        } catch (const ElementError& error) {
            ReportError(Error(error.id, error.kind, error.element));
            added = false;
        } catch (const NestingError&) {
            FbdDocumentReader::Refuse(path,
                                      "блоки или вызовы вложены глубже " + std::to_string(MaxNesting) + " уровней");
            added = false;
        }
    }
    reader.Close();
    // Runs after success and after a reported failure alike, since the parser object may be used
    // for another file and its tables refer to elements of this one.
    ClearState();
    return added;
}

StatementBlock* FbdParser::BuildBody(FbdDocumentReader& reader) {
    StatementBlock* block = factory->CreateStatementBlock();
    // Statements come first, because translating them creates the link, feedback and array
    // variables declared below. Owner 0, 0 and section 0 denote the top level of the scheme.
    factory->SetBlockStatements(block, BuildStatementList(0, 0, 0));
    factory->AddConstantsToBlock(block, reader.ReadConstantDictionary(*factory));
    VariableDeclarationList* variables = reader.ReadVariableDictionary(*factory);
    for (const auto* table : {&linkVariables, &feedbackVariables}) {
        for (const auto& [name, type] : *table)
            factory->AppendToVariableList(
                variables, factory->CreateVariableInfo(type, factory->CreateIdentifier(name), factory->CreateEmpty()));
    }
    // Arrays are declared last, when each loop has already replaced the provisional size 0 with
    // its iteration count.
    for (const auto& [name, array] : arrayVariables) {
        factory->AppendToVariableList(
            variables, factory->CreateArrayInfo(array.type, factory->CreateIdentifier(name),
                                                factory->CreateIntegerConstant(array.size, DataType::None)));
    }
    factory->AddVariablesToBlock(block, variables);
    return block;
}

StatementList* FbdParser::BuildStatementList(int32_t ownerKind, int32_t ownerId, int32_t section) {
    // The top-level list is level 1, so with a limit of 1000 the 1001st list inside one another
    // throws. This also stops endless recursion.
    if (++blockDepth > MaxNesting)
        throw NestingError{};
    const auto contained = sections.find({ownerKind, ownerId, section});
    std::vector<FbdElement*> ordered;
    if (contained != sections.end())
        ordered = contained->second;
    // Stable, so elements with equal run numbers keep their element order and the same scheme
    // gives the same program each time. Run numbers 2, 1, 2 are executed as second, first, third.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const FbdElement* left, const FbdElement* right) { return left->runOrder < right->runOrder; });
    StatementList* list = factory->CreateStatementList();
    for (FbdElement* element : ordered) {
        // The depth of calls is measured for each element separately, so what the previous element
        // took must not count against this one.
        deepestOperand = 0;
        // Null means that the element adds no statement of its own, as with a loop parameter or a
        // value kept for a later consumer.
        if (Node* statement = element->Accept(*this))
            factory->AppendToStatementList(list, statement);
    }
    --blockDepth;
    return list;
}

// Makes a statement conditional on input 1. With nothing at that input the statement runs
// unconditionally. Otherwise it becomes the then-branch of a new condition with an empty
// else-branch, and both the enabling value and the statement keep the positions they already have.
Node* FbdParser::Guarded(FbdElement& element, Node* statement) {
    Stamp(statement, element, {});
    Node* enable = GetInputOperand(element, 1);
    if (enable == nullptr)
        return statement;
    StatementList* then = factory->CreateStatementList();
    factory->AppendToStatementList(then, statement);
    return Stamp(factory->CreateIfStatement(enable, then, factory->CreateStatementList()), element,
                 {enable, statement});
}

// Shared body of the variable visits. Input 1, if it yields a value, is assigned to the variable
// first and the outputs are delivered afterwards, so the assignment stands before any statement
// that delivery adds. MakeOperand is called separately for the target and for the delivered value,
// which gives each place in the tree its own operand. Without an input the variable is only read.
#define FRONTEND_FBD_VARIABLE_VISIT(Class)                                                                             \
    Node* FbdParser::Visit##Class(Class* element) {                                                                    \
        if (!IsConnected(*element))                                                                                    \
            Fail(MessageId::UnconnectedVariable, *element);                                                            \
        StatementList* list = factory->CreateStatementList();                                                          \
        if (Node* operand = GetInputOperand(*element, 1)) {                                                            \
            Node* target = MakeOperand(*element);                                                                      \
            factory->AppendToStatementList(                                                                            \
                list, Stamp(factory->CreateAssignmentStatement(target, operand), *element, {target, operand}));        \
        }                                                                                                              \
        if (Node* delivered = DeliverOutputs(*element, MakeOperand(*element)))                                         \
            factory->AppendToStatementList(list, delivered);                                                           \
        return list;                                                                                                   \
    }
FRONTEND_FBD_VARIABLE_VISIT(FbdVariable)
FRONTEND_FBD_VARIABLE_VISIT(FbdArrayElement)
FRONTEND_FBD_VARIABLE_VISIT(FbdIndexedArrayElement)
FRONTEND_FBD_VARIABLE_VISIT(FbdTamoVariable)
FRONTEND_FBD_VARIABLE_VISIT(FbdTamoIndexedVariable)
#undef FRONTEND_FBD_VARIABLE_VISIT

Node* FbdParser::VisitFbdConstant(FbdConstant* element) {
    if (!IsConnected(*element))
        Fail(MessageId::UnconnectedConstant, *element);
    // A constant with no type for output 1 has nothing to deliver and adds no statement.
    if (element->GetOutputType(1) == nullptr)
        return nullptr;
    return DeliverOutputs(*element, MakeOperand(*element));
}

Node* FbdParser::VisitFbdFunction(FbdFunction* element) {
    FunctionInputList* arguments = factory->CreateFunctionInputList();
    std::vector<const Node*> operands;
    const int32_t pins = static_cast<int32_t>(element->inputs.size());
    // A call without inputs still gets one argument: the algoblock number if there is one,
    // otherwise an empty node.
    if (pins == 0) {
        factory->AppendToInputList(arguments, element->algoblockNumber != 0
                                                  ? static_cast<Node*>(factory->CreateIntegerConstant(
                                                        element->algoblockNumber, DataType::None))
                                                  : factory->CreateEmpty());
    }
    // Arguments keep the position of their pins, so a free input becomes an empty node instead of
    // being skipped. With algoblock number 5 and three inputs of which only the second is wired,
    // the call receives 5, the wired operand and an empty node. A nonzero number takes pin 1 even
    // if a line enters it.
    for (int32_t pin = 1; pin <= pins; ++pin) {
        Node* argument = nullptr;
        if (pin == 1 && element->algoblockNumber != 0) {
            argument = factory->CreateIntegerConstant(element->algoblockNumber, DataType::None);
        } else if ((argument = GetInputOperand(*element, pin)) != nullptr) {
            operands.push_back(argument);
        } else {
            argument = factory->CreateEmpty();
        }
        factory->AppendToInputList(arguments, argument);
    }
    Node* call = factory->CreateFunctionCall(factory->CreateIdentifier(element->name), arguments);
    NodePositionExclusiveSetter setter(element->kind, element->id);
    for (const Node* operand : operands)
        setter.Exclude(operand);
    call->Accept(setter);
    // A call whose result nobody takes still has to run, so it becomes a statement itself.
    // Otherwise the value goes to its consumers, and any statement this needs is returned.
    return HasOutgoingLine(*element) ? DeliverOutputs(*element, call) : call;
}

Node* FbdParser::VisitFbdProcedureCall(FbdProcedureCall* element) {
    return Guarded(*element, factory->CreateProcedureCall(factory->CreateIdentifier(element->name)));
}

Node* FbdParser::VisitFbdBreakStatement(FbdBreakStatement* element) {
    return Guarded(*element, factory->CreateBreakStatement());
}

Node* FbdParser::VisitFbdReturnStatement(FbdReturnStatement* element) {
    return Guarded(*element, factory->CreateReturnStatement());
}

Node* FbdParser::VisitFbdIfStatement(FbdIfStatement* element) {
    // The condition is taken before the branches are built, so a missing one fails the file before
    // any work on the contents.
    Node* condition = GetInputOperand(*element, 1);
    if (condition == nullptr)
        Fail(MessageId::UnconnectedIfInput, *element);
    // Section 0 of the element holds the then-branch and section 1 the else-branch. An empty
    // section gives an empty list, not null.
    StatementList* then = BuildStatementList(element->kind, element->id, 0);
    StatementList* otherwise = BuildStatementList(element->kind, element->id, 1);
    Node* statement = factory->CreateIfStatement(condition, then, otherwise);
    // Only these three nodes are marked, not their subtrees, because the statements inside already
    // carry the positions of their own elements.
    for (Node* node : {statement, static_cast<Node*>(then), static_cast<Node*>(otherwise)}) {
        node->pos1 = element->kind;
        node->pos2 = element->id;
    }
    return statement;
}

// The body is built before the parameters are known: the loop's own index variables come from what the body
// keeps per iteration. Code generation relies on the same order, visiting a loop's body before its parameters.
Node* FbdParser::VisitFbdForStatement(FbdForStatement* element) {
    // A loop may lie in the body of another. The outer count is put aside so that the inner loop
    // starts from 0, and is restored once the inner loop is finished.
    const int32_t savedCount = parameterCount;
    parameterCount = 0;
    parameterLists.push_back(factory->CreateForParameterList());
    loopScopes.emplace_back();
    StatementList* body = BuildStatementList(element->kind, element->id, 0);
    ForParameterList* parameters = parameterLists.back();
    // Each entry pairs a generated index variable with the array it selects from. The index runs
    // from 1 to the count: with three parameter values it gets 1, 2 and 3, each as a range whose
    // ends are equal.
    for (const auto& [indexName, linkName] : loopScopes.back()) {
        // A parameter never has an empty list of values, so 0 here means that the body met no
        // parameter, and the arrays would have no size.
        if (parameterCount == 0)
            Fail(MessageId::ForValuesSyntaxError, *element);
        ForParameterValueList* values = factory->CreateForParameterValueList();
        for (int32_t value = 1; value <= parameterCount; ++value) {
            Node* bound = factory->CreateIntegerConstant(value, DataType::None);
            factory->AppendToForValueList(values, factory->CreateForParameterValue(bound, bound));
        }
        factory->AppendToForParameterList(parameters,
                                          factory->CreateForParameter(factory->CreateIdentifier(indexName), values));
        // The array was registered with size 0 while the body was translated. Only now is the
        // number of iterations known.
        arrayVariables[linkName].size = parameterCount;
    }
    if (parameters->elements.empty())
        Fail(MessageId::ForVariablesSyntaxError, *element);
    // Popped after the last check that can fail. Until then ClearState has to find the list in
    // order to delete it.
    parameterLists.pop_back();
    Stamp(parameters, *element, {});
    Node* result = factory->CreateForStatement(parameters, body);
    result->pos1 = element->kind;
    result->pos2 = element->id;
    loopScopes.pop_back();
    parameterCount = savedCount;
    // Read after the loop's scope is closed, because the enabling value belongs to the surrounding
    // block and is evaluated once, outside the iterations.
    if (Node* enable = GetInputOperand(*element, 1))
        result = Stamp(factory->CreateIfStatement(enable, result, factory->CreateStatementList()), *element, {result});
    return result;
}

Node* FbdParser::VisitFbdForParameter(FbdForParameter* element) {
    // A parameter goes to the innermost open loop, even from inside a condition in its body. With
    // no loop open there is no list to receive it.
    if (parameterLists.empty())
        Fail(MessageId::SyntaxError, *element);
    if (element->values.empty())
        Fail(MessageId::ForValuesSyntaxError, *element);
    ForParameterValueList* values = factory->CreateForParameterValueList();
    for (const int32_t value : element->values) {
        Node* bound = factory->CreateIntegerConstant(value, DataType::None);
        factory->AppendToForValueList(values, factory->CreateForParameterValue(bound, bound));
    }
    // Tells the enclosing loop how many iterations its arrays must hold. The loop reads it after
    // its body is built, so the last parameter visited sets it.
    parameterCount = static_cast<int32_t>(element->values.size());
    factory->AppendToForParameterList(parameterLists.back(),
                                      factory->CreateForParameter(factory->CreateIdentifier(element->name), values));
    return nullptr;
}

Node* FbdParser::VisitFbdExecutionOrder(FbdExecutionOrder* element) {
    // The flattening has already moved the contents of the first section to the frame's container,
    // so the frame itself contributes an empty list.
    return BuildStatementList(element->kind, element->id, 0);
}

// Makes the message fire on the rising edge of its enabling input. A generated state variable
// remembers that the message was sent: while the input is true, the call runs only if the state is
// 0 and then sets it to 1, and a false input resets it to 0. For inputs 0, 1, 1, 0, 1 the call
// runs on the second and fifth pass.
Node* FbdParser::TranslateMessage(FbdElement& element, Node* call) {
    const std::string state = MakeInputLineName(element.kind, element.id, 1);
    const std::string index = MakeIndexedInputLineName(element.kind, element.id, 1);
    if (loopScopes.empty()) {
        feedbackVariables[state] = DataType::Logical;
    } else {
        // Inside a loop each iteration needs its own memory, or one iteration's message would
        // suppress the next one's. The state becomes an array selected by the loop's generated
        // index, and the size 0 is replaced when the loop is finished.
        arrayVariables[state] = ArrayVariable{DataType::Logical, 0};
        loopScopes.back()[index] = state;
    }
    // The state is used in three places of the tree, and each asks for its own operand.
    auto use = [&] { return LinkTarget(state, index); };
    Node* enable = GetInputOperand(element, 1);
    StatementList* fire = factory->CreateStatementList();
    factory->AppendToStatementList(fire, call);
    factory->AppendToStatementList(
        fire, factory->CreateAssignmentStatement(use(), factory->CreateIntegerConstant(1, DataType::None)));
    Node* edge = factory->CreateIfStatement(factory->CreateUnaryOperator(OperatorCode::Not, use()), fire,
                                            factory->CreateStatementList());
    StatementList* then = factory->CreateStatementList();
    factory->AppendToStatementList(then, edge);
    StatementList* otherwise = factory->CreateStatementList();
    factory->AppendToStatementList(
        otherwise, factory->CreateAssignmentStatement(use(), factory->CreateIntegerConstant(0, DataType::None)));
    return Stamp(factory->CreateIfStatement(enable, then, otherwise), element, {enable, call});
}

// Arguments start with the fixed values in `head`, followed by inputs from pin 2, since pin 1 is
// the enabling input handled by TranslateMessage. Three head values and four inputs give six
// arguments, with empty nodes for free pins.
Node* FbdParser::MessageCall(const char* function, std::initializer_list<Node*> head, FbdElement& element) {
    FunctionInputList* arguments = factory->CreateFunctionInputList();
    for (Node* argument : head)
        factory->AppendToInputList(arguments, argument);
    std::vector<const Node*> operands;
    for (int32_t pin = 2; pin <= static_cast<int32_t>(element.inputs.size()); ++pin) {
        Node* operand = GetInputOperand(element, pin);
        if (operand != nullptr)
            operands.push_back(operand);
        factory->AppendToInputList(arguments, operand != nullptr ? operand : factory->CreateEmpty());
    }
    Node* call = factory->CreateFunctionCall(factory->CreateIdentifier(function), arguments);
    NodePositionExclusiveSetter setter(element.kind, element.id);
    for (const Node* operand : operands)
        setter.Exclude(operand);
    call->Accept(setter);
    return call;
}

// Checked before the message's call is made, so that no call is built for an element that fails.
void FbdParser::RequireEnablingLine(const FbdElement& element) const {
    const auto lines = linesInto.find({element.kind, element.id});
    // Every line into input 1 is considered, not only the first, and one coming from an element
    // that does not exist does not count.
    const bool wired = lines != linesInto.end() &&
                       std::any_of(lines->second.begin(), lines->second.end(), [&](const FbdConnectionInfo* line) {
                           return line->inputPin == 1 && FindElement(line->sourceKind, line->sourceId) != nullptr;
                       });
    if (!wired)
        Fail(MessageId::UnconnectedMessageInput, element);
}

Node* FbdParser::VisitFbdMessage(FbdMessage* element) {
    RequireEnablingLine(*element);
    Node* call = ParseMessageText(element->text, *factory);
    if (call == nullptr)
        Fail(MessageId::MessageFormatSyntaxError, *element);
    // The call was parsed from the element's own text, so nothing in it belongs to another element
    // and the whole of it is stamped.
    Stamp(call, *element, {});
    return TranslateMessage(*element, call);
}

Node* FbdParser::VisitFbdMessage2(FbdMessage2* element) {
    RequireEnablingLine(*element);
    Node* call = MessageCall("message2",
                             {factory->CreateIntegerConstant(element->dictionary, DataType::None),
                              factory->CreateIntegerConstant(element->event, DataType::None),
                              factory->CreateIntegerConstant(element->variableKind, DataType::None),
                              factory->CreateIntegerConstant(element->variableNumber, DataType::None)},
                             *element);
    return TranslateMessage(*element, call);
}

Node* FbdParser::VisitFbdMessage3(FbdMessage3* element) {
    RequireEnablingLine(*element);
    // The variable is identified by a name here, which makes three leading arguments where
    // message2 has four.
    Node* call = MessageCall("message3",
                             {factory->CreateIntegerConstant(element->dictionary, DataType::None),
                              factory->CreateIntegerConstant(element->event, DataType::None),
                              factory->CreateStringConstant(element->variableName)},
                             *element);
    return TranslateMessage(*element, call);
}

Node* FbdParser::VisitFbdExpression(FbdExpression* element) {
    if (!IsConnected(*element))
        Fail(MessageId::UnconnectedExpression, *element);
    int32_t* outputType = element->outputs.contains(1) ? &element->outputs[1] : nullptr;
    if (outputType == nullptr)
        return nullptr;
    // Decided from the element's own output type, before the consumer's type replaces it below.
    const bool real = *outputType > DataType::Unsupported;
    const std::vector<const FbdConnectionInfo*> lines = CollectOutgoingLines(element->kind, element->id, 1);
    if (!lines.empty()) {
        // The output takes the type expected by the first consumer. It is stored in the element
        // itself, before the value is delivered.
        const FbdElement* consumer = FindElement(lines.front()->destinationKind, lines.front()->destinationId);
        if (const int32_t* type = consumer == nullptr ? nullptr : consumer->GetInputType(lines.front()->inputPin))
            *outputType = *type;
    }
    Node* value = ParseExpressionText(element->text, real, *factory);
    if (value == nullptr)
        Fail(MessageId::ExpressionElementSyntaxError, *element);
    NodePositionSetter setter(element->kind, element->id);
    value->Accept(setter);
    return DeliverOutputs(*element, value);
}

Node* FbdParser::ParseMessageText(const std::string& text, NodeFactory& nodeFactory) {
    return nodeFactory.Register(ParseSingleStatement("Программа Temp\nНачало\n  message(" + text + ")\nКонец\n"));
}

Node* FbdParser::ParseExpressionText(const std::string& text, bool real, NodeFactory& nodeFactory) {
    // The brackets make the factor apply to the whole text: "a + b" becomes (a + b)*1.0, whereas
    // without them only b would be multiplied.
    const std::string assignment = real ? "  tmpVar = (" + text + ")*1.0\n" : "  tmpVar = " + text + "\n";
    std::unique_ptr<Node> statement = ParseSingleStatement("Программа Temp\nНачало\n" + assignment + "Конец\n");
    auto* parsed = NodeCast<AssignmentStatement>(statement.get());
    if (parsed == nullptr)
        return nullptr;
    // Only the right-hand side is kept. The temporary target is destroyed with the rest of the
    // statement on return.
    return nodeFactory.Register(std::move(parsed->value));
}

} // namespace frontend
