#pragma once
// A value of one dictionary field as it passes in and out of a dictionary: a 32-bit integer or a text (UTF-8
// here, code page 1251 in the table).

#include <cstdint>
#include <string>
#include <variant>

namespace studio {

using DictionaryValue = std::variant<std::int32_t, std::string>;

// The tags of the two kinds of value, as the store's field descriptors name them.
enum class DictionaryValueType : std::int32_t { Integer = 3, String = 8 };

} // namespace studio
