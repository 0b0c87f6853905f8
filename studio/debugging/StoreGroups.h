#pragma once
// Groups of a database in the table store that more than one reader opens.

#include <cstdint>

namespace debugging {

// The variable tables of a server's database and of the common database.
inline constexpr std::int32_t VariableTables = 2;

} // namespace debugging
