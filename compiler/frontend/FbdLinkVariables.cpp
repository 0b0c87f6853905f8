// How values travel along the lines of a diagram: inside the tree, or through link variables named after the
// producing element and contact, which also carry feedback values from one cycle to the next.

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/FbdParser.h"
#include "compiler/frontend/NodeDuplicator.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "fbdformat/FbdSchemeFile.h"

#include <algorithm>

namespace frontend {

namespace {

// Stands at both ends of a name, so the pin number or the index suffix is closed off by it.
constexpr std::string_view LineMarker = "_#FBD_LINE#_";

// Tells whether an element is a variable or constant that can be read or written anywhere.
class FbdOperandDetector : public FbdElementVisitorDefaultImpl {
public:
    // Never reset, so a detector answers for one element only.
    bool isOperand = false;
    Node* VisitFbdConstant(FbdConstant*) override { return Mark(); }
    Node* VisitFbdVariable(FbdVariable*) override { return Mark(); }
    Node* VisitFbdIndexedArrayElement(FbdIndexedArrayElement*) override { return Mark(); }
    Node* VisitFbdArrayElement(FbdArrayElement*) override { return Mark(); }
    Node* VisitFbdTamoVariable(FbdTamoVariable*) override { return Mark(); }
    Node* VisitFbdTamoIndexedVariable(FbdTamoIndexedVariable*) override { return Mark(); }

private:
    // The answer is the flag. The null result only satisfies the visitor's signature and does not
    // mean that the element was refused.
    Node* Mark() {
        isOperand = true;
        return nullptr;
    }
};

// Makes the operand node of an operand element.
class FbdOperandCreator : public FbdElementVisitorDefaultImpl {
public:
    explicit FbdOperandCreator(NodeFactory& factory) : factory_(factory) {}
    // The constant's text goes into an identifier node as it stands, so no data type is chosen at
    // this point.
    Node* VisitFbdConstant(FbdConstant* element) override { return factory_.CreateIdentifier(element->text); }
    Node* VisitFbdVariable(FbdVariable* element) override { return factory_.CreateIdentifier(element->name); }
    Node* VisitFbdArrayElement(FbdArrayElement* element) override {
        return factory_.CreateArrayElement(factory_.CreateIdentifier(element->name),
                                           factory_.CreateIntegerConstant(element->index, DataType::None));
    }
    Node* VisitFbdIndexedArrayElement(FbdIndexedArrayElement* element) override {
        return factory_.CreateArrayElement(factory_.CreateIdentifier(element->name),
                                           factory_.CreateIdentifier(element->indexName));
    }
    Node* VisitFbdTamoVariable(FbdTamoVariable* element) override {
        return WithAttribute(factory_.CreateTamoVariable(element->prefix, element->number), element->attribute);
    }
    Node* VisitFbdTamoIndexedVariable(FbdTamoIndexedVariable* element) override {
        return WithAttribute(
            factory_.CreateTamoIndexedVariable(element->prefix, factory_.CreateIdentifier(element->indexName)),
            element->attribute);
    }

private:
    // The attribute node wraps the variable node, so the caller must use the returned node and not
    // the one it passed in.
    Node* WithAttribute(Node* variable, int32_t attribute) {
        return attribute == -1 ? variable : factory_.CreateTamoVariableAttribute(variable, attribute);
    }
    NodeFactory& factory_;
};

} // namespace

// "_#FBD_LINE#_" + scheme + "_table" + kind + "_id" + id + "_out" (or "_in") + pin [+ "_index"] + "_#FBD_LINE#_".
std::string FbdParser::LineName(int32_t kind, int32_t id, std::string_view side, int32_t pin, bool indexed) const {
    // For scheme "S", kind 2, id 7 and output pin 1 the result is
    // "_#FBD_LINE#_S_table2_id7_out1_#FBD_LINE#_". Writer and reader of a value meet only through
    // this text, so both have to build it from the producer's kind, id and pin.
    std::string name(LineMarker);
    name += schemeName;
    name += "_table" + std::to_string(kind) + "_id" + std::to_string(id);
    name += side;
    name += std::to_string(pin);
    if (indexed)
        name += "_index";
    name += LineMarker;
    return name;
}

std::string FbdParser::MakeOutputLineName(int32_t kind, int32_t id, int32_t pin) const {
    return LineName(kind, id, "_out", pin, false);
}

std::string FbdParser::MakeInputLineName(int32_t kind, int32_t id, int32_t pin) const {
    return LineName(kind, id, "_in", pin, false);
}

// Names the index variable that goes with an output's array variable. Apart from the suffix it
// equals the output's own name, so the two cannot collide.
std::string FbdParser::MakeIndexedOutputLineName(int32_t kind, int32_t id, int32_t pin) const {
    return LineName(kind, id, "_out", pin, true);
}

std::string FbdParser::MakeIndexedInputLineName(int32_t kind, int32_t id, int32_t pin) const {
    return LineName(kind, id, "_in", pin, true);
}

bool FbdParser::IsOperandElement(FbdElement& element) {
    FbdOperandDetector detector;
    element.Accept(detector);
    return detector.isOperand;
}

// Gives a new node on every call, so the result can be placed in the tree without being shared.
// The creator yields null for other classes, hence the callers test IsOperandElement first.
Node* FbdParser::MakeOperand(FbdElement& element) {
    FbdOperandCreator creator(*factory);
    return Stamp(element.Accept(creator), element, {});
}

// Equal run orders count as backward, so an element wired to itself is a feedback line. A line
// with a missing end is not backward.
bool FbdParser::IsBackwardLine(const FbdConnectionInfo& line) const {
    const FbdElement* source = FindElement(line.sourceKind, line.sourceId);
    const FbdElement* destination = FindElement(line.destinationKind, line.destinationId);
    return source != nullptr && destination != nullptr && source->runOrder >= destination->runOrder;
}

Node* FbdParser::OperandFromSource(const FbdConnectionInfo& line) {
    FbdElement* source = FindElement(line.sourceKind, line.sourceId);
    // The order of the tests matters: IsBackwardLine is true only when both ends exist, so the
    // source is not dereferenced when it is null.
    return IsBackwardLine(line) && IsOperandElement(*source) ? MakeOperand(*source) : nullptr;
}

// The mirror of OperandFromSource, used on the producing side. If a function of run order 5 feeds
// a variable of run order 2, this returns the variable as the target of an assignment.
Node* FbdParser::OperandFromDestination(const FbdConnectionInfo& line) {
    FbdElement* destination = FindElement(line.destinationKind, line.destinationId);
    return IsBackwardLine(line) && IsOperandElement(*destination) ? MakeOperand(*destination) : nullptr;
}

// Drops lines whose destination element does not exist, so an output wired only to such elements
// counts as unconnected. The pointers refer to the stored lines and must not outlive them.
std::vector<const FbdConnectionInfo*> FbdParser::CollectOutgoingLines(int32_t kind, int32_t id, int32_t pin) const {
    std::vector<const FbdConnectionInfo*> lines;
    const auto leaving = linesFrom.find({kind, id});
    if (leaving == linesFrom.end())
        return lines;
    for (const FbdConnectionInfo* line : leaving->second) {
        if (line->outputPin == pin && FindElement(line->destinationKind, line->destinationId) != nullptr)
            lines.push_back(line);
    }
    return lines;
}

// Keeps a finished expression until its reader fetches it by name. The depth is that of the
// expression tree, and the limit is checked before anything is stored, so a tree that is too deep
// leaves no entry behind.
void FbdParser::Park(const std::string& name, Node* value, int32_t depth) {
    if (depth > MaxNesting)
        throw NestingError{};
    pendingValues.emplace(name, value);
    parkedDepths[value] = depth;
}

// Gives the one type on which the determined inputs agree. Inputs of types None, A and A give A,
// while A and B give None, as does an empty list. None therefore means either no information or a
// conflict.
int FbdParser::CommonInputType(const std::vector<const FbdConnectionInfo*>& lines) const {
    int common = DataType::None;
    for (const FbdConnectionInfo* line : lines) {
        const FbdElement* destination = FindElement(line->destinationKind, line->destinationId);
        const int32_t* type = destination == nullptr ? nullptr : destination->GetInputType(line->inputPin);
        if (type == nullptr || *type == DataType::None)
            continue;
        if (common == DataType::None)
            common = *type;
        else if (common != *type)
            return DataType::None;
    }
    return common;
}

// Returns the same pointer when there is nothing to negate, and GetInputOperand relies on this to
// tell whether a new node was made.
Node* FbdParser::Negated(Node* value, bool negate) {
    return negate ? factory->CreateUnaryOperator(OperatorCode::Not, value) : value;
}

// Expects arrayVariables to be filled in already. A name registered only after this call would
// have been returned as a plain identifier without an index.
Node* FbdParser::LinkTarget(const std::string& name, const std::string& indexName) {
    if (arrayVariables.contains(name))
        return factory->CreateArrayElement(factory->CreateIdentifier(name), factory->CreateIdentifier(indexName));
    return factory->CreateIdentifier(name);
}

// Tries three sources in turn: the producing variable itself on a backward line, an expression
// parked by the producer, and finally a link variable. Null means that the contact supplies no
// operand, for instance because no line enters it.
Node* FbdParser::GetInputOperand(FbdElement& element, int32_t pin) {
    const FbdConnectionInfo* line = LineInto(element, pin);
    if (line == nullptr)
        return nullptr;
    // A backward line into an operand is handled on the producer's side, where
    // OperandFromDestination supplies the assignment target, so the reader makes nothing here.
    if (IsBackwardLine(*line) && IsOperandElement(element))
        return nullptr;
    Node* operand = OperandFromSource(*line);
    const FbdElement* source = FindElement(line->sourceKind, line->sourceId);
    Node* parked = nullptr;
    if (operand == nullptr && source != nullptr) {
        const std::string name = MakeOutputLineName(line->sourceKind, line->sourceId, line->outputPin);
        const std::string indexName = MakeIndexedOutputLineName(line->sourceKind, line->sourceId, line->outputPin);
        const auto pending = pendingValues.find(name);
        if (pending != pendingValues.end()) {
            parked = pending->second;
            // The parked node moves into the reader's tree and leaves both maps, so it gets one
            // parent. Its depth entry is dereferenced without a test because Park fills both maps
            // together.
            pendingValues.erase(pending);
            const auto depth = parkedDepths.find(parked);
            // Keeps the maximum over the inputs read. With operands of depth 1 and 3 it becomes 3,
            // and the element's own result is then parked at depth 4.
            deepestOperand = std::max(deepestOperand, depth->second);
            parkedDepths.erase(depth);
            operand = parked;
        } else {
            const bool known =
                linkVariables.contains(name) || feedbackVariables.contains(name) || arrayVariables.contains(name);
            // No value is parked and the name is unknown, so the producer has not delivered yet
            // and this is a feedback read. The variable is declared now, and the producer later
            // finds the name and assigns to it instead of parking.
            if (!known && element.GetInputType(pin) != nullptr) {
                // The type is taken from all readers of this output, not only the current one,
                // because they will share one variable.
                const int type =
                    CommonInputType(CollectOutgoingLines(line->sourceKind, line->sourceId, line->outputPin));
                if (type == DataType::None)
                    Fail(MessageId::FeedbackTypeUnknown, element);
                // Inside a loop the value lives in an array element, and the innermost scope
                // records which index variable belongs to which array. The size starts at 0 here.
                if (!loopScopes.empty()) {
                    loopScopes.back()[indexName] = name;
                    arrayVariables[name] = ArrayVariable{type, 0};
                } else {
                    feedbackVariables[name] = type;
                }
            }
            operand = LinkTarget(name, indexName);
        }
    }
    if (operand == nullptr)
        return nullptr;
    // Comparing the flags with != makes a double inversion vanish: true and true give no Not node,
    // true and false give one.
    operand = Negated(operand, line->outputInverted != line->inputInverted);
    if (parked != nullptr) {
        // A parked value was stamped by its producer and keeps that position. Only a Not node
        // newly put around it is stamped with the reading element.
        if (operand != parked)
            Stamp(operand, element, {parked});
        return operand;
    }
    return Stamp(operand, element, {});
}

// A null result means there is no statement to emit, which is also the normal outcome when the
// value has been parked for its reader. The choice depends on the number of contacts, not on the
// number of lines.
Node* FbdParser::DeliverOutputs(FbdElement& element, Node* value) {
    if (element.outputs.empty())
        return nullptr;
    if (element.outputs.size() == 1)
        return DeliverSingleOutput(element, value);
    return DeliverSeveralOutputs(element, value);
}

Node* FbdParser::DeliverSingleOutput(FbdElement& element, Node* value) {
    if (element.GetOutputType(1) == nullptr)
        return nullptr;
    const std::string name = MakeOutputLineName(element.kind, element.id, 1);
    // This test has to come before parking. A reader that ran earlier already refers to the
    // variable by name, so a parked value would never reach it.
    if (feedbackVariables.contains(name))
        return Stamp(factory->CreateAssignmentStatement(factory->CreateIdentifier(name), value), element, {value});
    if (arrayVariables.contains(name)) {
        Node* target = LinkTarget(name, MakeIndexedOutputLineName(element.kind, element.id, 1));
        return Stamp(factory->CreateAssignmentStatement(target, value), element, {value});
    }
    const std::vector<const FbdConnectionInfo*> lines = CollectOutgoingLines(element.kind, element.id, 1);
    if (lines.empty())
        return nullptr;
    bool chain = false;
    if (element.kind == fbdformat::FbdFunctionKind) {
        const FbdElement* next = FindElement(lines.front()->destinationKind, lines.front()->destinationId);
        // A parked value is evaluated where its reader stands. If function 3 feeds function 5,
        // parking would move the call past element 4, so the result goes into a link variable
        // instead. From 3 to 4 nothing lies between, and the value may be parked.
        chain = next != nullptr && next->kind == fbdformat::FbdFunctionKind && next->runOrder > element.runOrder + 1;
    }
    if (lines.size() == 1 && !chain) {
        if (Node* operand = OperandFromDestination(*lines.front())) {
            Node* assigned = Negated(value, lines.front()->inputInverted);
            Node* statement = factory->CreateAssignmentStatement(operand, assigned);
            return Stamp(statement, element, {value, operand});
        }
        // An operand is a leaf of depth 1. Any other value is one level deeper than its deepest
        // input.
        Park(name, value, IsOperandElement(element) ? 1 : deepestOperand + 1);
        return nullptr;
    }
    if (IsOperandElement(element)) {
        StatementList* list = nullptr;
        bool first = true;
        for (const FbdConnectionInfo* line : lines) {
            // A node can have only one place in the tree, so the first line takes the original and
            // the others get duplicates. Repeating is cheap here because an operand is merely read
            // again, not computed.
            Node* copy = first ? value : value->Accept(*std::make_unique<NodeDuplicator>(*factory));
            first = false;
            if (Node* operand = OperandFromDestination(*line)) {
                // The list is created only for the first real assignment, so the result stays null
                // when every copy was parked.
                if (list == nullptr)
                    list = factory->CreateStatementList();
                Node* statement = factory->CreateAssignmentStatement(operand, Negated(copy, line->inputInverted));
                factory->AppendToStatementList(list, Stamp(statement, element, {copy, operand}));
            } else {
                Park(name, copy, 1);
            }
        }
        return list;
    }
    // The dereference relies on the test at the top of the method, which returned if contact 1 did
    // not exist.
    int type = *element.GetOutputType(1);
    if (type == DataType::None)
        type = CommonInputType(lines);
    if (type == DataType::None)
        Fail(MessageId::CallResultTypeUnknown, element);
    // Registering the name makes later calls of GetInputOperand treat it as known and read the
    // variable rather than declare a feedback variable.
    linkVariables[name] = type;
    // The value is computed once into the variable, and this assignment must head the list because
    // the ones after it read that variable.
    StatementList* list = factory->CreateStatementList();
    factory->AppendToStatementList(
        list, Stamp(factory->CreateAssignmentStatement(factory->CreateIdentifier(name), value), element, {value}));
    for (const FbdConnectionInfo* line : lines) {
        if (Node* operand = OperandFromDestination(*line)) {
            Node* statement = factory->CreateAssignmentStatement(operand, factory->CreateIdentifier(name));
            factory->AppendToStatementList(list, Stamp(statement, element, {operand}));
        }
    }
    list->pos1 = element.kind;
    list->pos2 = element.id;
    return list;
}

Node* FbdParser::DeliverSeveralOutputs(FbdElement& element, Node* value) {
    StatementList* list = factory->CreateStatementList();
    FunctionReturnList* targets = factory->CreateFunctionReturnList();
    // Collected separately because these statements read the call's targets and so must follow the
    // call.
    std::vector<Node*> assignments;
    for (const auto& [pin, pinType] : element.outputs) {
        const std::string name = MakeOutputLineName(element.kind, element.id, pin);
        const std::vector<const FbdConnectionInfo*> lines = CollectOutgoingLines(element.kind, element.id, pin);
        // A name that an earlier reader declared as feedback or array keeps that declaration. Only
        // a new name becomes a link variable.
        if (!feedbackVariables.contains(name) && !arrayVariables.contains(name)) {
            const int type = pinType != DataType::None ? pinType : CommonInputType(lines);
            if (type == DataType::None)
                Fail(MessageId::CallResultTypeUnknown, element);
            linkVariables[name] = type;
        }
        Node* target = LinkTarget(name, MakeIndexedOutputLineName(element.kind, element.id, pin));
        for (const FbdConnectionInfo* line : lines) {
            if (Node* operand = OperandFromDestination(*line)) {
                // The target itself goes into the return list below, so each assignment reads from
                // its own duplicate.
                Node* copy = target->Accept(*std::make_unique<NodeDuplicator>(*factory));
                assignments.push_back(
                    Stamp(factory->CreateAssignmentStatement(operand, Negated(copy, line->inputInverted)), element,
                          {operand}));
            }
        }
        // Targets are appended in ascending pin order, the order of the outputs map, and that
        // fixes which returned value goes to which contact.
        factory->AppendToReturnList(targets, target);
    }
    Node* call = Stamp(factory->CreateAssignmentStatement(targets, value), element, {value});
    factory->AppendToStatementList(list, call);
    for (Node* assignment : assignments)
        factory->AppendToStatementList(list, assignment);
    list->pos1 = element.kind;
    list->pos2 = element.id;
    return list;
}

} // namespace frontend
