#pragma once
// An error of the translation. Every constructed record counts in the active translation, whether it is
// later reported, thrown or dropped; copies do not count. Passes throw it by value and catch it where
// they report it.

#include "compiler/frontend/Message.h"
#include "compiler/frontend/MessageFormat.h"

#include <string>

namespace frontend {

class Error : public Message {
public:
    // At a position, with the table text of id filled with the arguments.
    template <std::integral Pos1, std::integral Pos2, typename... Args>
    Error(MessageId id, Pos1 pos1, Pos2 pos2, const Args&... args)
        : Error(id, static_cast<int>(pos1), static_cast<int>(pos2), MakeMessageArguments(args...)) {}

    // Without position. A record whose first two arguments are integers is taken as positioned.
    template <typename... Args>
    requires(!StartsWithPositionPair<Args...>()) explicit Error(MessageId id, const Args&... args)
        : Error(id, NoPosition, NoPosition, MakeMessageArguments(args...)) {}

    // A ready text from elsewhere (a plug-in's message); id UnknownError, the text unformatted.
    Error(std::string readyText, int pos1, int pos2);

    // Forwarding form: arguments already collected.
    Error(MessageId id, int pos1, int pos2, const MessageArguments& arguments);

    Error(const Error&) = default;
    Error(Error&&) = default;
    Error& operator=(const Error&) = default;
    Error& operator=(Error&&) = default;
};

} // namespace frontend
