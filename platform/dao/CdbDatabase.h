#pragma once
// An open attribute database. An SQLite file is queried where it lies; an Access file is copied once, when it is
// opened, into an SQLite database in memory, and queried there.

#include "platform/dao/CdbRecordset.h"
#include "platform/dao/DaoError.h"

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace dao {

class CdbDatabase {
public:
    class Error : public DaoError {
    public:
        using DaoError::DaoError;
    };

    // Throws Error: FileNotFound for a missing file, UnrecognizedDatabaseFormat for a file of neither kind,
    // CannotOpenDatabase when it cannot be read (AccessImport::Error for an unreadable Access file). A file is
    // never created. Opening for writing falls back to reading a file the user may not write.
    CdbDatabase(const std::string& path, bool readOnly);

    // A snapshot of `source`: a query when it begins with SELECT, else the whole table of that name. Throws
    // Error: TableNotFound, UnknownColumnInQuery, SyntaxErrorInQuery, CannotOpenDatabase when the file turns out
    // to be damaged, ObjectClosed after Close.
    CdbRecordset OpenRecordset(std::string_view source);

    const std::string& GetName() const { return name_; }
    void Close();

private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };

    std::string name_;
    std::unique_ptr<sqlite3, ConnectionCloser> connection_;
};

} // namespace dao
