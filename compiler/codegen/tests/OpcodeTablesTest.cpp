/*
 * Pins the numeric opcodes that the binary, unary, move and conversion tables return for
 * combinations of operator, data type and addressing form. Each lookup is a static Find call that
 * depends only on its arguments, so the tests share no state and can run in any order. A result of
 * 0 means that the table has no opcode for the request, which is why the tests check refusals as
 * well as hits. Some expectations are literal codes, while others are computed from a base, so
 * they also fix the spacing between neighbouring codes.
 */
#include "compiler/codegen/OpcodeTables.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/OperatorCode.h"

#include <gtest/gtest.h>

namespace codegen {
namespace {

namespace Type = frontend::DataType;
namespace Op = frontend::OperatorCode;

// Arithmetic and moves give one code for both integer widths, so those opcodes alone cannot tell a
// 64-bit operand from a 32-bit one. Conversions must keep the two apart: 0x93 goes from 64 to 32
// bits and 0x83 goes back.
TEST(OpcodeTablesTest, Integer64SharesTheInteger32OperationsAndMovesButConvertsOnItsOwn) {
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Plus, Type::Integer64), 0xD1);
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Plus, Type::Integer32), 0xD1);
    EXPECT_EQ(UnaryOpcodeTable::Find(Op::Minus, Type::Integer64), 0xD0);
    EXPECT_EQ(MoveOpcodeTable::Find(Type::Integer64, MoveOpcodeTable::Form::BothResolved), 0xDC);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer64, Type::Integer32), 0x93);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer32, Type::Integer64), 0x83);
}

TEST(OpcodeTablesTest, LogicalOperations) {
    // On logical values, inequality and exclusive or have the same truth table, so both operators
    // map to 0x1F.
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::NotEqual, Type::Logical), 0x1F);
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::ExclusiveOr, Type::Logical), 0x1F);
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Equal, Type::Logical), 0x1E);
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::And, Type::Logical), 0x1C);
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Or, Type::Logical), 0x1D);
    EXPECT_EQ(UnaryOpcodeTable::Find(Op::Not, Type::Logical), 0x1B);
    // This is the same code that the Integer8 column holds for Less, not one from the 0x1B to 0x1F
    // group above.
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Less, Type::Logical), 0xC7);
    // The logical operators exist for BOOL alone.
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::And, Type::Integer16), 0);
    EXPECT_EQ(UnaryOpcodeTable::Find(Op::Not, Type::Integer16), 0);
}

TEST(OpcodeTablesTest, OperationRowsPerType) {
    struct Row {
        int operatorCode;
        std::uint16_t integer16, real32, integer8, integer32, real64;
    };
    // Within a column the codes rise by one per row, so Integer16 runs from 0x02 for Plus to 0x09
    // for LessOrEqual.
    const Row rows[] = {
        {Op::Plus, 0x02, 0x0F, 0xC1, 0xD1, 0xE1},     {Op::Minus, 0x03, 0x10, 0xC2, 0xD2, 0xE2},
        {Op::Multiply, 0x04, 0x11, 0xC3, 0xD3, 0xE3}, {Op::Divide, 0x05, 0x12, 0xC4, 0xD4, 0xE4},
        {Op::Equal, 0x06, 0x13, 0xC5, 0xD5, 0xE5},    {Op::NotEqual, 0x07, 0x14, 0xC6, 0xD6, 0xE6},
        {Op::Less, 0x08, 0x15, 0xC7, 0xD7, 0xE7},     {Op::LessOrEqual, 0x09, 0x16, 0xC8, 0xD8, 0xE8},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BinaryOpcodeTable::Find(row.operatorCode, Type::Integer16), row.integer16) << row.operatorCode;
        EXPECT_EQ(BinaryOpcodeTable::Find(row.operatorCode, Type::Real32), row.real32) << row.operatorCode;
        EXPECT_EQ(BinaryOpcodeTable::Find(row.operatorCode, Type::Integer8), row.integer8) << row.operatorCode;
        EXPECT_EQ(BinaryOpcodeTable::Find(row.operatorCode, Type::Integer32), row.integer32) << row.operatorCode;
        EXPECT_EQ(BinaryOpcodeTable::Find(row.operatorCode, Type::Real64), row.real64) << row.operatorCode;
    }
    // Greater-than has no code: the generator swaps the operands of "<" instead.
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Greater, Type::Integer16), 0);
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::GreaterOrEqual, Type::Real64), 0);
    // Strings have a move opcode but no Plus, so the lookup must give 0 rather than another type's
    // code.
    EXPECT_EQ(BinaryOpcodeTable::Find(Op::Plus, Type::String), 0);
}

TEST(OpcodeTablesTest, MovesInTheFourForms) {
    using Form = MoveOpcodeTable::Form;
    struct Row {
        int type;
        std::uint16_t plain;
    };
    const Row rows[] = {{Type::Logical, 0x20},   {Type::String, 0x3E},    {Type::Integer8, 0xC9},
                        {Type::Integer16, 0x0A}, {Type::Integer32, 0xD9}, {Type::UnsignedByte, 0x28},
                        {Type::LongWord, 0x24},  {Type::Real32, 0x17},    {Type::Real64, 0xE9}};
    // The form is an offset from the plain code: Integer16 gives 0x0A, 0x0B, 0x0C and 0x0D. Each
    // type therefore occupies four consecutive codes, and a new base must leave room for all of
    // them.
    for (const Row& row : rows) {
        EXPECT_EQ(MoveOpcodeTable::Find(row.type, Form::Plain), row.plain) << row.type;
        EXPECT_EQ(MoveOpcodeTable::Find(row.type, Form::ResolvedSource), row.plain + 1) << row.type;
        EXPECT_EQ(MoveOpcodeTable::Find(row.type, Form::ResolvedTarget), row.plain + 2) << row.type;
        EXPECT_EQ(MoveOpcodeTable::Find(row.type, Form::BothResolved), row.plain + 3) << row.type;
    }
    EXPECT_EQ(MoveOpcodeTable::Find(Type::Unsupported, Form::Plain), 0);
}

TEST(OpcodeTablesTest, ConversionsFollowTheRowBasePerSourceType) {
    // The order here is part of the expectation, because the index of a type selects its row as a
    // source and its place within a row as a target. Reordering the list changes the computed
    // codes.
    const int types[] = {Type::Logical,   Type::Integer8, Type::Integer16, Type::Integer32,
                         Type::Integer64, Type::Real32,   Type::Real64};
    for (int from = 0; from < 7; ++from) {
        int position = 0;
        for (int to = 0; to < 7; ++to) {
            const std::uint16_t code = ConversionOpcodeTable::Find(types[from], types[to]);
            if (from == to) {
                EXPECT_EQ(code, 0);
                // Skipping the type itself leaves position unchanged, so a row has six consecutive
                // codes without a gap.
                continue;
            }
            // For Integer16 to Real64, from is 2 and five other targets come first, giving 0x50 +
            // 0x20 + 5 = 0x75. EXPECT_EQ evaluates its arguments once, so the increment happens
            // once per pair.
            EXPECT_EQ(code, 0x50 + 0x10 * from + position++) << types[from] << " to " << types[to];
        }
    }
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Logical, Type::Real64), 0x55);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer16, Type::Real64), 0x75);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer32, Type::Integer16), 0x82);
}

TEST(OpcodeTablesTest, AttributeTypesConvertOnlyAmongThemselvesAndInteger16) {
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer16, Type::LongWord), 0x2C);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer16, Type::UnsignedByte), 0x2D);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::UnsignedByte, Type::Integer16), 0x2E);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::UnsignedByte, Type::LongWord), 0x2F);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::LongWord, Type::Integer16), 0x30);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::LongWord, Type::UnsignedByte), 0x31);
    // Integer16 is the only signed integer type LongWord is shown to reach; a wider target gives 0
    // instead of falling into the regular rows.
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::LongWord, Type::Integer32), 0);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::String, Type::Integer16), 0);
    EXPECT_EQ(ConversionOpcodeTable::Find(Type::Integer16, Type::String), 0);
}

} // namespace
} // namespace codegen
