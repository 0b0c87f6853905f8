#pragma once

#include <string>
#include <string_view>

namespace dao {

// A table or column name as SQL text: in double quotes, its own quotes doubled, so that whatever characters it
// holds it stays one name. Names cannot be bound as parameters; this is how they enter a statement.
inline std::string QuoteSqlName(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace dao
