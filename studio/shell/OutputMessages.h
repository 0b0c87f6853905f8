#pragma once
// The requests the output window serves from any thread, and their payloads.

#include <cstdint>

namespace studio {

namespace OutputMessages {

// Payload: the 32-bit tab flags of the tabs to clear.
inline constexpr std::uint32_t Clear = 0x30000001;
// Payload: AddTextPayload.
inline constexpr std::uint32_t AddText = 0x30000002;

// The tab flags of the requests.
inline constexpr std::int32_t DebuggingTab = 2;
inline constexpr std::int32_t JournalTab = 8;

// The text needs to live only while the request is sent.
struct AddTextPayload {
    std::int32_t flags;
    const char* text;
};

} // namespace OutputMessages

} // namespace studio
