#pragma once
// Makes an SQLite database from SQL text: the default data folder's databases at build time and the fixtures of
// the tests.

#include <stdexcept>
#include <string>

namespace dao {

class SqlScript {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Replaces the file at `path` by a new database made by the statements of `sql`. Throws Error, with no file
    // left behind, when a statement fails or the file cannot be written.
    static void CreateDatabase(const std::string& path, const std::string& sql);
};

} // namespace dao
