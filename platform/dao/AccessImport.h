#pragma once
// Copies every user table of an Access database (read through libmdb) into an SQLite database, so that the same
// queries run over both kinds of file. Column types follow the Access ones: whole numbers and yes/no become
// INTEGER, reals REAL, everything else TEXT; an empty value of a non-text column is Null.

#include "platform/dao/DaoError.h"

#include <string>

struct sqlite3;

namespace dao {

class AccessImport {
public:
    class Error : public DaoError {
    public:
        using DaoError::DaoError;
    };

    // Throws Error (CannotOpenDatabase) when the file cannot be read as an Access database, and when the target
    // refuses a table or a row.
    static void Import(const std::string& path, sqlite3* target);
};

} // namespace dao
