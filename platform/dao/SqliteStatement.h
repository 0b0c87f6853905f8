#pragma once
// A prepared SQLite statement that is finalised when its owner goes.

#include <memory>
#include <sqlite3.h>

namespace dao {

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

} // namespace dao
