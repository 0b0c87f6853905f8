#pragma once
// The data type each operator gives for the types of its operands, over the seven numeric types. Constant
// folding, the call optimiser and the code generator read it; it never changes once built.

#include <map>
#include <span>
#include <utility>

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

    std::map<int, std::map<std::pair<int, int>, int>> binary_;
    std::map<int, std::map<int, int>> unary_;
};

} // namespace analysis
