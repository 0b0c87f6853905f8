/*
 * Turns an analysed project tree into code images, writing an .out and a .lab file for each
 * selected program. VisitProject generates the programs one after another: the units are
 * registered, then the bodies of those the program reaches are appended to one shared image, the
 * recorded call sites are patched with the units' addresses, and the image is placed and written.
 * Within a unit, code works on numbered slots counted separately for logicals, integers and reals.
 * An operator leaves its result in the slot its type's counter points at and puts the counter
 * back, so whoever generates an operand must set that counter first. Problems are thrown as Error
 * and end the whole run in VisitProject.
 */
#include "compiler/codegen/OldCodeGenerator.h"

#include "compiler/codegen/NodeNames.h"
#include "compiler/codegen/OldInstruction.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/win/CodePage.h"

#include <bit>
#include <utility>
#include <vector>

namespace codegen {

using namespace frontend;
namespace op = OldInstruction;

namespace {

// Longest string constant with its terminating zero.
constexpr std::size_t MaximumStringBytes = 4100;

// False for null as well. The distinction decides the shape of the code: an operator emits whole
// instructions and leaves a result in a slot, while another operand emits just the operand words
// of an instruction already begun.
bool IsOperator(const Node* node) {
    return dynamic_cast<const AbstractOperator*>(node) != nullptr;
}

} // namespace

OldCodeGenerator::OldCodeGenerator(std::string projectFolder, const analysis::LibrarianCache* catalogue,
                                   std::string programName, int runTimeSystem,
                                   std::optional<analysis::ProjectCallGraph> callGraph)
    : projectFolder_(std::move(projectFolder)), catalogue_(catalogue), programName_(std::move(programName)),
      runTimeSystem_(runTimeSystem), callGraph_(std::move(callGraph)) {}

// Does not return: callers go on to use the pointer they have just tested, and the switches above
// and below have no value to give after their default case.
void OldCodeGenerator::Fail(const Node& node, MessageId id) {
    throw Error(id, node.pos1, node.pos2);
}

// An operand may admit more than one type, so the order of the list decides: logical before
// integer before real. None comes back when no type fits, and Area turns that into an error once a
// slot is emitted.
int OldCodeGenerator::StorageType(const AbstractOperand& operand) {
    for (const int type : {DataType::Logical, DataType::Integer16, DataType::Real32}) {
        if (operand.IsType(type)) {
            return type;
        }
    }
    return DataType::None;
}

uint16_t OldCodeGenerator::Area(int type, const Node& node) {
    switch (type) {
    case DataType::Logical:
        return op::LogicalArea;
    case DataType::Integer16:
        return op::IntegerArea;
    case DataType::Real32:
        return op::RealArea;
    default:
        Fail(node);
    }
}

// Returns a reference, so that the caller can read the next free slot, advance the counter and
// later put it back through the same variable. Each type is numbered on its own: taking an integer
// slot moves no real one.
uint16_t& OldCodeGenerator::CounterIn(Counters& counters, int type, const Node& node) {
    switch (type) {
    case DataType::Logical:
        return counters.logical;
    case DataType::Integer16:
        return counters.integer;
    case DataType::Real32:
        return counters.real;
    default:
        Fail(node);
    }
}

// Reserves a run of slots and returns its first: with the counter at 3, a count of 4 returns 3 and
// leaves the counter at 7.
uint16_t OldCodeGenerator::TakeSlots(int type, uint16_t count, const Node& node) {
    uint16_t& counter = Counter(type, node);
    const uint16_t first = counter;
    counter = static_cast<uint16_t>(counter + count);
    return first;
}

void OldCodeGenerator::EmitSlot(int type, uint16_t slot, const Node& node) {
    image_.EmitOperand(Area(type, node), slot);
}

// Null is skipped, so optional parts of the tree can be passed without a test.
void OldCodeGenerator::Generate(Node* node) {
    if (node != nullptr) {
        node->Accept(*this);
    }
}

// Brings an operand's value into the given slot. An operator takes no slot from here but writes to
// the one its type's counter names, so the caller must have set that counter to slot beforehand;
// otherwise the result lands elsewhere than the caller reads it.
void OldCodeGenerator::IntoSlot(Node* operand, int type, uint16_t slot, bool logicalImmediates) {
    if (IsOperator(operand)) {
        Generate(operand);
        return;
    }
    // The destination comes first in a Move, then the source, which is either the immediate below
    // or the operand words that the visited node emits.
    Emit(op::Move);
    EmitSlot(type, slot, *operand);
    const auto* integer = NodeCast<const IntegerConstant>(operand);
    // Among logical operands a literal such as 1 is parsed as an integer constant; it is tagged as
    // logical here to match the area of the slot it goes to. Callers that pass false leave it
    // tagged as an integer.
    if (logicalImmediates && integer != nullptr) {
        Emit(op::Logical);
        Emit(static_cast<uint16_t>(integer->value));
    } else {
        Generate(operand);
    }
}

void OldCodeGenerator::SetCurrentFile(const std::string& sourceName) const {
    if (TranslationContext* context = TranslationContext::Active()) {
        context->SetCurrentFileName(sourceName);
    }
}

// False also for a null node or one that is not an Identifier; after a true result the name can be
// dereferenced without a test.
bool OldCodeGenerator::Reached(const Node* name) const {
    const std::string* text = IdentifierName(name);
    return text != nullptr && dependencies_.contains(*text);
}

// Driver.

Node* OldCodeGenerator::VisitProject(Project* node) {
    // The first Error stops the loop, so programs later in name order are not generated, while the
    // files of those before it are already written. The state is emptied after the handler because
    // an error can leave scopes, breaks and tables half filled.
    try {
        // Built once and kept, so that all selected programs and later visits share the same
        // graph.
        if (!callGraph_) {
            callGraph_.emplace(*node);
        }
        for (const std::string& program : SelectedPrograms(*node, programName_)) {
            GenerateProgram(*node, *callGraph_, program);
        }
    } catch (const Error& error) {
        ReportError(error);
    }
    image_.Clear();
    procedures_.clear();
    functions_.clear();
    dependencies_.clear();
    EmptyUnitState();
    return node;
}

void OldCodeGenerator::GenerateProgram(Project& project, const analysis::ProjectCallGraph& callGraph,
                                       const std::string& program) {
    image_.Clear();
    procedures_.clear();
    functions_.clear();
    EmptyUnitState();
    dependencies_ = callGraph.Reached(program);
    // Registration must precede generation: a unit looks up its own entry when it is visited, and
    // a unit may be called before its code exists.
    RegisterUnits(project);
    for (auto* list : {&project.programs, &project.procedures, &project.functions}) {
        for (auto& unit : *list) {
            Generate(unit.get());
        }
    }
    // The image reports its failures with its own exception types, which VisitProject does not
    // catch; they are turned into an Error at the project node so that they are reported like the
    // others.
    try {
        PlaceProgram();
    } catch (const OldCodeImage::TooLarge&) {
        Fail(project);
    } catch (const OldCodeImage::BadPosition&) {
        Fail(project);
    }
    WriteFiles(program);
}

void OldCodeGenerator::RegisterUnits(Project& project) {
    // Algoblocks have no code on these targets; one that the program reaches is reported before its calls are.
    for (auto& unit : project.algoblocks) {
        Generate(unit.get());
    }
    for (const auto& unit : project.procedures) {
        const auto* procedure = NodeCast<const Procedure>(unit.get());
        const std::string* name = procedure != nullptr ? IdentifierName(procedure->name.get()) : nullptr;
        if (name == nullptr) {
            Fail(*unit);
        }
        SetCurrentFile(procedure->sourceName);
        // Procedures are entered whether the program reaches them or not, and a repeated name
        // keeps its first entry. Functions below are entered only when reached.
        procedures_.try_emplace(*name);
    }
    for (const auto& unit : project.functions) {
        const auto* function = FunctionCast(unit.get());
        if (function == nullptr) {
            Fail(*unit);
        }
        SetCurrentFile(function->sourceName);
        const std::string* name = IdentifierName(function->name.get());
        if (name == nullptr) {
            Fail(*unit);
        }
        if (!dependencies_.contains(*name)) {
            continue;
        }
        FunctionEntry& entry = functions_[*name];
        // Both lists are read by the same steps into the entry's name and type pairs, in declared
        // order. That order differs from the slot order of the outputs, which
        // VisitVariableDeclarationList numbers from the last one.
        const std::pair<const Node*, std::vector<Typed>*> lists[] = {{function->inputs.get(), &entry.inputs},
                                                                     {function->outputs.get(), &entry.outputs}};
        for (const auto& [listNode, typed] : lists) {
            const auto* list = NodeCast<const VariableDeclarationList>(listNode);
            if (list == nullptr) {
                Fail(*unit);
            }
            // A second function of the same name gets the same entry back, so the lists are
            // emptied first or its parameters would be added to those of the first.
            typed->clear();
            for (const auto& item : list->elements) {
                const auto* variable = NodeCast<const VariableInfo>(item.get());
                const std::string* variableName = variable != nullptr ? IdentifierName(variable->name.get()) : nullptr;
                if (variableName == nullptr) {
                    // An empty list element has no position of its own, so the error is placed at
                    // the unit instead.
                    Fail(item ? *item : *unit);
                }
                typed->push_back({*variableName, variable->dataType});
            }
        }
    }
}

// A call may be emitted before the called unit has an address, so its position is recorded and
// filled in here with the place where the unit's code starts.
void OldCodeGenerator::PatchCallSites(const ProcedureEntry& entry) {
    for (const std::size_t site : entry.callSites) {
        image_.Patch(site, static_cast<uint16_t>(entry.address));
    }
}

// Runs after the last unit is generated, since only then are the addresses of all reached units
// known.
void OldCodeGenerator::PlaceProgram() {
    for (const auto& [name, entry] : procedures_) {
        PatchCallSites(entry);
    }
    for (const auto& [name, entry] : functions_) {
        PatchCallSites(entry);
    }
    image_.Place();
}

void OldCodeGenerator::WriteFiles(const std::string& programName) const {
    // Folder and name are joined as they are, so the folder has to end with its separator.
    const std::string basePath = projectFolder_ + programName;
    WriteOut(basePath);
    WriteLab(basePath);
}

void OldCodeGenerator::WriteOut(const std::string& basePath) const {
    image_.WriteOut(basePath + ".out");
}

void OldCodeGenerator::WriteLab(const std::string& basePath) const {
    image_.WriteLab(basePath + ".lab");
}

// Forgets all that belongs to one unit: slot counters, names, open loops and pending breaks. It
// leaves the image and the unit entries alone, because they last for the whole program.
void OldCodeGenerator::EmptyUnitState() {
    counters_ = Counters();
    forScopes_.clear();
    breaks_.clear();
    variables_.clear();
    forValues_.clear();
}

// Units.

Node* OldCodeGenerator::VisitProgram(Program* node) {
    SetCurrentFile(node->sourceName);
    if (Reached(node->name.get())) {
        Generate(node->body.get());
    }
    return node;
}

Node* OldCodeGenerator::VisitProcedure(Procedure* node) {
    SetCurrentFile(node->sourceName);
    const std::string* name = IdentifierName(node->name.get());
    if (name == nullptr) {
        Fail(*node);
    }
    if (dependencies_.contains(*name)) {
        const auto entry = procedures_.find(*name);
        if (entry == procedures_.end()) {
            Fail(*node);
        }
        // Taken before the body is generated, so it is the position of the unit's first word;
        // PatchCallSites later writes it into the calls.
        entry->second.address = static_cast<int>(image_.CodeLength());
        Generate(node->body.get());
    }
    return node;
}

Node* OldCodeGenerator::VisitFunction(Function* node) {
    SetCurrentFile(node->sourceName);
    if (!Reached(node->name.get())) {
        return node;
    }
    const auto entry = functions_.find(*IdentifierName(node->name.get()));
    if (entry == functions_.end()) {
        Fail(*node);
    }
    entry->second.address = static_cast<int>(image_.CodeLength());
    // Outputs take the lowest slots, then the inputs in order: the frame the caller has built above its own.
    Generate(node->outputs.get());
    // The inputs are numbered here rather than through VisitVariableDeclarationList, which would
    // count them from the last. With integer outputs q1, q2 and integer inputs a, b, the slots in
    // ascending order belong to q2, q1, a, b.
    if (auto* inputs = NodeCast<VariableDeclarationList>(node->inputs.get())) {
        for (const auto& item : inputs->elements) {
            const auto* input = NodeCast<const VariableInfo>(item.get());
            if (input == nullptr) {
                Fail(item ? *item : *node);
            }
            if (const std::string* name = IdentifierName(input->name.get())) {
                variables_[*name] = {input->dataType, TakeSlots(input->dataType, 1, *input), 1};
            }
        }
    }
    Generate(node->body.get());
    return node;
}

Node* OldCodeGenerator::VisitAlgoblock(Algoblock* node) {
    if (Reached(node->name.get())) {
        Fail(*node, MessageId::UserAlgoblocksUnsupported);
    }
    return node;
}

Node* OldCodeGenerator::VisitStatementBlock(StatementBlock* node) {
    // The counters and names are not emptied at the start of the block, since a function has
    // already given its outputs and inputs the first slots. Declarations precede the statements
    // that look them up and that use the slots after them as scratch.
    Generate(node->variables.get());
    Generate(node->statements.get());
    // Emitted even when the last statement is itself a return, because a branch or loop may still
    // run to the end of the block. Emptying the state then lets the next unit number its slots
    // afresh.
    Emit(op::Return);
    EmptyUnitState();
    return node;
}

// Declarations.

Node* OldCodeGenerator::VisitVariableDeclarationList(VariableDeclarationList* node) {
    // The last declared variable of a type takes the lowest slot of that type.
    for (auto item = node->elements.rbegin(); item != node->elements.rend(); ++item) {
        Generate(item->get());
    }
    return node;
}

Node* OldCodeGenerator::VisitVariableInfo(VariableInfo* node) {
    const std::string* name = IdentifierName(node->name.get());
    if (name == nullptr) {
        return node;
    }
    const uint16_t slot = TakeSlots(node->dataType, 1, *node);
    Node* value = node->initialValue.get();
    if (value != nullptr && !IsEmpty(value)) {
        Emit(op::Move);
        EmitSlot(node->dataType, slot, *node);
        // A logical accepts just an integer constant as its initial value and stores it tagged as
        // logical; the other types let the value's node emit its own operand words.
        if (node->dataType == DataType::Logical) {
            const auto* integer = NodeCast<const IntegerConstant>(value);
            if (integer == nullptr) {
                Fail(*node);
            }
            Emit(op::Logical);
            Emit(static_cast<uint16_t>(integer->value));
        } else {
            Generate(value);
        }
    }
    // Entered after the initial value is generated, so a value that names this variable finds at
    // most an earlier declaration. A repeated name replaces the earlier entry, whose slot stays
    // taken.
    variables_[*name] = {node->dataType, slot, 1};
    return node;
}

Node* OldCodeGenerator::VisitArrayInfo(ArrayInfo* node) {
    const std::string* name = IdentifierName(node->name.get());
    const auto* size = NodeCast<const IntegerConstant>(node->size.get());
    if (name == nullptr || size == nullptr) {
        return node;
    }
    const auto count = static_cast<uint16_t>(size->value);
    // The elements lie in consecutive slots: an array of 10 that starts at slot 5 takes 5 to 14,
    // and the next variable of the type gets 15.
    variables_[*name] = {node->dataType, TakeSlots(node->dataType, count, *node), count};
    return node;
}

// Operands.

const OldCodeGenerator::ForVariable* OldCodeGenerator::FindForVariable(const std::string& name) const {
    // Searched from the innermost loop outwards, so an inner loop variable hides an outer one of
    // the same name.
    for (auto scope = forScopes_.rbegin(); scope != forScopes_.rend(); ++scope) {
        const auto found = scope->find(name);
        if (found != scope->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

Node* OldCodeGenerator::VisitIdentifier(Identifier* node) {
    const auto found = variables_.find(node->name);
    if (found == variables_.end()) {
        // Names declared in the unit are the ones that can be read. For another name the loop
        // scopes are searched just to choose the message: a loop variable used as a value, or a
        // variable from outside the unit.
        Fail(*node, FindForVariable(node->name) != nullptr ? MessageId::ForVariableReadUnsupported
                                                           : MessageId::GlobalVariablesUnsupported);
    }
    EmitSlot(found->second.type, found->second.slot, *node);
    return node;
}

Node* OldCodeGenerator::VisitArrayElement(ArrayElement* node) {
    const std::string* name = IdentifierName(node->arrayName.get());
    if (name == nullptr) {
        return node;
    }
    const auto found = variables_.find(*name);
    if (found == variables_.end()) {
        Fail(*node, MessageId::GlobalArraysUnsupported);
    }
    if (const auto* index = NodeCast<const IntegerConstant>(node->index.get())) {
        // Indices count from 1, and the first element is in the array's own slot: index 3 of an
        // array at slot 5 is slot 7.
        EmitSlot(found->second.type, static_cast<uint16_t>(found->second.slot + index->value - 1), *node);
    } else if (NodeCast<const ForParameterVariable>(node->index.get()) != nullptr) {
        Fail(*node, MessageId::ArrayIndexedByForVariableUnsupported);
    } else {
        Fail(*node);
    }
    return node;
}

Node* OldCodeGenerator::VisitIntegerConstant(IntegerConstant* node) {
    Emit(op::Integer);
    Emit(static_cast<uint16_t>(node->value));
    return node;
}

Node* OldCodeGenerator::VisitRealConstant(RealConstant* node) {
    // The value is narrowed to single precision and its bits are split into two words, low word
    // first: 1.0 is 0x3F800000 and gives 0x0000, then 0x3F80.
    const auto bits = std::bit_cast<uint32_t>(static_cast<float>(node->value));
    Emit(op::Real);
    Emit(static_cast<uint16_t>(bits & 0xFFFF));
    Emit(static_cast<uint16_t>(bits >> 16));
    return node;
}

Node* OldCodeGenerator::VisitStringConstant(StringConstant* node) {
    const std::string bytes = IsControllerTarget() ? win::Utf8ToOem(node->value) : win::Utf8ToAnsi(node->value);
    // The limit applies to the converted bytes, not to the UTF-8 text, and counts the terminating
    // zero: 4099 bytes pass, 4100 fail.
    if (bytes.size() + 1 > MaximumStringBytes) {
        Fail(*node);
    }
    image_.EmitStringReference(bytes);
    return node;
}

// The result stands in the operand where a variable's slot has its area. A kind without a case
// here has no code on these targets and fails at the node.
uint16_t OldCodeGenerator::SystemKind(int prefix, const Node& node) {
    switch (prefix) {
    case SystemVariableKind::VA:
        return 0x200;
    case SystemVariableKind::AV:
        return 0x500;
    case SystemVariableKind::RV:
        return 0x600;
    case SystemVariableKind::VD:
        return 0x300;
    case SystemVariableKind::DV:
        return 0x400;
    case SystemVariableKind::PV:
        return 0xA0;
    case SystemVariableKind::PTS:
        return 0xA2;
    case SystemVariableKind::PL:
        return 0xA1;
    case SystemVariableKind::TS:
        return 0xF0;
    case SystemVariableKind::TM:
        return 0xF1;
    case SystemVariableKind::TCH:
        return 0xF2;
    default:
        Fail(node);
    }
}

Node* OldCodeGenerator::VisitTamoVariable(TamoVariable* node) {
    // Numbers count from 1 in the source and from 0 in the operand, the same shift that
    // VisitForParameterValue applies to the loop values.
    image_.EmitOperand(SystemKind(node->kind, *node), static_cast<uint16_t>(node->number - 1));
    return node;
}

Node* OldCodeGenerator::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    const uint16_t kind = SystemKind(node->kind, *node);
    const auto* index = NodeCast<const ForParameterVariable>(node->index.get());
    const std::string* name = index != nullptr ? IdentifierName(index->name.get()) : nullptr;
    const ForVariable* variable = name != nullptr ? FindForVariable(*name) : nullptr;
    // The index must be the variable of a loop that is open at this point; its value table, placed
    // when the loop was entered, is what the operand refers to in place of a fixed number.
    if (variable == nullptr) {
        Fail(*node);
    }
    image_.EmitRelocatedDataOperand(kind, variable->tableEnd);
    return node;
}

// Operators.

// A chain of operators leaning to the left (a + b + c + ...) is generated in a loop rather than by recursion per
// operator, so that no length of an expression can exhaust the stack: the inner operator's result goes to the
// outer one's first slot, so each operator's left operand is done before the rest of it, innermost first.
Node* OldCodeGenerator::VisitBinaryOperator(BinaryOperator* node) {
    std::vector<std::pair<BinaryOperator*, OperatorSlots>> chain;
    for (BinaryOperator* link = node; link != nullptr; link = NodeCast<BinaryOperator>(link->left.get())) {
        // All links are entered before any code is generated, so they see the same counters. For
        // integers a + b + c with the counter at 4, a goes to slot 4 and b to 5, they are added
        // into 4, then c goes to 5 and is added into 4 too.
        chain.emplace_back(link, EnterOperator(*link));
    }
    const OperatorSlots& innermost = chain.back().second;
    IntoSlot(chain.back().first->left.get(), innermost.type, innermost.first, innermost.type == DataType::Logical);
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        LeaveOperator(link->first, link->second);
    }
    return node;
}

OldCodeGenerator::OperatorSlots OldCodeGenerator::EnterOperator(const BinaryOperator& node) {
    const auto* left = OperandCast(node.left.get());
    const auto* right = OperandCast(node.right.get());
    if (left == nullptr || right == nullptr) {
        Fail(node);
    }
    // This is the type the operands are worked in, not that of the result: a < b on integers uses
    // integer slots and yields a logical. The first type that both sides admit wins, and with none
    // the counter lookup fails.
    int type = DataType::None;
    for (const int candidate : {DataType::Logical, DataType::Integer16, DataType::Real32}) {
        if (left->IsType(candidate) && right->IsType(candidate)) {
            type = candidate;
            break;
        }
    }
    return OperatorSlots{type, Counter(type, node)};
}

void OldCodeGenerator::LeaveOperator(BinaryOperator* node, const OperatorSlots& slots) {
    const int type = slots.type;
    const uint16_t first = slots.first;
    uint16_t& counter = Counter(type, *node);
    const bool logical = type == DataType::Logical;
    // Expects the left operand's value in slot first. The counter is moved past it so that an
    // operator on the right, with all its scratch slots, cannot overwrite it.
    counter = static_cast<uint16_t>(first + 1);
    IntoSlot(node->right.get(), type, static_cast<uint16_t>(first + 1), logical);

    // One of the two is set by the switch: code for an operator that computes in place, jump for a
    // comparison. A jump that is not zero selects the second form below.
    uint16_t code = 0;
    uint16_t jump = 0;
    switch (node->operatorCode) {
    case OperatorCode::Plus:
    case OperatorCode::Or:
        code = op::Add;
        break;
    case OperatorCode::Minus:
        code = op::Subtract;
        break;
    case OperatorCode::Multiply:
    case OperatorCode::And:
        code = op::Multiply;
        break;
    case OperatorCode::Divide:
        code = op::Divide;
        break;
    case OperatorCode::Less:
        jump = op::JumpIfLess;
        break;
    case OperatorCode::Greater:
        jump = op::JumpIfGreater;
        break;
    case OperatorCode::Equal:
        jump = op::JumpIfEqual;
        break;
    case OperatorCode::NotEqual:
    case OperatorCode::ExclusiveOr:
        jump = op::JumpIfNotEqual;
        break;
    case OperatorCode::LessOrEqual:
        jump = op::JumpIfLessOrEqual;
        break;
    case OperatorCode::GreaterOrEqual:
        jump = op::JumpIfGreaterOrEqual;
        break;
    default:
        Fail(*node);
    }
    Emit(jump != 0 ? op::Compare : code);
    EmitSlot(type, first, *node);
    EmitSlot(type, static_cast<uint16_t>(first + 1), *node);
    // Must come before the logical counter is read: when logicals are compared it is the same
    // counter, and the result would otherwise land one slot above the one the enclosing operator
    // reads.
    counter = first;
    if (jump != 0) {
        const uint16_t result = counters_.logical;
        Emit(jump);
        // The comparison becomes a value through two paths: falling through stores 0 and jumps to
        // the end, while the taken jump stores 1. Both targets lie ahead, so each is patched once
        // the code has grown up to it.
        const std::size_t whenTrue = image_.EmitPlaceholder();
        Emit(op::Move);
        EmitSlot(DataType::Logical, result, *node);
        Emit(op::Logical);
        Emit(0);
        Emit(op::Jump);
        const std::size_t done = image_.EmitPlaceholder();
        image_.Patch(whenTrue, static_cast<uint16_t>(image_.CodeLength()));
        Emit(op::Move);
        EmitSlot(DataType::Logical, result, *node);
        Emit(op::Logical);
        Emit(1);
        image_.Patch(done, static_cast<uint16_t>(image_.CodeLength()));
    }
}

Node* OldCodeGenerator::VisitUnaryOperator(UnaryOperator* node) {
    const auto* operand = OperandCast(node->operand.get());
    if (node->operatorCode == OperatorCode::Not) {
        if (operand == nullptr || !operand->IsType(DataType::Logical)) {
            Fail(*node);
        }
        // The result is set to 1 first and compared with the operand in the next slot. Operand 0
        // differs, so the jump leaves the 1; operand 1 is equal, so the 0 is stored.
        const uint16_t result = counters_.logical;
        Emit(op::Move);
        EmitSlot(DataType::Logical, result, *node);
        Emit(op::Logical);
        Emit(1);
        // An operator as operand writes to the slot the counter names, so without this step it
        // would overwrite the 1 it is to be compared with.
        counters_.logical = static_cast<uint16_t>(result + 1);
        IntoSlot(node->operand.get(), DataType::Logical, static_cast<uint16_t>(result + 1), false);
        Emit(op::Compare);
        EmitSlot(DataType::Logical, result, *node);
        EmitSlot(DataType::Logical, static_cast<uint16_t>(result + 1), *node);
        counters_.logical = result;
        Emit(op::JumpIfNotEqual);
        const std::size_t skip = image_.EmitPlaceholder();
        Emit(op::Move);
        EmitSlot(DataType::Logical, result, *node);
        Emit(op::Logical);
        Emit(0);
        image_.Patch(skip, static_cast<uint16_t>(image_.CodeLength()));
    } else if (node->operatorCode == OperatorCode::Minus) {
        int type = DataType::None;
        if (operand != nullptr && operand->IsType(DataType::Integer16)) {
            type = DataType::Integer16;
        } else if (operand != nullptr && operand->IsType(DataType::Real32)) {
            type = DataType::Real32;
        } else {
            Fail(*node);
        }
        // The operand is brought to the current free slot and negated there, so the result lies
        // where an enclosing operator or statement expects it; the counter is not moved.
        const uint16_t slot = Counter(type, *node);
        IntoSlot(node->operand.get(), type, slot, false);
        Emit(op::Negate);
        EmitSlot(type, slot, *node);
    }
    return node;
}

// Statements.

Node* OldCodeGenerator::VisitStatementList(StatementList* node) {
    for (const auto& statement : node->elements) {
        Generate(statement.get());
    }
    return node;
}

Node* OldCodeGenerator::VisitForParameterList(ForParameterList* node) {
    for (const auto& parameter : node->elements) {
        Generate(parameter.get());
    }
    return node;
}

Node* OldCodeGenerator::VisitForParameterValueList(ForParameterValueList* node) {
    for (const auto& value : node->elements) {
        Generate(value.get());
    }
    return node;
}

Node* OldCodeGenerator::VisitAssignmentStatement(AssignmentStatement* node) {
    const auto* value = OperandCast(node->value.get());
    if (value == nullptr) {
        Fail(*node);
    }
    if (const auto* target = OperandCast(node->target.get())) {
        // A plain operand can be the source of the Move directly, with no scratch slot in between.
        if (!IsOperator(value)) {
            Emit(op::Move);
            Generate(node->target.get());
            Generate(node->value.get());
            return node;
        }
        // An operator emits instructions of its own, which cannot stand between the words of a
        // Move, so it is generated first. Its result is then fetched from the slot that the
        // counter of the target's type names.
        Generate(node->value.get());
        const int type = StorageType(*target);
        const uint16_t slot = Counter(type, *node);
        Emit(op::Move);
        Generate(node->target.get());
        EmitSlot(type, slot, *node);
    } else if (NodeCast<const FunctionReturnList>(node->target.get()) != nullptr) {
        Generate(node->value.get());
        Generate(node->target.get());
    } else {
        Fail(*node);
    }
    return node;
}

Node* OldCodeGenerator::VisitIfStatement(IfStatement* node) {
    const auto* condition = OperandCast(node->condition.get());
    if (condition == nullptr || !condition->IsType(DataType::Logical)) {
        Fail(*node);
    }
    // The slot is not reserved: the condition is used up by the jump before either branch runs, so
    // the branches may reuse it.
    const uint16_t slot = counters_.logical;
    IntoSlot(node->condition.get(), DataType::Logical, slot, false);
    Emit(op::Compare);
    EmitSlot(DataType::Logical, slot, *node);
    Emit(op::Integer);
    Emit(1);
    const auto* elseList = NodeCast<const StatementList>(node->elseBranch.get());
    if (elseList == nullptr) {
        Fail(*node);
    }
    Emit(op::JumpIfNotEqual);
    const std::size_t toElse = image_.EmitPlaceholder();
    Generate(node->thenBranch.get());
    // With an empty else branch the false case lands right behind the then branch, which needs no
    // jump over it.
    if (!elseList->elements.empty()) {
        Emit(op::Jump);
        const std::size_t toEnd = image_.EmitPlaceholder();
        image_.Patch(toElse, static_cast<uint16_t>(image_.CodeLength()));
        Generate(node->elseBranch.get());
        image_.Patch(toEnd, static_cast<uint16_t>(image_.CodeLength()));
    } else {
        image_.Patch(toElse, static_cast<uint16_t>(image_.CodeLength()));
    }
    return node;
}

Node* OldCodeGenerator::VisitForStatement(ForStatement* node) {
    // Both are pushed before the parameters are visited, because each parameter enters its
    // variable in the innermost scope. They are popped together at the end.
    forScopes_.emplace_back();
    breaks_.emplace_back();
    Generate(node->parameters.get());
    // Each parameter overwrites this length, so with several parameters the table of the last one
    // sets the number of passes.
    const uint16_t count = lastTableLength_;
    const uint16_t counter = counters_.integer;
    // The second slot keeps the index register's former value for an enclosing loop. A loop
    // entered with the integer counter at 3 counts in slot 3, saves in 4, and its body starts at
    // 5.
    const auto saved = static_cast<uint16_t>(counter + 1);
    Emit(op::Move);
    EmitSlot(DataType::Integer16, counter, *node);
    Emit(op::Integer);
    Emit(count);
    Emit(op::Move);
    EmitSlot(DataType::Integer16, saved, *node);
    image_.EmitOperand(op::ForIndexArea, op::ForIndexRegister);
    counters_.integer = static_cast<uint16_t>(counter + 2);

    // Every pass loads the register from the counter, which runs down: a table of 3 values gives
    // 3, 2, 1. The test stands behind the body, so the first pass is made without one.
    const auto top = static_cast<uint16_t>(image_.CodeLength());
    Emit(op::Move);
    image_.EmitOperand(op::ForIndexArea, op::ForIndexRegister);
    EmitSlot(DataType::Integer16, counter, *node);
    Generate(node->body.get());
    Emit(op::Subtract);
    EmitSlot(DataType::Integer16, counter, *node);
    Emit(op::Integer);
    Emit(1);
    Emit(op::Compare);
    EmitSlot(DataType::Integer16, counter, *node);
    Emit(op::Integer);
    Emit(0);
    Emit(op::JumpIfNotEqual);
    Emit(top);
    // A break leaves through the move that gives the index register back to an enclosing loop.
    const auto exit = static_cast<uint16_t>(image_.CodeLength());
    Emit(op::Move);
    image_.EmitOperand(op::ForIndexArea, op::ForIndexRegister);
    EmitSlot(DataType::Integer16, saved, *node);
    // The two slots are free again for the statements after the loop.
    counters_.integer = counter;
    for (const std::size_t position : breaks_.back()) {
        image_.Patch(position, exit);
    }
    breaks_.pop_back();
    forScopes_.pop_back();
    return node;
}

Node* OldCodeGenerator::VisitForParameter(ForParameter* node) {
    Generate(node->values.get());
    // The table is built from the values collected by the visit above, so forValues_ must be empty
    // on entry; it is cleared at the end for the next parameter.
    const uint16_t tableEnd = image_.PlaceValueTable(forValues_);
    const std::string* name = LoopVariableName(node->loopVariable.get());
    if (name == nullptr || forScopes_.empty()) {
        Fail(*node);
    }
    // No slot is taken between here and the return to VisitForStatement, so the integer counter
    // already names the slot that will hold the loop's count.
    forScopes_.back()[*name] = {counters_.integer, tableEnd};
    lastTableLength_ = static_cast<uint16_t>(forValues_.size());
    forValues_.clear();
    return node;
}

Node* OldCodeGenerator::VisitForParameterValue(ForParameterValue* node) {
    const auto* from = NodeCast<const IntegerConstant>(node->From());
    const auto* to = NodeCast<const IntegerConstant>(node->To());
    if (from == nullptr || to == nullptr) {
        Fail(*node);
    }
    const auto first = static_cast<uint16_t>(from->value);
    const auto last = static_cast<uint16_t>(to->value);
    // Both ends belong to the range and it may run downwards: 3 to 1 stores 2, 1, 0, and 5 to 5
    // stores the single value 4. The end is tested after the value is stored, which is what makes
    // the last one count.
    const int step = first <= last ? 1 : -1;
    for (int value = first;; value += step) {
        forValues_.push_back(static_cast<uint16_t>(value - 1));
        if (value == last) {
            break;
        }
    }
    return node;
}

Node* OldCodeGenerator::VisitBreakStatement(BreakStatement* node) {
    Emit(op::Jump);
    // The exit of the loop lies behind the rest of the body, so the position is kept with the
    // innermost open loop, and VisitForStatement patches it. Outside a loop there is nothing to
    // leave, which is an error.
    const std::size_t position = image_.EmitPlaceholder();
    if (breaks_.empty()) {
        Fail(*node);
    }
    breaks_.back().push_back(position);
    return node;
}

Node* OldCodeGenerator::VisitReturnStatement(ReturnStatement* node) {
    Emit(op::Return);
    return node;
}

Node* OldCodeGenerator::VisitTimerStatement(TimerStatement* node) {
    // The timer's operand words follow the switching instruction, so the instruction is emitted
    // before the timer node is visited.
    if (node->switchCode == TimerStatement::SwitchOn) {
        Emit(op::SwitchOn);
    } else if (node->switchCode == TimerStatement::SwitchOff) {
        Emit(op::SwitchOff);
    } else {
        Fail(*node);
    }
    Generate(node->timer.get());
    return node;
}

} // namespace codegen
