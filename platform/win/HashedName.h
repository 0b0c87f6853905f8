#pragma once

#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <string_view>

namespace win {

// A name with its hash, so that one name looked up in several tables is hashed once. The name's text must outlive it.
class HashedName {
public:
    explicit HashedName(std::string_view name)
        : text_(name),
          // The hash spread over its high bits, which choose a table's home slot.
          tag_(static_cast<std::uint32_t>((static_cast<std::uint64_t>(HashNoCase(name)) * 0x9E3779B97F4A7C15ULL) >> 32)) {}

    std::string_view Text() const { return text_; }
    std::uint32_t Tag() const { return tag_; }

private:
    std::string_view text_;
    std::uint32_t tag_;
};

} // namespace win
