/*
 * Generates the code that computes an expression and records where its value can be read. Compute
 * visits a node; the visit takes the wanted type and cell from the slot, emits what is needed and
 * sets result_, which the enclosing operation or call writes as its operand through EmitResult.
 * Plain operands end in Direct or Resolved, operators in Operation, and calls in one of three call
 * methods. Nested operands get generators of their own, but all share the code image, the debug
 * marker and one stack of temporary cells. Cells are released by setting the top back, so the
 * order of SetTop, allocation and emission matters throughout.
 */
#include "compiler/analysis/BuiltinFunctionRegistry.h"
#include "compiler/analysis/CachedFunction.h"
#include "compiler/analysis/DataTypeRules.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/OperatorResultTable.h"
#include "compiler/codegen/CodeGeneratorVisitors.h"
#include "compiler/codegen/OpcodeTables.h"
#include "compiler/codegen/OperandKind.h"
#include "compiler/frontend/OperatorCode.h"

#include <algorithm>
#include <functional>

namespace codegen {

namespace Type = frontend::DataType;
namespace Op = frontend::OperatorCode;

using Form = MoveOpcodeTable::Form;

namespace {

// The error carries the position of the enclosing node, because a node that is no operand is not
// known to have a useful one here.
const frontend::AbstractOperand& AsOperand(const frontend::Node& node, const frontend::Node& at) {
    const auto* operand = frontend::OperandCast(&node);
    if (operand == nullptr) {
        throw frontend::Error(frontend::MessageId::CodeGenerationError, at.pos1, at.pos2);
    }
    return *operand;
}

// Whether an operand calls the unit anywhere inside it, which would overwrite input cells of the unit that
// are already filled for the outer call.
class UnitCallFinder : public frontend::NodeVisitorDefaultImpl {
public:
    using IsUnit = std::function<bool(const frontend::FunctionCall&)>;
    explicit UnitCallFinder(IsUnit isUnit) : isUnit_(std::move(isUnit)) {}

    bool Found() const { return found_; }

    // Once a match is found the call is not entered any further. Otherwise the default visit goes
    // on, on which finding a call nested in the arguments of another call depends.
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override {
        found_ = found_ || isUnit_(*node);
        return found_ ? node : NodeVisitorDefaultImpl::VisitFunctionCall(node);
    }

private:
    IsUnit isUnit_;
    bool found_ = false;
};

} // namespace

// There is one slot for each expected result. A slot with type 0 accepts the operand's own type,
// and a slot without an offset leaves the choice of the cell to the generator, which fills in the
// offset when the value ends up in a local cell.
CodeGenerator::OperandCodeGenerator::OperandCodeGenerator(CodeGenerator& generator, DebugMarker& marker,
                                                          std::vector<ResultSlot> slots)
    : generator_(generator), marker_(marker), slots_(std::move(slots)) {}

void CodeGenerator::OperandCodeGenerator::Compute(frontend::Node& operand) {
    operand.Accept(*this);
    // Only a call may leave result_ empty: it can have no results, or its results may not be
    // wanted. Any other operand without a result is an error.
    if (!result_ && NodeCast<frontend::FunctionCall>(&operand) == nullptr) {
        Fail(operand);
    }
}

// Requires a preceding Compute that has set result_. It can be written only while the cell it
// names has not been reused, that is, before later allocations take over released cells.
void CodeGenerator::OperandCodeGenerator::EmitResult() const {
    result_->Emit(generator_.image_);
}

// Only calls can deliver several results, so everything that goes through here insists on exactly
// one slot.
CodeGenerator::ResultSlot& CodeGenerator::OperandCodeGenerator::Slot(const frontend::Node& at) {
    if (slots_.size() != 1) {
        Fail(at);
    }
    return slots_[0];
}

int CodeGenerator::OperandCodeGenerator::WantedType(int ownType, const frontend::Node& at) {
    const int type = Slot(at).type;
    return type != 0 ? type : ownType;
}

// Keeps the slot and result_ in agreement: the slot tells the creator of this generator where the
// value is, and result_ is what gets written as an operand. Slot must have checked the number of
// slots before, as index 0 is used unchecked.
void CodeGenerator::OperandCodeGenerator::SetResultCell(std::uint32_t cell) {
    slots_[0].offset = cell;
    result_ = OperandCode::Local(cell);
}

// Delivers an operand whose place can be written into an instruction as it stands. If the type
// fits and no cell is asked for, nothing is emitted and the place itself becomes the result, so
// adding two local variables needs no moves. A cell fixed by the caller forces a move, and a
// different type forces a conversion.
void CodeGenerator::OperandCodeGenerator::Direct(const frontend::AbstractOperand& node, const OperandCode& place,
                                                 int ownType) {
    ResultSlot& slot = Slot(node);
    const int type = WantedType(ownType, node);
    if (node.IsType(type)) {
        if (!slot.offset) {
            result_ = place;
            // Empty for a global or system variable. The slot then stays without a cell, and
            // result_ alone tells where the value is.
            slot.offset = place.LocalCell();
            return;
        }
        marker_.MarkNode(node);
        generator_.EmitPlainMove(type, *slot.offset, place, node);
    } else {
        if (!slot.offset) {
            slot.offset = generator_.NewCell(type, node);
        }
        marker_.MarkNode(node);
        generator_.EmitConversion(ownType, type, OperandCode::Local(*slot.offset), place, node);
    }
    SetResultCell(*slot.offset);
}

// Delivers an operand whose place has to be resolved by the executor, such as an array element
// with a loop index. Unlike Direct it emits a move in every case, so the result is always a local
// cell that any later instruction can take as an operand.
void CodeGenerator::OperandCodeGenerator::Resolved(const frontend::AbstractOperand& node, const OperandCode& place,
                                                   int ownType) {
    ResultSlot& slot = Slot(node);
    const int type = WantedType(ownType, node);
    if (node.IsType(type)) {
        const std::uint16_t opcode = MoveOpcodeTable::Find(type, Form::ResolvedSource);
        // Checked before a cell is allocated or code is written, as 0 means that the type has no
        // move of this form.
        if (opcode == 0) {
            Fail(node);
        }
        if (!slot.offset) {
            slot.offset = generator_.NewCell(type, node);
        }
        marker_.MarkNode(node);
        generator_.image_.EmitTicCode(opcode);
        generator_.image_.EmitLocalOperand(*slot.offset);
        place.Emit(generator_.image_);
        SetResultCell(*slot.offset);
        return;
    }
    // Read the value as it is into a scratch cell large enough for either type, then convert it from there.
    const std::uint16_t opcode = MoveOpcodeTable::Find(ownType, Form::ResolvedSource);
    if (opcode == 0) {
        Fail(node);
    }
    const std::uint32_t scratch =
        generator_.AllocateWords(std::max(DataTypeSize(ownType, node), DataTypeSize(type, node)), node);
    marker_.MarkNode(node);
    generator_.image_.EmitTicCode(opcode);
    generator_.image_.EmitLocalOperand(scratch);
    place.Emit(generator_.image_);
    // Releases the scratch cell before the target is allocated, so both may be the same cell. If
    // scratch is 100, the top goes back to 100 and NewCell can hand out 100 again; the conversion
    // then reads and writes in place. This is why the scratch cell must have room for the larger
    // of the two types.
    generator_.SetTop(scratch);
    if (!slot.offset) {
        slot.offset = generator_.NewCell(type, node);
    }
    marker_.MarkNode(node);
    generator_.EmitConversion(ownType, type, OperandCode::Local(*slot.offset), OperandCode::Local(scratch), node);
    SetResultCell(*slot.offset);
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitIntegerConstant(frontend::IntegerConstant* node) {
    const bool sixteenBit =
        node->IsType(Type::Logical) || node->IsType(Type::Integer8) || node->IsType(Type::Integer16);
    std::optional<std::uint32_t> cell;
    // Constants are not written into the instruction but read from cells found by value, in one
    // pool for the 16-bit types and one for the rest. The keys are unsigned: -1 is looked up as
    // 65535 in the first pool and as 4294967295 in the second, so both pools must be filled with
    // the same casts.
    if (sixteenBit) {
        if (const auto found = generator_.constants16_.find(static_cast<std::uint16_t>(node->value));
            found != generator_.constants16_.end()) {
            cell = found->second;
        }
    } else if (const auto found = generator_.constants32_.find(static_cast<std::uint32_t>(node->value));
               found != generator_.constants32_.end()) {
        cell = found->second;
    }
    // Nothing is added to a pool here; a constant that was not entered beforehand is an error.
    if (!cell) {
        Fail(*node);
    }
    // A constant outside the 16-bit types counts as Integer32. If the slot wants a type that the
    // constant does not fit, Direct converts it from there.
    Direct(*node, OperandCode::Local(*cell), sixteenBit ? analysis::GetOperandType(*node, 1) : Type::Integer32);
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitRealConstant(frontend::RealConstant* node) {
    std::optional<std::uint32_t> cell;
    int ownType = Type::Real64;
    if (node->IsType(Type::Real32)) {
        ownType = Type::Real32;
        // The value is narrowed to float before the search. 0.1 has different values as float and
        // as double, so a search with the double would miss the cell.
        if (const auto found = generator_.constantsReal32_.find(static_cast<float>(node->value));
            found != generator_.constantsReal32_.end()) {
            cell = found->second;
        }
    } else if (node->IsType(Type::Real64)) {
        if (const auto found = generator_.constantsReal64_.find(node->value);
            found != generator_.constantsReal64_.end()) {
            cell = found->second;
        }
    }
    if (!cell) {
        Fail(*node);
    }
    Direct(*node, OperandCode::Local(*cell), ownType);
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitStringConstant(frontend::StringConstant* node) {
    const auto found = generator_.constantsString_.find(node->value);
    // No conversion starts from a string constant: a slot that wants another type is refused, just
    // like a string missing from the pool.
    if (WantedType(Type::String, *node) != Type::String || found == generator_.constantsString_.end()) {
        Fail(*node);
    }
    Direct(*node, OperandCode::Local(found->second), Type::String);
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitVariable(frontend::Variable* node) {
    // Locals are searched first, so a local takes precedence over a global that the same node
    // would match.
    if (const std::optional<std::uint32_t> cell = generator_.FindLocal(*node)) {
        Direct(*node, OperandCode::Local(*cell), node->dataType);
        return node;
    }
    const GlobalEntry* global = generator_.FindGlobalVariable(*node);
    if (global == nullptr) {
        Fail(*node);
    }
    Direct(*node, OperandCode::Global(global->id, 0), node->dataType);
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitForParameterVariable(frontend::ForParameterVariable* node) {
    const LoopBinding* binding = generator_.FindLoopVariable(*node);
    // A loop variable has a cell only while it is bound to a loop; without a binding the operand
    // is refused.
    if (binding == nullptr) {
        Fail(*node);
    }
    Direct(*node, OperandCode::Local(binding->cell), Type::Integer16);
    return node;
}

// Accepts an integer constant or a bound loop variable as index and refuses any other expression.
// A constant index gives a fixed place, which Direct can use without a move, while a loop index
// needs Resolved because the element changes while the loop runs.
frontend::Node* CodeGenerator::OperandCodeGenerator::VisitArrayElement(frontend::ArrayElement* node) {
    const auto* constantIndex = NodeCast<const frontend::IntegerConstant>(node->index.get());
    const LoopBinding* loopIndex = node->index == nullptr ? nullptr : generator_.FindLoopVariable(*node->index);
    if (constantIndex == nullptr && loopIndex == nullptr) {
        Fail(*node);
    }
    const std::uint32_t elementSize = generator_.OperandSize(*node, node->dataType);
    // Indexes count from 1. With an element size of 4, index 1 gives offset 0 and index 3 gives 4
    // * 2 = 8. A loop index leaves the offset at 0, as the element is picked when the code runs.
    const std::uint32_t elementOffset =
        constantIndex == nullptr ? 0 : elementSize * static_cast<std::uint32_t>(constantIndex->value - 1);
    const std::string& name = IdentifierName(node->arrayName.get(), *node);
    if (const std::optional<std::uint32_t> base = generator_.FindLocalArray(name)) {
        if (constantIndex != nullptr) {
            Direct(*node, OperandCode::Local(*base + elementOffset), node->dataType);
        } else {
            // The payload is the loop's id followed by the base of the array. The cell of the
            // index goes last, whatever the order of these calls, because Emit writes it after the
            // items.
            OperandCode place(OperandKind::LocalArrayElement);
            Resolved(*node, place.Dword(loopIndex->id).Dword(*base).IndexedBy(loopIndex->cell), node->dataType);
        }
        return node;
    }
    // Reached only when no local array has the name, so local arrays take precedence as local
    // variables do.
    const GlobalEntry* global = generator_.FindGlobalArray(*node);
    if (global == nullptr) {
        Fail(*node);
    }
    if (constantIndex != nullptr) {
        Direct(*node, OperandCode::Global(global->id, elementOffset), node->dataType);
    } else {
        OperandCode place(OperandKind::GlobalArrayElement);
        Resolved(*node, place.Dword(loopIndex->id).Dword(global->id).Dword(0).IndexedBy(loopIndex->cell),
                 node->dataType);
    }
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitTamoVariable(frontend::TamoVariable* node) {
    const std::uint16_t kind = SystemVariableKind(node->kind);
    // Kind 0 means that there is no operand code for this kind of variable.
    if (kind == 0) {
        Fail(*node);
    }
    OperandCode place(kind);
    Direct(*node, place.Word(static_cast<std::uint16_t>(node->number)), analysis::GetOperandType(*node, 1));
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) {
    const int ownType = analysis::GetOperandType(*node, 1);
    // A constant index yields the same operand as a directly numbered variable: index 5 is written
    // as the word 5. Unlike the array elements above, 1 is not subtracted.
    if (const auto* constant = NodeCast<const frontend::IntegerConstant>(node->index.get())) {
        const std::uint16_t kind = SystemVariableKind(node->kind);
        if (kind == 0) {
            Fail(*node);
        }
        OperandCode place(kind);
        Direct(*node, place.Word(static_cast<std::uint16_t>(constant->value)), ownType);
        return node;
    }
    const LoopBinding* loopIndex = node->index == nullptr ? nullptr : generator_.FindLoopVariable(*node->index);
    const std::uint16_t kind = IndexedSystemVariableKind(node->kind);
    if (loopIndex == nullptr || kind == 0) {
        Fail(*node);
    }
    // There is no base in the payload: the operand code and the value of the index determine the
    // variable.
    OperandCode place(kind);
    Resolved(*node, place.Dword(loopIndex->id).IndexedBy(loopIndex->cell), ownType);
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) {
    const Attribute attribute = generator_.ResolveAttribute(*node);
    const int ownType = analysis::GetOperandType(*node, 1);
    // A 16-bit attribute wanted as another type is read in two steps, first unchanged and then
    // converted.
    if (node->IsType(Type::Integer16) && WantedType(ownType, *node) != Type::Integer16) {
        // Read through a 16-bit cell, from which the slot's type is converted.
        const std::uint32_t cell = generator_.NewCell(Type::Integer16, *node);
        generator_.AssignToTemporary(Type::Integer16, cell, *node, marker_);
        // Stands for the cell in Direct, which asks the node whether it fits the wanted type. It
        // takes over the attribute's position, so that debug marks and errors still point to the
        // source text.
        TempLocalVariable temporary(Type::Integer16, cell);
        temporary.pos1 = node->pos1;
        temporary.pos2 = node->pos2;
        Direct(temporary, OperandCode::Local(cell), Type::Integer16);
        return node;
    }
    auto [place, indexed] = generator_.SystemAttributePlace(*node, attribute, ownType);
    const int type = WantedType(ownType, *node);
    const bool controllerLogical = ownType == Type::Logical && generator_.runtimeSystemCode_ == common::ControllerRts;
    if (ownType == Type::String) {
        ResultSlot& slot = Slot(*node);
        // A string attribute can go only into a buffer allocated here. A slot that wants another
        // type or already names a cell is refused, which callers have to respect when they prepare
        // their slots.
        if (type != Type::String || slot.offset) {
            Fail(*node);
        }
        const std::uint32_t size = generator_.OperandSize(*node, Type::String);
        const std::uint32_t cell = generator_.AllocateWords(size, *node);
        marker_.MarkNode(*node);
        generator_.image_.EmitTicCode(MoveOpcodeTable::Find(Type::String, Form::BothResolved));
        // The target is written together with its size, which a plain local operand does not
        // carry.
        generator_.image_.EmitLocalString(cell, size);
        place.Emit(generator_.image_);
        SetResultCell(cell);
    } else if (controllerLogical || indexed) {
        Resolved(*node, place, ownType);
    } else {
        Direct(*node, place, ownType);
    }
    return node;
}

// Emits one operation on operands that are already computed and brings its result to the slot's
// type and cell. Callers set the top back to its value before the operands first, so the result
// can be placed in the cells that held them.
void CodeGenerator::OperandCodeGenerator::Operation(const frontend::Node& node, std::uint16_t opcode, int resultType,
                                                    const std::vector<const OperandCodeGenerator*>& operands) {
    ResultSlot& slot = Slot(node);
    const int type = slot.type != 0 ? slot.type : resultType;
    CodeImage& image = generator_.image_;
    // The layout of an operation is the opcode, the target cell and then the operands in order.
    // The marker is set directly before the opcode, so the mark falls on the operation and not on
    // the code of its operands.
    const auto emit = [&](std::uint32_t target) {
        marker_.MarkNode(node);
        image.EmitTicCode(opcode);
        image.EmitLocalOperand(target);
        for (const OperandCodeGenerator* operand : operands) {
            operand->EmitResult();
        }
    };
    if (resultType == type) {
        if (!slot.offset) {
            slot.offset = generator_.NewCell(type, node);
        }
        emit(*slot.offset);
    } else if (!slot.offset) {
        // The result and its conversion share one cell, as large as the larger of the two types.
        const std::uint32_t cell = generator_.Top();
        generator_.AllocateWords(std::max(DataTypeSize(resultType, node), DataTypeSize(type, node)), node);
        // Only the converted value stays allocated. Say the cell is 100, the result takes 4 and
        // the wanted type 2: 4 are allocated, then the top goes back to 102. The operation may
        // still write all 4, because nothing else is allocated before the conversion has read
        // them.
        generator_.SetTop(cell + DataTypeSize(type, node));
        emit(cell);
        generator_.EmitConversion(resultType, type, OperandCode::Local(cell), OperandCode::Local(cell), node);
        slot.offset = cell;
    } else {
        // The slot's cell may be too small for the unconverted result, so this goes to a cell on
        // top of the stack, which is released again after the conversion.
        const std::uint32_t scratch = generator_.NewCell(resultType, node);
        emit(scratch);
        generator_.EmitConversion(resultType, type, OperandCode::Local(*slot.offset), OperandCode::Local(scratch),
                                  node);
        generator_.SetTop(scratch);
    }
    SetResultCell(*slot.offset);
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitUnaryOperator(frontend::UnaryOperator* node) {
    const frontend::AbstractOperand& operand = AsOperand(*node->operand, *node);
    // The operand of a negation is always wanted as Logical, whereas a minus works in the
    // operand's own type.
    const int type = node->operatorCode == Op::Not ? Type::Logical : analysis::GetOperandType(operand, 1);
    const std::uint16_t opcode = UnaryOpcodeTable::Find(node->operatorCode, type);
    if (type == 0 || opcode == 0) {
        Fail(*node);
    }
    const std::uint32_t top = generator_.Top();
    OperandCodeGenerator value(generator_, marker_, {ResultSlot{type, std::nullopt}});
    value.Compute(*node->operand);
    // The operand's cells are released before the result is placed. If the operand was computed
    // into cell 100, the result can go to 100 as well.
    generator_.SetTop(top);
    Operation(*node, opcode, type, {&value});
    return node;
}

// A chain of operators leaning to the left (a + b + c + ...) is computed in a loop rather than by recursion per
// operator, so that no length of an expression can exhaust the stack. Each operator is done as its own visit
// would do it: its operands are computed in their order, the chain's inner operator into a generator of its own,
// and the operation comes after both.
frontend::Node* CodeGenerator::OperandCodeGenerator::VisitBinaryOperator(frontend::BinaryOperator* node) {
    struct Link {
        frontend::BinaryOperator* node;
        // Receives the result of this operator: the visiting generator for the outermost link,
        // otherwise the left or right generator of the link before it.
        OperandCodeGenerator* owner;
        std::uint16_t opcode;
        int resultType;
        std::uint32_t top;
        // Held by pointer because the vector moves its links when it grows, while the owner
        // pointers of later links must stay valid.
        std::unique_ptr<OperandCodeGenerator> left;
        std::unique_ptr<OperandCodeGenerator> right;
        bool innerOnLeft;
    };
    std::vector<Link> chain;
    OperandCodeGenerator* owner = this;
    for (frontend::BinaryOperator* link = node; link != nullptr;) {
        // Taken before the operands may be swapped, so the chain follows the operand that was
        // written on the left, wherever it ends up.
        auto* inner = NodeCast<frontend::BinaryOperator>(link->left.get());
        // There are no codes for > and >=: the operands change places under < and <=, in the tree as well.
        if (link->operatorCode == Op::Greater || link->operatorCode == Op::GreaterOrEqual) {
            link->operatorCode = link->operatorCode == Op::Greater ? Op::Less : Op::LessOrEqual;
            std::swap(link->left, link->right);
        }
        const int code = link->operatorCode;
        const bool logical = code == Op::And || code == Op::Or || code == Op::ExclusiveOr;
        // Both operands are asked for in this common type and converted to it if necessary. The
        // type of the result is looked up separately, as it need not be that of the operands.
        const int type = logical ? Type::Logical
                                 : analysis::PromoteTypes(analysis::GetOperandType(AsOperand(*link->left, *link), 1),
                                                          analysis::GetOperandType(AsOperand(*link->right, *link), 1));
        const std::uint16_t opcode = BinaryOpcodeTable::Find(code, type);
        const int resultType = analysis::OperatorResultTable::Instance().Binary(code, type, type);
        if (opcode == 0 || resultType == 0) {
            Fail(*link);
        }
        Link& entry = chain.emplace_back(
            Link{link, owner, opcode, resultType, generator_.Top(), nullptr, nullptr, inner == link->left.get()});
        entry.left = std::make_unique<OperandCodeGenerator>(generator_, marker_,
                                                            std::vector<ResultSlot>{ResultSlot{type, std::nullopt}});
        // Without an inner operator on the left, the left operand is due now. This happens at the
        // end of the chain and after a swap: a + b > c becomes c < a + b, so c is computed first
        // and a + b goes into the right generator.
        if (!entry.innerOnLeft) {
            entry.left->Compute(*link->left);
        }
        entry.right = std::make_unique<OperandCodeGenerator>(generator_, marker_,
                                                             std::vector<ResultSlot>{ResultSlot{type, std::nullopt}});
        owner = entry.innerOnLeft ? entry.left.get() : entry.right.get();
        if (inner == nullptr) {
            // At the end of the chain innerOnLeft is false, so this computes the right operand,
            // after the left one above.
            owner->Compute(entry.innerOnLeft ? *link->left : *link->right);
        }
        link = inner;
    }
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        // A right operand beside an inner left one had to wait until that inner operation was
        // emitted. In the other cases it is already there.
        if (link->innerOnLeft) {
            link->right->Compute(*link->node->right);
        }
        // The executor reads the operands before it writes the result, which may take their cells.
        generator_.SetTop(link->top);
        link->owner->Operation(*link->node, link->opcode, link->resultType, {link->left.get(), link->right.get()});
    }
    return node;
}

frontend::Node* CodeGenerator::OperandCodeGenerator::VisitFunctionCall(frontend::FunctionCall* node) {
    // The check of the argument list also covers the call methods, which cast it without looking
    // again.
    if (static_cast<int>(slots_.size()) != node->ResultCount() ||
        NodeCast<frontend::FunctionInputList>(node->arguments.get()) == nullptr) {
        Fail(*node);
    }
    const std::string& name = IdentifierName(node->name.get(), *node);
    // The order of the searches decides between equal names: a function of the program comes
    // before a built-in one, and that before one of the library.
    if (const auto user = generator_.functions_.find(name); user != generator_.functions_.end()) {
        CallUserFunction(*node, user->second);
    } else if (const auto* builtin = analysis::BuiltinFunctionRegistry::Instance().Find(name)) {
        CallBuiltin(*node, builtin->argumentTypes, builtin->resultTypes);
    } else if (const int index = generator_.catalogue_.FindFunction(name); index >= 0) {
        CallLibraryFunction(*node, index);
    } else {
        Fail(*node);
    }
    return node;
}

// The inputs and outputs of a user function are fixed cells, not a frame made for each call.
// Arguments are therefore computed straight into the input cells where possible, and results are
// copied out after the call. Fewer slots than outputs are allowed; the remaining outputs are
// ignored.
void CodeGenerator::OperandCodeGenerator::CallUserFunction(frontend::FunctionCall& call, UnitRecord& function) {
    const auto& arguments = static_cast<frontend::FunctionInputList&>(*call.arguments).elements;
    if (arguments.size() != function.inputs.size() || slots_.size() > function.outputs.size()) {
        Fail(call);
    }
    const std::uint32_t top = generator_.Top();
    // In f(1, f(2, 3)) the direct way would put 1 into the first input, and the inner call would
    // then overwrite it with 2.
    if (CallsUnitInArguments(call, function)) {
        // Every argument is computed into a cell of its own before any input cell is filled, in the order of
        // the arguments, so that the inner calls cannot overwrite the inputs of the outer one.
        std::vector<std::uint32_t> cells;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const int type = function.inputs[i].dataType;
            cells.push_back(generator_.NewCell(type, *arguments[i]));
            // The given cell forces a copy even of a plain variable, so a later argument whose
            // call changes that variable does not affect the value taken here.
            OperandCodeGenerator argument(generator_, marker_, {ResultSlot{type, cells.back()}});
            argument.Compute(*arguments[i]);
        }
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const Parameter& input = function.inputs[i];
            // A move is enough, as each value was already computed in the type of its input.
            generator_.EmitPlainMove(input.dataType, input.offset, OperandCode::Local(cells[i]), *arguments[i]);
        }
    } else {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const Parameter& input = function.inputs[i];
            OperandCodeGenerator argument(generator_, marker_, {ResultSlot{input.dataType, input.offset}});
            argument.Compute(*arguments[i]);
        }
    }
    marker_.MarkNode(call);
    marker_.AddFlagTag(DebugTagKind::CallSite);
    marker_.MarkHere();
    function.calls.push_back(generator_.image_.EmitGosub(0, function.returnCell));
    // The arguments have been consumed by the call, so their cells are free for the results. The
    // cells allocated below remain taken when this method returns, since the caller still has to
    // read them.
    generator_.SetTop(top);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        ResultSlot& slot = slots_[i];
        const Parameter& output = function.outputs[i];
        // Neither a type nor a cell means that this result is not wanted. If it is the first one,
        // result_ stays empty, which Compute accepts for a call.
        if (slot.type == 0 && !slot.offset) {
            continue;
        }
        const int type = slot.type != 0 ? slot.type : output.dataType;
        if (!slot.offset) {
            slot.offset = generator_.NewCell(type, call);
        }
        // The value is copied even if the types agree. In f(1) + f(2) both calls leave their
        // result in the same output cell, so without the copy the second would replace the first
        // before the addition.
        if (type == output.dataType) {
            generator_.EmitPlainMove(type, *slot.offset, OperandCode::Local(output.offset), call);
        } else {
            generator_.EmitConversion(output.dataType, type, OperandCode::Local(*slot.offset),
                                      OperandCode::Local(output.offset), call);
        }
    }
    marker_.AddSourceFileTag(generator_.currentFile_);
    if (!slots_.empty() && slots_[0].offset) {
        result_ = OperandCode::Local(*slots_[0].offset);
    }
}

bool CodeGenerator::OperandCodeGenerator::CallsUnitInArguments(frontend::FunctionCall& call,
                                                               const UnitRecord& function) const {
    const std::string& name = static_cast<const frontend::Identifier&>(*call.name).name;
    UnitCallFinder finder([&](const frontend::FunctionCall& inner) {
        const auto* identifier = NodeCast<const frontend::Identifier>(inner.name.get());
        if (identifier == nullptr) {
            return false;
        }
        // Only functions of the program matter, as built-in and library functions have no entry
        // here. Besides the function itself, one that calls it according to the call graph counts
        // too, as g does in f(1, g(2)) if g calls f.
        const auto unit = generator_.functions_.find(identifier->name);
        return unit != generator_.functions_.end() &&
               (&unit->second == &function || generator_.callGraph_->Calls(identifier->name, name));
    });
    call.arguments->Accept(finder);
    return finder.Found();
}

std::vector<std::uint32_t>
CodeGenerator::OperandCodeGenerator::PrepareResultCells(const frontend::FunctionCall& call,
                                                        const std::vector<int>& resultTypes) {
    if (resultTypes.size() != slots_.size()) {
        Fail(call);
    }
    // Completes the slots in place. Every result gets a cell, even one that nobody wants, because
    // the call lists a target for each of them.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].type == 0) {
            slots_[i].type = resultTypes[i];
        }
        if (!slots_[i].offset) {
            slots_[i].offset = generator_.NewCell(slots_[i].type, call);
        }
    }
    // A result of another type than its slot's gets a cell of its own, converted afterwards.
    std::vector<std::uint32_t> cells;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        cells.push_back(resultTypes[i] == slots_[i].type ? *slots_[i].offset
                                                         : generator_.NewCell(resultTypes[i], call));
    }
    return cells;
}

void CodeGenerator::OperandCodeGenerator::EmitCallResults(const frontend::FunctionCall& call,
                                                          const std::vector<int>& resultTypes,
                                                          const std::vector<std::uint32_t>& cells) {
    CodeImage& image = generator_.image_;
    // The count comes first, then the results from last to first, each as a type word and a cell.
    // Two results are written as 2, result 1, result 0.
    image.EmitDword(static_cast<std::uint32_t>(cells.size()));
    for (std::size_t i = cells.size(); i-- > 0;) {
        const std::optional<VARTYPE> varType = DataTypeToVarType(resultTypes[i]);
        if (!varType) {
            Fail(call);
        }
        image.EmitWord(*varType);
        image.EmitLocalOperand(cells[i]);
    }
}

void CodeGenerator::OperandCodeGenerator::ConvertCallResults(const frontend::FunctionCall& call,
                                                             const std::vector<int>& resultTypes,
                                                             const std::vector<std::uint32_t>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The cells differ exactly where PrepareResultCells gave a result its own cell because of
        // its type.
        if (cells[i] != *slots_[i].offset) {
            generator_.EmitConversion(resultTypes[i], slots_[i].type, OperandCode::Local(*slots_[i].offset),
                                      OperandCode::Local(cells[i]), call);
        }
    }
    if (!slots_.empty()) {
        result_ = OperandCode::Local(*slots_[0].offset);
    }
}

void CodeGenerator::OperandCodeGenerator::EmitArgumentList(const frontend::FunctionCall& call,
                                                           const std::vector<const OperandCodeGenerator*>& arguments,
                                                           bool lastFirst) {
    CodeImage& image = generator_.image_;
    image.EmitDword(static_cast<std::uint32_t>(arguments.size()));
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        // With lastFirst, three arguments are written in the order 2, 1, 0. The type word comes
        // from the slot, so it names the type in which the argument was requested.
        const OperandCodeGenerator& argument = *arguments[lastFirst ? arguments.size() - 1 - k : k];
        const std::optional<VARTYPE> varType = DataTypeToVarType(argument.Slots()[0].type);
        if (!varType) {
            Fail(call);
        }
        image.EmitWord(*varType);
        argument.EmitResult();
    }
}

void CodeGenerator::OperandCodeGenerator::CallBuiltin(frontend::FunctionCall& call,
                                                      const std::vector<int>& argumentTypes,
                                                      const std::vector<int>& resultTypes) {
    const auto& arguments = static_cast<frontend::FunctionInputList&>(*call.arguments).elements;
    if (arguments.size() != argumentTypes.size()) {
        Fail(call);
    }
    const std::vector<std::uint32_t> cells = PrepareResultCells(call, resultTypes);
    // Read after the result cells are allocated, so setting the top back at the end releases the
    // arguments and keeps the results.
    const std::uint32_t top = generator_.Top();
    std::vector<std::unique_ptr<OperandCodeGenerator>> values;
    std::vector<const OperandCodeGenerator*> list;
    // All arguments are computed before the call is written, since their code cannot stand in the
    // middle of its operand lists. Their generators must live until then, because the list refers
    // to them.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        values.push_back(std::make_unique<OperandCodeGenerator>(
            generator_, marker_, std::vector<ResultSlot>{ResultSlot{argumentTypes[i], std::nullopt}}));
        values.back()->Compute(*arguments[i]);
        list.push_back(values.back().get());
    }
    marker_.MarkNode(call);
    generator_.image_.EmitNamedCall(IdentifierName(call.name.get(), call), 0);
    EmitCallResults(call, resultTypes, cells);
    EmitArgumentList(call, list, true);
    ConvertCallResults(call, resultTypes, cells);
    generator_.SetTop(top);
}

void CodeGenerator::OperandCodeGenerator::CallLibraryFunction(frontend::FunctionCall& call, int functionIndex) {
    const analysis::CachedFunction& function = generator_.catalogue_.GetFunction(functionIndex);
    const auto& arguments = static_cast<frontend::FunctionInputList&>(*call.arguments).elements;
    std::vector<int> resultTypes;
    for (int i = 0; i < function.GetRetCount(); ++i) {
        // Type 0 means that the library type has no counterpart among the language types, so such
        // a function cannot be called.
        resultTypes.push_back(VarTypeToDataType(function.GetRet(i).GetType()));
        if (resultTypes.back() == 0) {
            Fail(call);
        }
    }
    const auto declared = static_cast<std::size_t>(function.GetArgCount());
    // More arguments than declared pass this check; they are computed in their own type and
    // collected apart from the declared ones.
    if (arguments.size() < declared) {
        Fail(call);
    }
    const std::vector<std::uint32_t> cells = PrepareResultCells(call, resultTypes);
    const std::uint32_t top = generator_.Top();
    std::vector<std::unique_ptr<OperandCodeGenerator>> values;
    std::vector<const OperandCodeGenerator*> declaredList;
    std::vector<const OperandCodeGenerator*> extraList;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        ResultSlot slot;
        if (i < declared) {
            slot.type = VarTypeToDataType(function.GetArg(static_cast<int>(i)).GetType());
        } else {
            slot.type = analysis::GetOperandType(AsOperand(*arguments[i], call), 1);
            if (slot.type == 0) {
                Fail(call);
            }
            // An extra argument is copied into a cell of its own. A string is not given one, as a
            // string attribute refuses a slot that already names a cell.
            if (slot.type != Type::String) {
                slot.offset = generator_.NewCell(slot.type, call);
            }
        }
        values.push_back(std::make_unique<OperandCodeGenerator>(generator_, marker_, std::vector<ResultSlot>{slot}));
        values.back()->Compute(*arguments[i]);
        (i < declared ? declaredList : extraList).push_back(values.back().get());
    }
    const std::uint16_t flags = function.IsArgsCountIndefinite() ? 1 : 0;
    marker_.MarkNode(call);
    // A system function is called by number and marked as a call site; the others are called by
    // name.
    if (function.IsSystem()) {
        marker_.AddFlagTag(DebugTagKind::CallSite);
        marker_.MarkHere();
        generator_.image_.EmitSystemCall(function.GetNumber(), flags);
    } else {
        generator_.image_.EmitNamedCall(IdentifierName(call.name.get(), call), flags);
    }
    EmitCallResults(call, resultTypes, cells);
    // The extra arguments form a list of their own ahead of the declared ones. With one declared
    // argument and the call f(x, y, z), this writes 2, y, z, followed by 1, x.
    if (flags != 0) {
        EmitArgumentList(call, extraList, false);
    }
    EmitArgumentList(call, declaredList, true);
    // The conversions are instructions of their own and can follow only after the call's last list
    // is complete.
    ConvertCallResults(call, resultTypes, cells);
    generator_.SetTop(top);
}

} // namespace codegen
