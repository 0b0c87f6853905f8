/*
 * Writes length-prefixed, zero-terminated text in place. Initialize must store the capacity first,
 * since Assign and Append read it back from the storage to limit what they copy.
 * AssignTerminatedText applies the same cut to bare fields and leaves storing the length to its
 * caller.
 */
#include "probe/interpreter/StringValue.h"

#include <algorithm>
#include <cstring>

namespace interpreter {

void StringValue::Initialize(std::uint32_t capacity) {
    win::StoreLittleEndian(storage_, capacity);
    SetLength(0);
    if (capacity > 0) {
        Text()[0] = '\0';
    }
}

void StringValue::SetLength(std::uint32_t length) {
    win::StoreLittleEndian(storage_ + 4, length);
}

void StringValue::Assign(std::string_view text) {
    const std::uint32_t capacity = Capacity();
    // Without this exit, capacity - 1 would wrap around and the cut would no longer limit the
    // copy.
    if (capacity == 0) {
        SetLength(0);
        return;
    }
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), capacity - 1));
    std::memmove(Text(), text.data(), length);
    Text()[length] = '\0';
    SetLength(length);
}

void StringValue::Append(std::string_view text) {
    const std::uint32_t capacity = Capacity();
    const std::uint32_t length = Length();
    if (capacity == 0 || length >= capacity) {
        return;
    }
    // With capacity 10 and length 6, a 5-byte text adds 3 bytes: length 9, terminator at index 9.
    const auto added = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), capacity - length - 1));
    std::memmove(Text() + length, text.data(), added);
    Text()[length + added] = '\0';
    SetLength(length + added);
}

std::uint32_t AssignTerminatedText(char* target, std::uint32_t capacity, std::string_view text) {
    if (capacity == 0) {
        return 0;
    }
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), capacity - 1));
    std::memmove(target, text.data(), length);
    target[length] = '\0';
    target[capacity - 1] = '\0';
    return length;
}

} // namespace interpreter
