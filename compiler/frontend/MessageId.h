#pragma once
// The ids of the translator's messages, named after what they report; the numbers are the ones the user and
// the event sinks see.

namespace frontend {

enum class MessageId : int {
#define MESSAGE(name, id, text) name = id,
#include "compiler/frontend/Messages.def"
};

} // namespace frontend
