#pragma once
// The storage of one global variable: count elements of one type, zero-filled; every text element is a
// StringValue of capacity 256.

#include "probe/interpreter/InitialValue.h"

#include <cstdint>
#include <memory>

namespace interpreter {

class TypedValueArray {
public:
    static constexpr std::uint32_t TextCapacity = 256;
    static constexpr std::uint32_t TextElementSize = TextCapacity + 8;

    TypedValueArray(std::uint32_t type, std::uint32_t count);

    // Element i counted from 0; the caller keeps i below GetCount.
    std::uint8_t* GetElement(std::uint32_t i) const { return data_.get() + static_cast<std::size_t>(i) * elementSize_; }
    std::uint32_t GetType() const { return type_; }
    std::uint32_t GetElementSize() const { return elementSize_; }
    std::uint32_t GetCount() const { return count_; }
    std::size_t GetByteSize() const { return static_cast<std::size_t>(count_) * elementSize_; }

    // Stores the value into element 0 by the array's own type; a value of type 0 stores nothing.
    void SetFirst(const InitialValue& value);

private:
    std::uint32_t type_;
    std::uint32_t count_;
    std::uint32_t elementSize_;
    std::unique_ptr<std::uint8_t[]> data_;
};

} // namespace interpreter
