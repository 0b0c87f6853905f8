/*
 * Derives the opcode tables of the code generator from the instruction list tic::Instructions. The
 * move and conversion tables walk the instructions and enter each one under the language types
 * that map to its operand types; the operator tables go the other way and search an instruction
 * for each language type. InstructionType is the link between the two worlds in both directions.
 * The Find methods build their table on the first call and afterwards only read it.
 */
#include "compiler/codegen/OpcodeTables.h"

#include "common/InstructionSet.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/OperatorCode.h"

#include <map>
#include <utility>

namespace codegen {
namespace {

namespace Type = frontend::DataType;
namespace Op = frontend::OperatorCode;

using Key = std::pair<int, int>;
using Table = std::map<Key, std::uint16_t>;

// Searches with find rather than the index operator, which would insert missing keys and does not
// work on a const map.
std::uint16_t Lookup(const Table& table, int first, int second) {
    const auto found = table.find({first, second});
    return found == table.end() ? 0 : found->second;
}

constexpr int LanguageTypes[] = {Type::Logical,   Type::String,       Type::Integer8, Type::Integer16, Type::Integer32,
                                 Type::Integer64, Type::UnsignedByte, Type::LongWord, Type::Real32,    Type::Real64};

// The instruction type of a language type. Цел64 computes and moves with the Цел32 instructions and has
// conversions of its own.
tic::Type InstructionType(int dataType, bool conversion) {
    switch (dataType) {
    case Type::Logical:
        return tic::Type::B;
    case Type::String:
        return tic::Type::S;
    case Type::Integer8:
        return tic::Type::I8;
    case Type::Integer16:
        return tic::Type::I16;
    case Type::Integer32:
        return tic::Type::I32;
    case Type::Integer64:
        return conversion ? tic::Type::I64 : tic::Type::I32;
    case Type::UnsignedByte:
        return tic::Type::U8;
    case Type::LongWord:
        return tic::Type::W32;
    case Type::Real32:
        return tic::Type::R32;
    // Callers pass members of LanguageTypes only, so this branch stands for Real64. A type added
    // to that list without a case here would silently get the R64 instructions.
    default:
        return tic::Type::R64;
    }
}

// The code of the operation on values of the type; 0 when the set has none.
std::uint16_t OperationCode(tic::Operation operation, tic::Type type) {
    // The first match in the list wins. Only the source type is compared, so a comparison is found
    // by the type of its operands, whatever type it yields.
    for (const tic::Instruction& instruction : tic::Instructions) {
        if (instruction.operation == operation && instruction.source == type) {
            return instruction.code;
        }
    }
    return 0;
}

// An operator on Лог values takes the Цел8 instruction where the set has no logical one.
void AddOperator(Table& table, int operatorCode, tic::Operation operation) {
    for (const int dataType : LanguageTypes) {
        std::uint16_t code = OperationCode(operation, InstructionType(dataType, false));
        if (code == 0 && dataType == Type::Logical) {
            code = OperationCode(operation, tic::Type::I8);
        }
        // No other type has such a fallback: without an instruction it gets no entry, and Find
        // answers 0 for it.
        if (code != 0) {
            table[{operatorCode, dataType}] = code;
        }
    }
}

Table MakeMoveTable() {
    Table table;
    for (const tic::Instruction& instruction : tic::Instructions) {
        if (instruction.operation != tic::Operation::Move) {
            continue;
        }
        // The shapes of the moves are in the order of MoveOpcodeTable::Form.
        const int form = static_cast<int>(instruction.shape) - static_cast<int>(tic::Shape::MoveDD);
        // One instruction can serve several types. An I32 move matches both Integer32 and
        // Integer64 and is entered once under each of them.
        for (const int dataType : LanguageTypes) {
            if (InstructionType(dataType, false) == instruction.result) {
                table[{dataType, form}] = instruction.code;
            }
        }
    }
    return table;
}

Table MakeUnaryTable() {
    Table table;
    AddOperator(table, Op::Minus, tic::Operation::Neg);
    AddOperator(table, Op::Not, tic::Operation::Not);
    return table;
}

Table MakeBinaryTable() {
    Table table;
    AddOperator(table, Op::Plus, tic::Operation::Add);
    AddOperator(table, Op::Minus, tic::Operation::Sub);
    AddOperator(table, Op::Multiply, tic::Operation::Mul);
    AddOperator(table, Op::Divide, tic::Operation::Div);
    AddOperator(table, Op::Equal, tic::Operation::Eq);
    AddOperator(table, Op::NotEqual, tic::Operation::Ne);
    AddOperator(table, Op::Less, tic::Operation::Lt);
    AddOperator(table, Op::LessOrEqual, tic::Operation::Le);
    AddOperator(table, Op::And, tic::Operation::And);
    AddOperator(table, Op::Or, tic::Operation::Or);
    // The exclusive or of two logical values is their inequality.
    table[{Op::ExclusiveOr, Type::Logical}] = tic::NE_B;
    return table;
}

Table MakeConversionTable() {
    Table table;
    for (const tic::Instruction& instruction : tic::Instructions) {
        if (instruction.operation != tic::Operation::Convert) {
            continue;
        }
        for (const int from : LanguageTypes) {
            for (const int to : LanguageTypes) {
                // With the conversion flag set, Integer64 maps to I64 instead of I32. An
                // instruction that converts from I32 is therefore entered under Integer32 alone
                // and does not also claim Integer64.
                if (InstructionType(from, true) == instruction.source &&
                    InstructionType(to, true) == instruction.result) {
                    table[{from, to}] = instruction.code;
                }
            }
        }
    }
    return table;
}

} // namespace

std::uint16_t MoveOpcodeTable::Find(int dataType, Form form) {
    // The language initialises a local static once, even when several threads arrive together.
    static const Table table = MakeMoveTable();
    return Lookup(table, dataType, static_cast<int>(form));
}

// The operator comes first in the key here and the data type second, the reverse of the move
// table's order, and it must match what AddOperator writes.
std::uint16_t UnaryOpcodeTable::Find(int operatorCode, int dataType) {
    static const Table table = MakeUnaryTable();
    return Lookup(table, operatorCode, dataType);
}

std::uint16_t BinaryOpcodeTable::Find(int operatorCode, int dataType) {
    static const Table table = MakeBinaryTable();
    return Lookup(table, operatorCode, dataType);
}

// The key has a direction: {from, to} and {to, from} are different entries.
std::uint16_t ConversionOpcodeTable::Find(int fromDataType, int toDataType) {
    static const Table table = MakeConversionTable();
    return Lookup(table, fromDataType, toDataType);
}

} // namespace codegen
