#include "compiler/codegen/OpcodeTables.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/OperatorCode.h"

#include <array>
#include <map>
#include <utility>

namespace codegen {
namespace {

namespace Type = frontend::DataType;
namespace Op = frontend::OperatorCode;

using Key = std::pair<int, int>;
using Table = std::map<Key, std::uint16_t>;

std::uint16_t Lookup(const Table& table, int first, int second) {
    const auto found = table.find({first, second});
    return found == table.end() ? 0 : found->second;
}

Table MakeMoveTable() {
    // Per data type the four forms in the order of MoveOpcodeTable::Form.
    const std::pair<int, std::array<std::uint16_t, 4>> rows[] = {
        {Type::Logical, {0x20, 0x21, 0x22, 0x23}},      {Type::String, {0x3E, 0x3F, 0x40, 0x41}},
        {Type::Integer8, {0xC9, 0xCA, 0xCB, 0xCC}},     {Type::Integer16, {0x0A, 0x0B, 0x0C, 0x0D}},
        {Type::Integer32, {0xD9, 0xDA, 0xDB, 0xDC}},    {Type::Integer64, {0xD9, 0xDA, 0xDB, 0xDC}},
        {Type::UnsignedByte, {0x28, 0x29, 0x2A, 0x2B}}, {Type::LongWord, {0x24, 0x25, 0x26, 0x27}},
        {Type::Real32, {0x17, 0x18, 0x19, 0x1A}},       {Type::Real64, {0xE9, 0xEA, 0xEB, 0xEC}},
    };
    Table table;
    for (const auto& [type, codes] : rows) {
        for (int form = 0; form < 4; ++form) {
            table[{type, form}] = codes[form];
        }
    }
    return table;
}

// The columns of the operation table: Лог, Цел8, Цел16, Цел32 (and Цел64), Вещ32, Вещ64.
constexpr int OperationColumns[] = {Type::Logical,   Type::Integer8, Type::Integer16,
                                    Type::Integer32, Type::Real32,   Type::Real64};

void AddOperationRow(Table& table, int operatorCode, const std::array<std::uint16_t, 6>& codes) {
    for (std::size_t column = 0; column < codes.size(); ++column) {
        table[{operatorCode, OperationColumns[column]}] = codes[column];
    }
    table[{operatorCode, Type::Integer64}] = codes[3];
}

Table MakeUnaryTable() {
    Table table;
    AddOperationRow(table, Op::Minus, {0xC0, 0xC0, 0x01, 0xD0, 0x0E, 0xE0});
    table[{Op::Not, Type::Logical}] = 0x1B;
    return table;
}

Table MakeBinaryTable() {
    Table table;
    AddOperationRow(table, Op::Plus, {0xC1, 0xC1, 0x02, 0xD1, 0x0F, 0xE1});
    AddOperationRow(table, Op::Minus, {0xC2, 0xC2, 0x03, 0xD2, 0x10, 0xE2});
    AddOperationRow(table, Op::Multiply, {0xC3, 0xC3, 0x04, 0xD3, 0x11, 0xE3});
    AddOperationRow(table, Op::Divide, {0xC4, 0xC4, 0x05, 0xD4, 0x12, 0xE4});
    AddOperationRow(table, Op::Equal, {0x1E, 0xC5, 0x06, 0xD5, 0x13, 0xE5});
    AddOperationRow(table, Op::NotEqual, {0x1F, 0xC6, 0x07, 0xD6, 0x14, 0xE6});
    AddOperationRow(table, Op::Less, {0xC7, 0xC7, 0x08, 0xD7, 0x15, 0xE7});
    AddOperationRow(table, Op::LessOrEqual, {0xC8, 0xC8, 0x09, 0xD8, 0x16, 0xE8});
    table[{Op::And, Type::Logical}] = 0x1C;
    table[{Op::Or, Type::Logical}] = 0x1D;
    table[{Op::ExclusiveOr, Type::Logical}] = 0x1F;
    return table;
}

Table MakeConversionTable() {
    // From the type of index i the conversions take the codes 0x50 + 0x10 * i onwards, one per other type in
    // this order.
    constexpr int Types[] = {Type::Logical,   Type::Integer8, Type::Integer16, Type::Integer32,
                             Type::Integer64, Type::Real32,   Type::Real64};
    Table table;
    for (int from = 0; from < 7; ++from) {
        std::uint16_t code = static_cast<std::uint16_t>(0x50 + 0x10 * from);
        for (int to = 0; to < 7; ++to) {
            if (to != from) {
                table[{Types[from], Types[to]}] = code++;
            }
        }
    }
    table[{Type::Integer16, Type::LongWord}] = 0x2C;
    table[{Type::Integer16, Type::UnsignedByte}] = 0x2D;
    table[{Type::UnsignedByte, Type::Integer16}] = 0x2E;
    table[{Type::UnsignedByte, Type::LongWord}] = 0x2F;
    table[{Type::LongWord, Type::Integer16}] = 0x30;
    table[{Type::LongWord, Type::UnsignedByte}] = 0x31;
    return table;
}

} // namespace

std::uint16_t MoveOpcodeTable::Find(int dataType, Form form) {
    static const Table table = MakeMoveTable();
    return Lookup(table, dataType, static_cast<int>(form));
}

std::uint16_t UnaryOpcodeTable::Find(int operatorCode, int dataType) {
    static const Table table = MakeUnaryTable();
    return Lookup(table, operatorCode, dataType);
}

std::uint16_t BinaryOpcodeTable::Find(int operatorCode, int dataType) {
    static const Table table = MakeBinaryTable();
    return Lookup(table, operatorCode, dataType);
}

std::uint16_t ConversionOpcodeTable::Find(int fromDataType, int toDataType) {
    static const Table table = MakeConversionTable();
    return Lookup(table, fromDataType, toDataType);
}

} // namespace codegen
