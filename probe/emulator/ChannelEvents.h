#pragma once
// The journal messages of one channel of the emulated controller: every channel algorithm reports in dictionary
// 301 under its channel class and the channel's number. Without a journal nothing is posted.

#include "common/EventDictRolMsg.h"
#include "common/EventJournal.h"

#include <cstdint>
#include <span>
#include <string>

namespace emulator {

class ChannelEvents {
public:
    static constexpr std::uint32_t Dictionary = 301;

    // `stateNames` is the table of 9-byte state names of the folder; `index` the zero-based channel index.
    ChannelEvents(common::EventJournal* journal, std::span<const std::uint8_t> stateNames, std::uint8_t channelClass,
                  std::uint16_t index)
        : journal_(journal), stateNames_(stateNames), channelClass_(channelClass), index_(index) {}

    common::EventDictRolMsg Message(std::uint32_t event) const;
    void Post(const common::EventDictRolMsg& message) const;
    void Raise(std::uint32_t event) const { Post(Message(event)); }
    void RaiseReals(std::uint32_t event, std::initializer_list<float> values) const;
    // The three hardware address bytes, as 16-bit arguments, or the third as a byte.
    void RaiseAddresses(std::uint32_t event, std::uint8_t address0, std::uint8_t address2, std::uint8_t address3,
                        bool thirdAsByte = false) const;
    void RaiseStateName(std::uint32_t event, std::uint8_t nameIndex) const;
    // Entry `nameIndex` of the table, empty where the table has none.
    std::string StateName(std::uint8_t nameIndex) const;

private:
    common::EventJournal* journal_;
    std::span<const std::uint8_t> stateNames_;
    std::uint8_t channelClass_;
    std::uint16_t index_;
};

} // namespace emulator
