#pragma once
// A request carried by the mediator, and its answer. The sender owns the record and keeps it alive until its
// send returns; the mediator passes it between threads by pointer and never copies or frees it.

#include <cstdint>

namespace studio {

namespace mediator {

// The thread a subscriber subscribed on and its slot there (table index + 17); (0, 0) is no subscriber.
struct Address {
    std::uint32_t threadId = 0;
    std::uint32_t slot = 0;
    friend bool operator==(const Address&, const Address&) = default;
};

inline constexpr std::uint32_t FirstSlot = 17;

class MediatorMessage {
public:
    static constexpr std::uint32_t Broadcast = 1;
    static constexpr std::uint32_t Addressed = 2;
    static constexpr std::uint32_t Request = 16;
    static constexpr std::uint32_t Reply = 32;
    // Queued without a waiting sender: the mediator keeps it and its payload until it has been handled, and its
    // answer goes nowhere.
    static constexpr std::uint32_t Posted = 64;
    // What the IDE's senders use; 0x100 marks them but is never tested.
    static constexpr std::uint32_t BroadcastRequest = 0x111;
    static constexpr std::uint32_t AddressedRequest = 0x112;

    static constexpr std::uint32_t StatusNone = 0;
    static constexpr std::uint32_t StatusNotHandled = 2;

    MediatorMessage(std::uint32_t code, void* data, std::uint32_t flags) : code(code), data(data), flags(flags) {}
    MediatorMessage(Address receiver, std::uint32_t code, void* data, std::uint32_t flags)
        : receiver(receiver), code(code), data(data), flags(flags) {}

    // True only when every flag of the combination is set.
    bool Has(std::uint32_t combination) const { return (flags & combination) == combination; }

    Address receiver;
    Address sender;
    std::uint32_t code;
    void* data;
    std::uint32_t flags;
    std::uint32_t status = StatusNone;
    std::uint8_t handled = 0;
};

} // namespace mediator

} // namespace studio
