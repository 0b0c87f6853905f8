/*
 * Builds the journal messages for one channel and hands them to the journal. The Raise variants
 * start from Message, which fixes dictionary, class and one-based channel number, append their
 * arguments in order, and finish in Post, the one place that tests for a journal. State names are
 * cut out of the folder's table on demand, and a missing name still posts its message with an
 * empty text.
 */
#include "probe/emulator/ChannelEvents.h"

#include "common/ControllerRecords.h"

#include <algorithm>

namespace emulator {

common::EventDictRolMsg ChannelEvents::Message(std::uint32_t event) const {
    return common::EventDictRolMsg(Dictionary, event, channelClass_, static_cast<std::int16_t>(index_ + 1));
}

void ChannelEvents::Post(const common::EventDictRolMsg& message) const {
    if (journal_) {
        journal_->Post(message);
    }
}

void ChannelEvents::RaiseReals(std::uint32_t event, std::initializer_list<float> values) const {
    common::EventDictRolMsg message = Message(event);
    for (const float value : values) {
        message.AddFloat(value);
    }
    Post(message);
}

void ChannelEvents::RaiseAddresses(std::uint32_t event, std::uint8_t address0, std::uint8_t address2,
                                   std::uint8_t address3, bool thirdAsByte) const {
    common::EventDictRolMsg message = Message(event);
    message.AddWord(address0);
    message.AddWord(address2);
    if (thirdAsByte) {
        message.AddByte(address3);
    } else {
        message.AddWord(address3);
    }
    Post(message);
}

void ChannelEvents::RaiseStateName(std::uint32_t event, std::uint8_t nameIndex) const {
    common::EventDictRolMsg message = Message(event);
    message.AddText(StateName(nameIndex));
    Post(message);
}

std::string ChannelEvents::StateName(std::uint8_t nameIndex) const {
    const std::size_t start = std::size_t{nameIndex} * common::StateNameEntry::Size;
    // An entry must fit whole, or it counts as missing. With 9-byte entries, index 3 starts at
    // byte 27 and needs a table of at least 36 bytes.
    if (start + common::StateNameEntry::Size > stateNames_.size()) {
        return {};
    }
    // The last byte of an entry is left out of the search, so a name without a zero byte ends
    // after 8 characters.
    const auto entry = stateNames_.subspan(start, common::StateNameEntry::Size - 1);
    const auto end = std::find(entry.begin(), entry.end(), std::uint8_t{0});
    return std::string(entry.begin(), end);
}

} // namespace emulator
