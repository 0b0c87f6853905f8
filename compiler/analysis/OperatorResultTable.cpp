/*
 * Answers type questions from two flat arrays that the constructor fills once, when Instance is
 * first called. The constructor runs through the operator lists below for the numeric types and
 * stores a result for each combination that has one; whatever it leaves out keeps the zero of the
 * header's initialisers. Binary and Unary then only compute a slot and read it, so a new operator
 * or type rule belongs in the constructor.
 */
#include "compiler/analysis/OperatorResultTable.h"

#include <algorithm>
#include <array>

namespace analysis {

using namespace frontend;

namespace {

// A type's place here is its rank for WiderNumeric, so a change of order changes the stored
// arithmetic results.
constexpr std::array<int, 7> Numeric = {DataType::Real64,    DataType::Real32,    DataType::Integer64,
                                        DataType::Integer32, DataType::Integer16, DataType::Integer8,
                                        DataType::Logical};

constexpr std::array<int, 4> Arithmetic = {OperatorCode::Plus, OperatorCode::Minus, OperatorCode::Multiply,
                                           OperatorCode::Divide};
constexpr std::array<int, 6> Comparison = {OperatorCode::Less,        OperatorCode::Greater,
                                           OperatorCode::Equal,       OperatorCode::NotEqual,
                                           OperatorCode::LessOrEqual, OperatorCode::GreaterOrEqual};
constexpr std::array<int, 3> Logical = {OperatorCode::And, OperatorCode::Or, OperatorCode::ExclusiveOr};

// Arithmetic on two truth values counts in the narrowest integer.
int ArithmeticResult(int a, int b) {
    // Logical ranks last, so it comes back only when both operands are Logical: Logical with
    // Integer16 gives Integer16.
    const int wider = OperatorResultTable::WiderNumeric(a, b);
    return wider == DataType::Logical ? DataType::Integer8 : wider;
}

} // namespace

const OperatorResultTable& OperatorResultTable::Instance() {
    static const OperatorResultTable table;
    return table;
}

std::span<const int> OperatorResultTable::NumericTypes() {
    return Numeric;
}

int OperatorResultTable::WiderNumeric(int a, int b) {
    // A type outside the list gets the end position and so loses to any listed type; on a tie a is
    // returned.
    const auto* rankA = std::find(Numeric.begin(), Numeric.end(), a);
    const auto* rankB = std::find(Numeric.begin(), Numeric.end(), b);
    return rankA <= rankB ? a : b;
}

OperatorResultTable::OperatorResultTable() {
    for (const int left : Numeric) {
        for (const int right : Numeric) {
            for (const int code : Arithmetic) {
                // The slot is used unchecked, which requires that every listed operator and type
                // code lies within the header's runs.
                binary_[*BinarySlot(code, left, right)] = ArithmeticResult(left, right);
            }
            for (const int code : Comparison) {
                binary_[*BinarySlot(code, left, right)] = DataType::Logical;
            }
        }
        unary_[*UnarySlot(OperatorCode::Minus, left)] = left == DataType::Logical ? DataType::Integer8 : left;
    }
    for (const int code : Logical) {
        binary_[*BinarySlot(code, DataType::Logical, DataType::Logical)] = DataType::Logical;
    }
    unary_[*UnarySlot(OperatorCode::Not, DataType::Logical)] = DataType::Logical;
}

int OperatorResultTable::Binary(int operatorCode, int leftType, int rightType) const {
    const std::optional<std::size_t> slot = BinarySlot(operatorCode, leftType, rightType);
    return slot ? binary_[*slot] : DataType::None;
}

const int* OperatorResultTable::Unary(int operatorCode, int operandType) const {
    const std::optional<std::size_t> slot = UnarySlot(operatorCode, operandType);
    // An empty entry and a code outside the runs both give null. Any other result points into the
    // shared table, so the caller must not free it.
    return slot && unary_[*slot] != DataType::None ? &unary_[*slot] : nullptr;
}

} // namespace analysis
