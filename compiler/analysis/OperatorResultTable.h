#pragma once
// The data type each operator gives for the types of its operands, over the seven numeric types. Constant
// folding, the call optimiser and the code generator read it; it never changes once built.

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/OperatorCode.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace analysis {

class OperatorResultTable {
public:
    static const OperatorResultTable& Instance();

    // The seven numeric types, widest first.
    static std::span<const int> NumericTypes();
    // The wider of two numeric types by NumericTypes.
    static int WiderNumeric(int a, int b);

    // The result type of a binary operator; 0 for an operator or pair the table does not have.
    int Binary(int operatorCode, int leftType, int rightType) const;
    // The result type of a unary operator; null for an operator or type the table does not have.
    const int* Unary(int operatorCode, int operandType) const;

private:
    OperatorResultTable();

    // Operator codes and data type codes each lie in a short run of numbers, so the table is a flat array indexed by
    // their offsets: the analysis and the code generator ask it for every operator of the project.
    static constexpr int FirstOperator = frontend::OperatorCode::Not;
    static constexpr int OperatorCount = frontend::OperatorCode::ExclusiveOr - FirstOperator + 1;
    static constexpr int FirstType = frontend::DataType::Integer;
    static constexpr int TypeCount = frontend::DataType::Real64 - FirstType + 1;
    // The slot of an operator and its operand types; none for codes outside the runs.
    static std::optional<std::size_t> UnarySlot(int operatorCode, int operandType) {
        const auto op = static_cast<unsigned>(operatorCode - FirstOperator);
        const auto type = static_cast<unsigned>(operandType - FirstType);
        if (op >= OperatorCount || type >= TypeCount) {
            return std::nullopt;
        }
        return op * TypeCount + type;
    }
    static std::optional<std::size_t> BinarySlot(int operatorCode, int leftType, int rightType) {
        const std::optional<std::size_t> left = UnarySlot(operatorCode, leftType);
        const auto right = static_cast<unsigned>(rightType - FirstType);
        if (!left || right >= TypeCount) {
            return std::nullopt;
        }
        return *left * TypeCount + right;
    }

    // 0 (DataType::None) where the table has no entry.
    std::array<int, OperatorCount * TypeCount * TypeCount> binary_{};
    std::array<int, OperatorCount * TypeCount> unary_{};
};

} // namespace analysis
