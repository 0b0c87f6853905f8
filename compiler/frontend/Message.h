#pragma once
// A message record of the translator: the message id, the position pair of the node concerned and
// the formatted text. (-1, -1) is no position.

#include "compiler/frontend/MessageId.h"

#include <concepts>
#include <string>
#include <tuple>

namespace frontend {

class Message {
public:
    static constexpr int NoPosition = -1;

    MessageId id;
    int pos1;
    int pos2;
    std::string text;

    bool HasPosition() const { return pos1 != NoPosition || pos2 != NoPosition; }

protected:
    Message(MessageId id, int pos1, int pos2, std::string text)
        : id(id), pos1(pos1), pos2(pos2), text(std::move(text)) {}
};

// Whether the arguments after a message id begin with two integers, which makes them a position pair.
template <typename... Args> constexpr bool StartsWithPositionPair() {
    if constexpr (sizeof...(Args) >= 2) {
        using Types = std::tuple<Args...>;
        return std::integral<std::tuple_element_t<0, Types>> && std::integral<std::tuple_element_t<1, Types>>;
    } else {
        return false;
    }
}

} // namespace frontend
