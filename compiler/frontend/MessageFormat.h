#pragma once
// printf-style formatting of message texts with typed arguments. The texts come from the message
// table and the arguments from the passes; a missing argument formats as nothing and an argument of
// the wrong kind is written as it is, so a bad format can neither crash nor read foreign memory.
// Numbers are written with the C conventions whatever the process locale is.

#include <concepts>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace frontend {

using MessageArgument = std::variant<long long, double, std::string>;
using MessageArguments = std::vector<MessageArgument>;

template <typename T> MessageArgument ToMessageArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return static_cast<long long>(value ? 1 : 0);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>, "a message argument is a number or a text");
        return std::string(std::string_view(value));
    }
}

template <typename... Args> MessageArguments MakeMessageArguments(const Args&... args) {
    return MessageArguments{ToMessageArgument(args)...};
}

std::string FormatMessageText(std::string_view format, const MessageArguments& arguments);

} // namespace frontend
