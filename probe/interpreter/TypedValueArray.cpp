/*
 * Allocates a variable's elements in one zeroed block and stores its initial value. The
 * constructor gives text elements their capacity, which SetFirst relies on when it assigns a text.
 */
#include "probe/interpreter/TypedValueArray.h"

#include "probe/interpreter/StringValue.h"
#include "probe/interpreter/ValueType.h"

#include <cstring>

namespace interpreter {

namespace {

std::uint32_t ElementSizeOf(std::uint32_t type) {
    return type == VT_BSTR ? TypedValueArray::TextElementSize : ArrayElementSize(type);
}

} // namespace

// Members are initialized in declaration order, so elementSize_ must stay declared before data_,
// whose size uses it: 3 texts take 3 * 264 = 792 bytes.
TypedValueArray::TypedValueArray(std::uint32_t type, std::uint32_t count)
    : type_(type), count_(count), elementSize_(ElementSizeOf(type)),
      data_(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count) * elementSize_)) {
    if (type == VT_BSTR) {
        for (std::uint32_t i = 0; i < count; ++i) {
            StringValue(GetElement(i)).Initialize(TextCapacity);
        }
    }
}

void TypedValueArray::SetFirst(const InitialValue& value) {
    if (value.type == 0 || count_ == 0) {
        return;
    }
    std::uint8_t* element = GetElement(0);
    switch (type_) {
    case VT_I2:
        std::memcpy(element, &value.value.i16, 2);
        break;
    case VT_I4:
    case VT_R4:
        // VT_R4 takes the four bytes of i32 as they are, without a numeric conversion.
        std::memcpy(element, &value.value.i32, 4);
        break;
    case VT_R8:
        std::memcpy(element, &value.value.r64, 8);
        break;
    case VT_BSTR:
        StringValue(element).Assign(value.text);
        break;
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
        element[0] = value.value.byte;
        break;
    // Types not listed keep the zeros from the allocation.
    default:
        break;
    }
}

} // namespace interpreter
