#pragma once
// The journal of the emulated controller: the messages that the channel algorithms post, oldest first, until the
// UDP server hands them to a SCADA server, and the dictionaries that give them their texts. The channel algorithms
// post on the debugger's thread while the UDP server takes messages on its own, so the list is locked.

#include "common/CntrEventDictHlp.h"
#include "common/EventDictRolMsg.h"

#include <deque>
#include <mutex>
#include <string>

namespace common {

class EventJournal {
public:
    // The dictionaries are not owned; null when the folder has none (then no message can be formatted).
    explicit EventJournal(const CntrEventDictHlp* dictionaries) : dictionaries_(dictionaries) {}
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    void Post(const EventDictRolMsg& message);
    bool HasMessages() const;
    // Only the thread that removes messages may keep the pointer, until it removes the message. Null when empty.
    const EventDictRolMsg* Oldest() const;
    // Does nothing when empty.
    void RemoveOldest();
    const CntrEventDictHlp* Dictionaries() const { return dictionaries_; }

    // Appends the message's text to `out`. Every conversion of the text takes the next argument; an argument of
    // another type than the conversion prints nothing. A conversion may hold only flags, width, precision and
    // length characters, anything else is copied as it stands, so a dictionary never steers the formatting.
    // Throws as the dictionary lookups do when the dictionary or event is unknown.
    void FormatText(const EventDictRolMsg& message, std::string& out) const;

private:
    const CntrEventDictHlp* dictionaries_;
    mutable std::mutex lock_;
    std::deque<EventDictRolMsg> messages_;
};

} // namespace common
