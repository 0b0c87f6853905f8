#pragma once
// The translator's message texts: errors 1 to 102 and warnings 1000 to 1007, from the catalogue Messages.def.

#include "compiler/frontend/MessageFormat.h"
#include "compiler/frontend/MessageId.h"

#include <string>
#include <string_view>

namespace frontend {

class MessageTable {
public:
    // The text of a message id; empty for an id the table does not have.
    static std::string_view Text(MessageId id);

    // The text of a message id filled with the arguments; empty for an unknown id.
    static std::string Format(MessageId id, const MessageArguments& arguments);
};

} // namespace frontend
