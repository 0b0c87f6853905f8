/*
 * Bases type promotion and operand typing on one table, Order, whose positions run from narrowest
 * to widest. PromoteTypes compares two positions and GetOperandType searches from the front, so
 * moving an entry changes the results of both. TypeCodeToName does not depend on the order.
 */
#include "compiler/analysis/DataTypeRules.h"

#include "common/ValueTypes.h"
#include "compiler/frontend/AbstractOperand.h"
#include "compiler/frontend/DataType.h"

#include <algorithm>
#include <array>

namespace analysis {

using namespace frontend;

namespace {

// Position decides, not the numeric code: Integer64 stands at 7 and Real32 at 9, so promoting the
// two gives Real32.
constexpr std::array<int, 12> Order = {
    DataType::Logical,     DataType::Integer8,  DataType::UnsignedByte, DataType::Integer16,
    DataType::Word,        DataType::Integer32, DataType::LongWord,     DataType::Integer64,
    DataType::Unsupported, DataType::Real32,    DataType::Real64,       DataType::String,
};

std::ptrdiff_t Rank(int code) {
    const auto* found = std::find(Order.begin(), Order.end(), code);
    return found == Order.end() ? -1 : found - Order.begin();
}

} // namespace

std::span<const int> TypeOrder() {
    return Order;
}

int PromoteTypes(int a, int b) {
    const std::ptrdiff_t rankA = Rank(a);
    const std::ptrdiff_t rankB = Rank(b);
    if (rankA < 0 || rankB < 0) {
        return DataType::None;
    }
    return rankA >= rankB ? a : b;
}

int GetOperandType(const AbstractOperand& operand, int resultIndex) {
    // An operand that has several types gets the narrowest of them.
    for (const int type : Order) {
        if (operand.HasType(type, resultIndex)) {
            return type;
        }
    }
    return DataType::None;
}

std::string TypeCodeToName(int code) {
    switch (code) {
    case DataType::Integer:
        return "Цел";
    case DataType::Real:
        return "Вещ";
    default: {
        const common::ValueType* type = common::FindDeclaredValueType(code);
        return type != nullptr ? std::string(type->name) : std::string();
    }
    }
}

} // namespace analysis
