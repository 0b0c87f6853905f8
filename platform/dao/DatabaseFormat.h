#pragma once
// Which engine wrote a database file, told by its first bytes: SQLite files begin with "SQLite format 3" and a
// zero; Access (Jet and ACE) files carry "Standard Jet DB" or "Standard ACE DB" from byte 4.

#include <string_view>

namespace dao {

enum class DatabaseFormat { Sqlite, Access, Unknown };

// `head` holds the first bytes of the file (fewer when the file is shorter).
DatabaseFormat DetectDatabaseFormat(std::string_view head);

} // namespace dao
