/*
 * Runs the SQL text on a new connection and keeps the failure text until that connection is
 * closed; only then does it delete the file and throw.
 */
#include "platform/dao/SqlScript.h"

#include <filesystem>
#include <memory>
#include <sqlite3.h>

namespace dao {

namespace {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};

} // namespace

void SqlScript::CreateDatabase(const std::string& path, const std::string& sql) {
    std::error_code ignored;
    // An existing file would be opened with its old tables; a missing one is no error.
    std::filesystem::remove(path, ignored);
    std::string failure;
    {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned even after a failed open, as SQLite may still hand out a handle to close.
        const std::unique_ptr<sqlite3, ConnectionCloser> connection(opened);
        if (result != SQLITE_OK) {
            failure = opened ? sqlite3_errmsg(opened) : sqlite3_errstr(result);
        } else {
            char* message = nullptr;
            if (sqlite3_exec(connection.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
                failure = message ? message : "the statements fail";
                sqlite3_free(message);
            }
        }
    }
    if (!failure.empty()) {
        std::filesystem::remove(path, ignored);
        throw Error("Cannot make the database '" + path + "': " + failure);
    }
}

} // namespace dao
