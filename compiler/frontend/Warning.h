#pragma once
// A warning of the translation; every constructed record counts in the active translation. Never thrown.

#include "compiler/frontend/Message.h"
#include "compiler/frontend/MessageFormat.h"

#include <concepts>
#include <string>

namespace frontend {

class Warning : public Message {
public:
    // At a position, with the table text of id filled with the arguments.
    template <std::integral Pos1, std::integral Pos2, typename... Args>
    Warning(MessageId id, Pos1 pos1, Pos2 pos2, const Args&... args)
        : Warning(id, static_cast<int>(pos1), static_cast<int>(pos2), MakeMessageArguments(args...)) {}

    // A ready text; id ReadyTextWarning, the text unformatted.
    Warning(std::string readyText, int pos1, int pos2);

    // Forwarding form: arguments already collected.
    Warning(MessageId id, int pos1, int pos2, const MessageArguments& arguments);

    Warning(const Warning&) = default;
    Warning(Warning&&) = default;
    Warning& operator=(const Warning&) = default;
    Warning& operator=(Warning&&) = default;
};

} // namespace frontend
