/*
 * Decides implicit conversions by trying pairs of type codes. CanAssign picks one target type and
 * hands it to AcceptsAnyOf, which asks the operand about every source type that Takes allows for
 * it.
 */
#include "compiler/analysis/AssignmentCompatibility.h"

#include "compiler/analysis/OperatorResultTable.h"
#include "compiler/frontend/AbstractOperand.h"
#include "compiler/frontend/DataType.h"

#include <algorithm>
#include <array>

namespace analysis {

using namespace frontend;

namespace {

// The target types from the widest, as CanAssign tries them.
constexpr std::array<int, 8> TargetTypes = {DataType::Real64,    DataType::Real32,    DataType::Integer64,
                                            DataType::Integer32, DataType::Integer16, DataType::Integer8,
                                            DataType::String,    DataType::Logical};

// Strings are settled first, so the numeric comparison never sees one. A numeric target takes the
// source when it is itself the wider of the two: Integer32 takes Integer16, but Integer16 does not
// take Integer32.
bool Takes(int targetType, int sourceType) {
    if (targetType == DataType::String || sourceType == DataType::String) {
        return targetType == sourceType;
    }
    const auto numeric = OperatorResultTable::NumericTypes();
    const bool bothNumeric = std::find(numeric.begin(), numeric.end(), targetType) != numeric.end() &&
                             std::find(numeric.begin(), numeric.end(), sourceType) != numeric.end();
    return bothNumeric && OperatorResultTable::WiderNumeric(targetType, sourceType) == targetType;
}

} // namespace

bool AcceptsAnyOf(const AbstractOperand& operand, int targetType, int resultIndex) {
    if (std::find(TargetTypes.begin(), TargetTypes.end(), targetType) == TargetTypes.end()) {
        return false;
    }
    return std::any_of(TargetTypes.begin(), TargetTypes.end(), [&](int sourceType) {
        return Takes(targetType, sourceType) && operand.HasType(sourceType, resultIndex);
    });
}

// The first match in TargetTypes is final, even when the value does not fit it: a target that is
// both Real32 and Integer16 is judged as Real32 alone.
bool CanAssign(const AbstractOperand& value, const AbstractOperand& target, int resultIndex) {
    for (const int targetType : TargetTypes) {
        if (target.IsType(targetType)) {
            return AcceptsAnyOf(value, targetType, resultIndex);
        }
    }
    return false;
}

} // namespace analysis
