/*
 * Holds a real literal as a double and answers which real types it can take: a declared type
 * settles the matter, otherwise the magnitude decides.
 */
#include "compiler/frontend/RealConstant.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitor.h"

#include <cmath>

namespace frontend {

namespace {

// The magnitudes of normal 32-bit and 64-bit reals, as the printed limits of the two types give them.
constexpr double Real32Smallest = 1.17549435e-38;
constexpr double Real32Largest = 3.40282347e38;
constexpr double Real64Smallest = 2.2250738585072014e-308;
constexpr double Real64Largest = 1.7976931348623157e308;

// Zero needs its own test because it lies below smallest. Infinities exceed largest, and NaN fails
// since each comparison with it is false.
bool FitsNormalRange(double value, double smallest, double largest) {
    const double magnitude = std::fabs(value);
    return value == 0.0 || (magnitude >= smallest && magnitude <= largest);
}

} // namespace

RealConstant::RealConstant(double value, int dataType) : value(value), dataType(dataType) {}

Node* RealConstant::Accept(NodeVisitor& visitor) {
    return visitor.VisitRealConstant(this);
}

bool RealConstant::IsType(int type) const {
    if (dataType != DataType::None) {
        return type == dataType;
    }
    // A typeless 1.5 is of both real types, while 1e39 exceeds Real32Largest and so is Real64
    // only.
    switch (type) {
    case DataType::Real32:
        return FitsNormalRange(value, Real32Smallest, Real32Largest);
    case DataType::Real64:
        return FitsNormalRange(value, Real64Smallest, Real64Largest);
    default:
        return false;
    }
}

} // namespace frontend
