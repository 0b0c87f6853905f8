#pragma once
// The engine's text as it lies in memory: u32 capacity (bytes of the text area, terminator included), u32
// length, then the text, zero-terminated. Local strings in a program's data area, global texts and the
// arguments of library functions all have this layout, so StringValue is a view over such storage and never
// owns it. Texts longer than the capacity are cut at capacity - 1 bytes without an error.

#include "platform/win/LittleEndian.h"

#include <cstdint>
#include <string_view>

namespace interpreter {

class StringValue {
public:
    static constexpr std::uint32_t HeadSize = 8;

    explicit StringValue(void* storage) : storage_(static_cast<std::uint8_t*>(storage)) {}

    // Sets up empty storage of the given capacity.
    void Initialize(std::uint32_t capacity);

    // Inline, each one load on a little-endian host: a text move of the interpreter reads both, and GCC left calls
    // in the debugger's run once its dispatch loop grew.
    [[gnu::always_inline]] std::uint32_t Capacity() const { return win::LoadLittleEndian<std::uint32_t>(storage_); }
    [[gnu::always_inline]] std::uint32_t Length() const { return win::LoadLittleEndian<std::uint32_t>(storage_ + 4); }
    char* Text() const { return reinterpret_cast<char*>(storage_ + HeadSize); }
    std::string_view View() const { return {Text(), Length()}; }

    // Copies the source's length bytes (not up to a terminator).
    void Assign(const StringValue& source) { Assign(source.View()); }
    void Assign(std::string_view text);
    void Append(const StringValue& source) { Append(source.View()); }
    void Append(std::string_view text);

private:
    void SetLength(std::uint32_t length);

    std::uint8_t* storage_;
};

// Copies a text into `capacity` bytes at `target`, cut at capacity - 1 and always terminated there; the
// number of bytes copied. The text fields of system records and local strings are assigned this way.
std::uint32_t AssignTerminatedText(char* target, std::uint32_t capacity, std::string_view text);

} // namespace interpreter
