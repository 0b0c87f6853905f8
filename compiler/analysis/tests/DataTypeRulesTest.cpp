/*
 * Checks the rules that give a type to constants, call results and operator expressions.
 * Table-driven cases cover promoting two types, reading the type of an operand and translating a
 * type code to its name. The remaining tests query the shared operator table, which they only
 * read, so they can run in any order. One of them computes its expectations with PromoteTypes,
 * which ties the table to the promotion order: a change to that order must be matched in the
 * table.
 */
#include "compiler/analysis/DataTypeRules.h"

#include "compiler/analysis/OperatorResultTable.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/FunctionCall.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/RealConstant.h"
#include "compiler/frontend/StringConstant.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

using namespace frontend;
namespace T = frontend::DataType;
namespace Op = frontend::OperatorCode;

TEST(DataTypeRulesTest, PromotionFollowsTheTypeOrder) {
    struct Case {
        int a, b, expected;
    };
    // The higher type wins whichever side it stands on, as the mirrored Integer16 and Real32 rows
    // show. An unsigned type beats the signed one it is paired with here, so Word with Integer16
    // stays Word. The unsized Integer and Real have no place in the order: paired with a sized
    // type they give None, as does the code 0.
    const Case cases[] = {
        {T::Integer16, T::Real32, T::Real32},
        {T::Real32, T::Integer16, T::Real32},
        {T::String, T::Real64, T::String},
        {T::Integer, T::Integer16, T::None},
        {T::Logical, T::Logical, T::Logical},
        {T::Integer8, T::UnsignedByte, T::UnsignedByte},
        {T::Integer64, T::Unsupported, T::Unsupported},
        {T::Real64, T::Real32, T::Real64},
        {T::Integer32, T::LongWord, T::LongWord},
        {T::Word, T::Integer16, T::Word},
        {T::Real, T::Real32, T::None},
        {0, T::Logical, T::None},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(PromoteTypes(a, b), expected) << a << " with " << b;
    }
}

TEST(DataTypeRulesTest, AnOperandIsTakenAsItsNarrowestType) {
    // With T::None as its own type, a constant is typed by its value: 1 fits Logical, 5 needs
    // Integer8, -129 lies just below the 8-bit minimum of -128, and 40000 exceeds the 16-bit
    // maximum of 32767.
    EXPECT_EQ(GetOperandType(IntegerConstant(1, T::None), 1), T::Logical);
    EXPECT_EQ(GetOperandType(IntegerConstant(5, T::None), 1), T::Integer8);
    EXPECT_EQ(GetOperandType(IntegerConstant(-129, T::None), 1), T::Integer16);
    EXPECT_EQ(GetOperandType(IntegerConstant(40000, T::None), 1), T::Integer32);
    // A type already set on the constant wins over its value: 5 alone would be Integer8.
    EXPECT_EQ(GetOperandType(IntegerConstant(5, T::Integer16), 1), T::Integer16);
    // The second argument counts results from 1, and a constant has just one, so asking for the
    // second gives None.
    EXPECT_EQ(GetOperandType(IntegerConstant(5, T::None), 2), T::None);
    EXPECT_EQ(GetOperandType(RealConstant(1.5, T::None), 1), T::Real32);
    // 1e300 is far beyond the largest 32-bit float, about 3.4e38, so it needs Real64.
    EXPECT_EQ(GetOperandType(RealConstant(1e300, T::None), 1), T::Real64);
    EXPECT_EQ(GetOperandType(StringConstant("x"), 1), T::String);

    FunctionCall call(nullptr, nullptr);
    // A call can have several results; index 1 reads the first entry, and an index past the end
    // gives None instead of reading outside the list.
    call.resultTypes = {T::Integer16, T::Real64};
    EXPECT_EQ(GetOperandType(call, 1), T::Integer16);
    EXPECT_EQ(GetOperandType(call, 2), T::Real64);
    EXPECT_EQ(GetOperandType(call, 3), T::None);
}

// Codes without a name in the language, including 0, give an empty string.
TEST(DataTypeRulesTest, TypeNamesOfTheLanguage) {
    const std::pair<int, const char*> cases[] = {
        {T::Integer, "Цел"},
        {T::Real, "Вещ"},
        {T::Logical, "Лог"},
        {T::String, "Стр"},
        {T::Integer8, "Цел8"},
        {T::Integer16, "Цел16"},
        {T::Integer32, "Цел32"},
        {T::Integer64, "Цел64"},
        {T::Real32, "Вещ32"},
        {T::Real64, "Вещ64"},
        {T::UnsignedByte, ""},
        {T::Unsupported, ""},
        {0, ""},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(TypeCodeToName(code), name) << code;
    }
}

TEST(OperatorResultTableTest, BinaryResultTypes) {
    struct Case {
        int op, left, right, expected;
    };
    // Arithmetic on two Logicals gives Integer8, comparisons give Logical, and And accepts Logical
    // operands but not a Logical with an Integer16. A real type wins over a wider integer: Real32
    // plus Integer64 is Real32. The table is stricter than PromoteTypes, which accepts String and
    // Word while Plus gives None for them.
    const Case cases[] = {
        {Op::Plus, T::Logical, T::Logical, T::Integer8},
        {Op::Divide, T::Logical, T::Integer8, T::Integer8},
        {Op::Minus, T::Integer16, T::Real32, T::Real32},
        {Op::Multiply, T::Real64, T::Integer8, T::Real64},
        {Op::Plus, T::Integer32, T::Integer64, T::Integer64},
        {Op::Plus, T::Real32, T::Integer64, T::Real32},
        {Op::Less, T::Integer8, T::Real64, T::Logical},
        {Op::Equal, T::Logical, T::Logical, T::Logical},
        {Op::And, T::Logical, T::Logical, T::Logical},
        {Op::And, T::Logical, T::Integer16, T::None},
        {Op::ExclusiveOr, T::Integer8, T::Integer8, T::None},
        {Op::Plus, T::String, T::String, T::None},
        {Op::Plus, T::Word, T::Integer16, T::None},
        {Op::Not, T::Logical, T::Logical, T::None},
        {Op::GreaterOrEqual, T::Real32, T::Integer32, T::Logical},
        // Codes outside the operators and the types the table knows.
        {Op::Not - 1, T::Integer16, T::Integer16, T::None},
        {Op::ExclusiveOr + 1, T::Integer16, T::Integer16, T::None},
        {Op::Plus, T::None, T::Integer16, T::None},
        {Op::Plus, T::Integer16, T::Unanalysed, T::None},
        {Op::Plus, T::Real64 + 1, T::Real64, T::None},
        {Op::Less, T::Real64, T::Real64 + 1, T::None},
    };
    for (const auto& [op, left, right, expected] : cases) {
        EXPECT_EQ(OperatorResultTable::Instance().Binary(op, left, right), expected)
            << op << " (" << left << ", " << right << ")";
    }
}

TEST(OperatorResultTableTest, EveryArithmeticPairGivesTheWiderType) {
    const auto& table = OperatorResultTable::Instance();
    for (const int left : OperatorResultTable::NumericTypes()) {
        for (const int right : OperatorResultTable::NumericTypes()) {
            const int wider = PromoteTypes(left, right);
            // Two Logicals promote to Logical, but their sum can be 2, so the table must answer
            // Integer8 there.
            EXPECT_EQ(table.Binary(Op::Plus, left, right), wider == T::Logical ? T::Integer8 : wider);
            EXPECT_EQ(table.Binary(Op::NotEqual, left, right), T::Logical);
        }
    }
}

TEST(OperatorResultTableTest, UnaryResultTypes) {
    const auto& table = OperatorResultTable::Instance();
    // Unary returns a pointer, null when the operator does not apply to the type. ASSERT_NE stops
    // the test before the next line would dereference null.
    ASSERT_NE(table.Unary(Op::Minus, T::Logical), nullptr);
    EXPECT_EQ(*table.Unary(Op::Minus, T::Logical), T::Integer8);
    ASSERT_NE(table.Unary(Op::Minus, T::Real32), nullptr);
    EXPECT_EQ(*table.Unary(Op::Minus, T::Real32), T::Real32);
    ASSERT_NE(table.Unary(Op::Not, T::Logical), nullptr);
    EXPECT_EQ(*table.Unary(Op::Not, T::Logical), T::Logical);
    EXPECT_EQ(table.Unary(Op::Not, T::Integer16), nullptr);
    EXPECT_EQ(table.Unary(Op::Minus, T::String), nullptr);
    EXPECT_EQ(table.Unary(Op::Plus, T::Integer16), nullptr);
    EXPECT_EQ(table.Unary(Op::Minus, T::None), nullptr);
    EXPECT_EQ(table.Unary(Op::Minus, T::Real64 + 1), nullptr);
    EXPECT_EQ(table.Unary(Op::Not - 1, T::Logical), nullptr);
    EXPECT_EQ(table.Unary(Op::ExclusiveOr + 1, T::Logical), nullptr);
}

} // namespace
} // namespace analysis
