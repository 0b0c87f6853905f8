#pragma once
// One value of a recordset's row as the database holds it. Text is UTF-8.

#include <cstdint>
#include <string>
#include <variant>

namespace dao {

using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

} // namespace dao
