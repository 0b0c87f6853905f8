#pragma once
// Reading and writing a text operand in direct form, never past the room its storage really has, whatever its
// capacity word says.

#include "probe/interpreter/StringValue.h"
#include "probe/interpreter/VLWorkSpace.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace interpreter {

// Both are forced inline: in a run's dispatch GCC left them as calls through the module's symbol table once that loop
// grew, and the texts shape ran half as slow again.
// A text copied into a direct string: cut at the capacity the storage really has.
[[gnu::always_inline]] inline void AssignDirect(const DirectString& target, std::string_view text) {
    // The storage's address read once: the text's bytes stored below may alias the operand it is read from.
    std::uint8_t* const storage = target.storage;
    StringValue value(storage);
    const std::uint32_t capacity = std::min(value.Capacity(), target.room);
    if (capacity == 0) {
        return;
    }
    // An empty text (a function's text result the function did not set) is stored where the storage alone tells: the
    // loads of the code after the move need not wait for the text's length to learn whether they read what it wrote.
    if (text.empty()) {
        value.Text()[0] = '\0';
        std::memset(storage + 4, 0, 4);
        return;
    }
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), capacity - 1));
    std::memmove(value.Text(), text.data(), length);
    value.Text()[length] = '\0';
    std::memcpy(storage + 4, &length, sizeof length);
}

[[gnu::always_inline]] inline std::string_view DirectText(const DirectString& source) {
    StringValue value(source.storage);
    return {value.Text(), std::min(value.Length(), source.room)};
}

} // namespace interpreter
