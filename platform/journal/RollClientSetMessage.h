#pragma once
// The client call of the SCADA message journal. Each message becomes one line of the journal file in the
// shared data folder: the message's local time, the four numbers of the call and the text.

#include "platform/win/Clock.h"

#include <cstdint>
#include <string>

namespace journal {

// Passed by value; its meaning belongs to the journal.
struct RollClientBlock {
    uint32_t words[5];
};

// The message record: a kind word (8 for a text) and the zero-terminated text.
struct RollClientMessage {
    uint32_t kind;
    char text[255];
};

// The journal file that messages are appended to.
std::string RollClientJournalPath();

// Appends the message with its local time; 1 when the line was written, 0 otherwise. A message without a
// zero inside its text is cut at the record's end; line breaks in the text become spaces, so that every
// message stays one line.
int RollClientSetMessage(uint32_t source, uint32_t type, RollClientBlock block, uint32_t priority, win::FILETIME time,
                         uint32_t count, const RollClientMessage* message);

} // namespace journal
