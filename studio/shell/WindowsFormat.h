#pragma once
// Formatting by the rules of the system's wvsprintf, which the IDE's texts were written for: conversions
// "%[-][#][0][width][.precision][h|l]type" with the types c C d i u x X s S, and "%%". There are no real
// numbers: an unknown type letter is printed as itself. The result is cut to the 1023 characters of the
// system's 1024-character buffer. The arguments carry their kind, so a conversion never reads a value of
// another kind: a number given to %s prints in decimal, a text given to a number conversion prints as text,
// and a conversion without an argument left prints nothing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace studio {

class FormatArgument {
public:
    template <typename Integer>
    requires(std::is_integral_v<Integer> || std::is_enum_v<Integer>) FormatArgument(Integer value)
        : integer_(static_cast<std::int64_t>(value)) {}
    FormatArgument(const char* text) : isText_(true), text_(text != nullptr ? text : "") {}
    FormatArgument(std::string_view text) : isText_(true), text_(text) {}
    FormatArgument(const std::string& text) : isText_(true), text_(text) {}

    bool IsText() const { return isText_; }
    std::int64_t Integer() const { return integer_; }
    const std::string& Text() const { return text_; }

private:
    bool isText_ = false;
    std::int64_t integer_ = 0;
    std::string text_;
};

inline constexpr std::size_t WindowsFormatLimit = 1023;

// The format and the texts are UTF-8; widths, precisions and the limit count characters.
std::string FormatWindowsText(std::string_view format, std::span<const FormatArgument> arguments);

template <typename... Arguments>
requires(std::is_constructible_v<FormatArgument, const Arguments&>&&...) std::string
    FormatWindowsText(std::string_view format, const Arguments&... arguments) {
    const std::vector<FormatArgument> list{FormatArgument(arguments)...};
    return FormatWindowsText(format, std::span<const FormatArgument>(list));
}

} // namespace studio
