/*
 * Looks up message texts by id in a table built from the message catalogue at compile time, and
 * formats them with their arguments.
 */
#include "compiler/frontend/MessageTable.h"

#include <algorithm>

namespace frontend {

namespace {

struct Entry {
    MessageId id;
    std::string_view text;
};

// In the order of the catalogue, which is sorted by id.
constexpr Entry Entries[] = {
#define MESSAGE(name, id, text) {MessageId::name, text},
#include "compiler/frontend/Messages.def"
};
// The binary search in Text relies on this order; an entry out of place stops the build.
static_assert(std::is_sorted(std::begin(Entries), std::end(Entries),
                             [](const Entry& left, const Entry& right) { return left.id < right.id; }));

} // namespace

std::string_view MessageTable::Text(MessageId id) {
    const auto* found = std::lower_bound(std::begin(Entries), std::end(Entries), id,
                                         [](const Entry& entry, MessageId key) { return entry.id < key; });
    // The search returns the first id not below the wanted one, which may be another message,
    // hence the comparison. An unknown id gives an empty text, and Format then returns an empty
    // string.
    return found != std::end(Entries) && found->id == id ? found->text : std::string_view();
}

std::string MessageTable::Format(MessageId id, const MessageArguments& arguments) {
    return FormatMessageText(Text(id), arguments);
}

} // namespace frontend
