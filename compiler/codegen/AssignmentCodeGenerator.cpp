#include "common/InstructionSet.h"
#include "compiler/analysis/DataTypeRules.h"
#include "compiler/codegen/CodeGeneratorVisitors.h"
#include "compiler/codegen/OpcodeTables.h"
#include "compiler/codegen/OperandKind.h"
#include "compiler/frontend/SystemVariableKind.h"

namespace codegen {

namespace Type = frontend::DataType;
namespace Kind = frontend::SystemVariableKind;

using Form = MoveOpcodeTable::Form;

namespace {

bool IsDatabasePrefix(int prefix) {
    return prefix >= Kind::VA && prefix <= Kind::DV;
}

} // namespace

std::unique_ptr<CodeGenerator::OperandCodeGenerator>
CodeGenerator::AssignmentCodeGenerator::ComputeValue(int type, std::optional<std::uint32_t> offset) {
    auto value =
        std::make_unique<OperandCodeGenerator>(generator_, marker_, std::vector<ResultSlot>{ResultSlot{type, offset}});
    value->Compute(value_);
    return value;
}

void CodeGenerator::AssignmentCodeGenerator::Store(const frontend::Node& target, std::uint16_t opcode,
                                                   const OperandCode& place, const OperandCodeGenerator& value) {
    if (opcode == 0) {
        Fail(target);
    }
    marker_.MarkNode(target);
    generator_.image_.EmitTicCode(opcode);
    place.Emit(generator_.image_);
    value.EmitResult();
}

frontend::Node* CodeGenerator::AssignmentCodeGenerator::VisitVariable(frontend::Variable* node) {
    const std::uint32_t top = generator_.Top();
    if (const std::optional<std::uint32_t> cell = generator_.FindLocal(*node)) {
        marker_.MarkNode(*node);
        ComputeValue(node->dataType, cell);
    } else if (const GlobalEntry* global = generator_.FindGlobalVariable(*node)) {
        const auto value = ComputeValue(node->dataType, std::nullopt);
        Store(*node, MoveOpcodeTable::Find(node->dataType, Form::Plain), OperandCode::Global(global->id, 0), *value);
    } else {
        Fail(*node);
    }
    generator_.SetTop(top);
    return node;
}

frontend::Node* CodeGenerator::AssignmentCodeGenerator::VisitArrayElement(frontend::ArrayElement* node) {
    const auto* constantIndex = NodeCast<const frontend::IntegerConstant>(node->index.get());
    const LoopBinding* loopIndex = node->index == nullptr ? nullptr : generator_.FindLoopVariable(*node->index);
    if (constantIndex == nullptr && loopIndex == nullptr) {
        Fail(*node);
    }
    const std::uint32_t top = generator_.Top();
    const std::uint32_t elementOffset =
        constantIndex == nullptr
            ? 0
            : generator_.OperandSize(*node, node->dataType) * static_cast<std::uint32_t>(constantIndex->value - 1);
    const std::string& name = IdentifierName(node->arrayName.get(), *node);
    if (const std::optional<std::uint32_t> base = generator_.FindLocalArray(name)) {
        if (constantIndex != nullptr) {
            marker_.MarkNode(*node);
            ComputeValue(node->dataType, *base + elementOffset);
        } else {
            const auto value = ComputeValue(node->dataType, std::nullopt);
            OperandCode place(OperandKind::LocalArrayElement);
            place.Dword(loopIndex->id).Dword(*base).IndexedBy(loopIndex->cell);
            Store(*node, MoveOpcodeTable::Find(node->dataType, Form::ResolvedTarget), place, *value);
        }
    } else if (const GlobalEntry* global = generator_.FindGlobalArray(*node)) {
        const auto value = ComputeValue(node->dataType, std::nullopt);
        if (constantIndex != nullptr) {
            Store(*node, MoveOpcodeTable::Find(node->dataType, Form::Plain),
                  OperandCode::Global(global->id, elementOffset), *value);
        } else {
            OperandCode place(OperandKind::GlobalArrayElement);
            place.Dword(loopIndex->id).Dword(global->id).Dword(0).IndexedBy(loopIndex->cell);
            Store(*node, MoveOpcodeTable::Find(node->dataType, Form::ResolvedTarget), place, *value);
        }
    } else {
        Fail(*node);
    }
    generator_.SetTop(top);
    return node;
}

void CodeGenerator::AssignmentCodeGenerator::StoreSystemVariable(const frontend::Node& target, int prefix, int number,
                                                                 int ownType) {
    const std::uint16_t kind = SystemVariableKind(prefix);
    if (kind == 0) {
        Fail(target);
    }
    const std::uint32_t top = generator_.Top();
    const auto value = ComputeValue(ownType, std::nullopt);
    // A workstation writes its database variables through the server; the controller holds them in place.
    const Form form = generator_.runtimeSystemCode_ == common::StationRts && IsDatabasePrefix(prefix)
                          ? Form::ResolvedTarget
                          : Form::Plain;
    OperandCode place(kind);
    place.Word(static_cast<std::uint16_t>(number));
    Store(target, MoveOpcodeTable::Find(ownType, form), place, *value);
    generator_.SetTop(top);
}

frontend::Node* CodeGenerator::AssignmentCodeGenerator::VisitTamoVariable(frontend::TamoVariable* node) {
    StoreSystemVariable(*node, node->kind, node->number, analysis::GetOperandType(*node, 1));
    return node;
}

frontend::Node* CodeGenerator::AssignmentCodeGenerator::VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) {
    const int ownType = analysis::GetOperandType(*node, 1);
    if (const auto* constant = NodeCast<const frontend::IntegerConstant>(node->index.get())) {
        StoreSystemVariable(*node, node->kind, constant->value, ownType);
        return node;
    }
    const LoopBinding* loopIndex = node->index == nullptr ? nullptr : generator_.FindLoopVariable(*node->index);
    const std::uint16_t kind = IndexedSystemVariableKind(node->kind);
    if (loopIndex == nullptr || kind == 0) {
        Fail(*node);
    }
    const std::uint32_t top = generator_.Top();
    const auto value = ComputeValue(ownType, std::nullopt);
    OperandCode place(kind);
    place.Dword(loopIndex->id).IndexedBy(loopIndex->cell);
    Store(*node, MoveOpcodeTable::Find(ownType, Form::ResolvedTarget), place, *value);
    generator_.SetTop(top);
    return node;
}

frontend::Node*
CodeGenerator::AssignmentCodeGenerator::VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) {
    const Attribute attribute = generator_.ResolveAttribute(*node);
    const int ownType = analysis::GetOperandType(*node, 1);
    const std::uint32_t top = generator_.Top();
    const auto* valueOperand = frontend::OperandCast(&value_);
    if (node->IsType(Type::Integer16) && valueOperand != nullptr &&
        analysis::GetOperandType(*valueOperand, 1) != Type::Integer16) {
        // Through a 16-bit cell, into which the value is converted first.
        const std::uint32_t cell = generator_.NewCell(Type::Integer16, *node);
        generator_.AssignToTemporary(Type::Integer16, cell, value_, marker_);
        TempLocalVariable temporary(Type::Integer16, cell);
        AssignmentCodeGenerator store(generator_, marker_, temporary);
        node->Accept(store);
        generator_.SetTop(top);
        return node;
    }
    const AttributePlace target = generator_.SystemAttributePlace(*node, attribute, ownType);
    const auto value = ComputeValue(ownType, std::nullopt);
    const bool resolved = target.indexed || ownType == Type::String || ownType == Type::Logical ||
                          generator_.runtimeSystemCode_ == common::StationRts;
    Store(*node, MoveOpcodeTable::Find(ownType, resolved ? Form::ResolvedTarget : Form::Plain), target.place, *value);
    generator_.SetTop(top);
    return node;
}

frontend::Node* CodeGenerator::AssignmentCodeGenerator::VisitFunctionReturnList(frontend::FunctionReturnList* node) {
    std::vector<ResultSlot> slots;
    for (const auto& element : node->elements) {
        const auto* operand = frontend::OperandCast(element.get());
        if (operand == nullptr) {
            slots.push_back({});
            continue;
        }
        const int type = analysis::GetOperandType(*operand, 1);
        if (type == 0) {
            Fail(*element);
        }
        slots.push_back({type, std::nullopt});
    }
    OperandCodeGenerator call(generator_, marker_, std::move(slots));
    call.Compute(value_);
    // The result cells stay allocated to the end of the unit body.
    for (std::size_t i = 0; i < node->elements.size(); ++i) {
        if (frontend::OperandCast(node->elements[i].get()) == nullptr) {
            continue;
        }
        const ResultSlot& slot = call.Slots()[i];
        if (!slot.offset) {
            Fail(*node->elements[i]);
        }
        TempLocalVariable result(slot.type, *slot.offset);
        AssignmentCodeGenerator store(generator_, marker_, result);
        node->elements[i]->Accept(store);
    }
    return node;
}

void CodeGenerator::TimerCodeGenerator::Emit(std::uint16_t opcode, const OperandCode& timer) {
    if (opcode == 0 || timer.Kind() == 0) {
        Fail(statement_);
    }
    generator_.image_.EmitTicCode(opcode);
    timer.Emit(generator_.image_);
}

frontend::Node* CodeGenerator::TimerCodeGenerator::VisitTamoVariable(frontend::TamoVariable* node) {
    const std::uint16_t opcode = switchCode_ == frontend::TimerStatement::SwitchOn    ? tic::TSTART_D
                                 : switchCode_ == frontend::TimerStatement::SwitchOff ? tic::TSTOP_D
                                                                                      : 0;
    OperandCode timer(SystemVariableKind(node->kind));
    Emit(opcode, timer.Word(static_cast<std::uint16_t>(node->number)));
    return node;
}

frontend::Node* CodeGenerator::TimerCodeGenerator::VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) {
    if (const auto* constant = NodeCast<const frontend::IntegerConstant>(node->index.get())) {
        frontend::TamoVariable timer(node->kind, constant->value);
        return VisitTamoVariable(&timer) == nullptr ? nullptr : node;
    }
    const LoopBinding* loopIndex = node->index == nullptr ? nullptr : generator_.FindLoopVariable(*node->index);
    if (loopIndex == nullptr) {
        Fail(statement_);
    }
    const std::uint16_t opcode = switchCode_ == frontend::TimerStatement::SwitchOn    ? tic::TSTART_O
                                 : switchCode_ == frontend::TimerStatement::SwitchOff ? tic::TSTOP_O
                                                                                      : 0;
    OperandCode timer(IndexedSystemVariableKind(node->kind));
    Emit(opcode, timer.Dword(loopIndex->id).IndexedBy(loopIndex->cell));
    return node;
}

} // namespace codegen
