#include "stationbase/RecordByteOrder.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace stationbase {

namespace {

struct Number {
    std::size_t offset;
    std::size_t width;
};

// Numbers of `width` bytes at `first`, `first + 4`, ... up to `last`.
void Every4(std::vector<Number>& numbers, std::size_t first, std::size_t last, std::size_t width) {
    for (std::size_t offset = first; offset <= last; offset += 4) {
        numbers.push_back({offset, width});
    }
}

std::vector<Number> AnalogOutputNumbers() {
    std::vector<Number> numbers;
    for (const std::size_t offset : {32, 35, 38, 41, 44, 47}) {
        numbers.push_back({offset, 2});
    }
    Every4(numbers, 50, 102, 4);
    Every4(numbers, 111, 171, 4);
    Every4(numbers, 179, 187, 4);
    return numbers;
}

std::vector<Number> AnalogInputNumbers() {
    std::vector<Number> numbers;
    Every4(numbers, 34, 78, 4);
    Every4(numbers, 83, 103, 4);
    return numbers;
}

// The real value and the two limits of a manual input exist only in a variable of the real type; the same bytes
// hold the text of a text variable, which has no byte order.
constexpr std::size_t ManualValueTypeByte = 27;
constexpr std::uint8_t ManualRealType = 0;

const std::vector<Number>& NumbersOf(common::DbVarKind kind) {
    static const std::vector<Number> analogOutput = AnalogOutputNumbers();
    static const std::vector<Number> analogInput = AnalogInputNumbers();
    static const std::vector<Number> discreteInput = {{53, 2}};
    static const std::vector<Number> discreteOutput = {{53, 2}, {56, 2}};
    static const std::vector<Number> manualInput = {{29, 4}, {33, 4}, {37, 4}};
    static const std::vector<Number> none;
    switch (kind) {
    case common::DbVarAnalogOutput:
        return analogOutput;
    case common::DbVarAnalogInput:
        return analogInput;
    case common::DbVarDiscreteInput:
        return discreteInput;
    case common::DbVarDiscreteOutput:
        return discreteOutput;
    case common::DbVarManualInput:
        return manualInput;
    default:
        return none;
    }
}

} // namespace

void SwapRecordByteOrder(common::DbVarKind kind, std::span<std::uint8_t> record) {
    const common::DbVarKindInfo* info = common::FindDbVarKind(kind);
    if (info == nullptr || record.size() < info->recordSize) {
        return;
    }
    if (kind == common::DbVarManualInput && record[ManualValueTypeByte] != ManualRealType) {
        return;
    }
    for (const Number& number : NumbersOf(kind)) {
        std::reverse(record.begin() + number.offset, record.begin() + number.offset + number.width);
    }
}

} // namespace stationbase
