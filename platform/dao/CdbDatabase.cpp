/*
 * Opens an attribute database by what its first bytes say and answers queries with snapshots. The
 * constructor passes the bytes from ReadHead to DetectDatabaseFormat, then either connects to the
 * SQLite file itself or fills an in-memory database through AccessImport. OpenRecordset turns its
 * source into SQL, runs it to the end and hands the rows over, so a recordset does not need the
 * connection afterwards. SQLite's errors are translated into DaoError codes on the way.
 */
#include "platform/dao/CdbDatabase.h"

#include "platform/dao/AccessImport.h"
#include "platform/dao/DatabaseFormat.h"
#include "platform/dao/SqlName.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/RegularFile.h"

#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace dao {

namespace {

// What is not a regular file is no database file at all; SQLite and the Access reader open the file by its name
// afterwards, so this is what keeps them from waiting on a FIFO or reading a device.
std::string ReadHead(const std::string& path) {
    win::RegularFile file(path);
    if (file.IsNotRegular() || file.Error() == ENOENT || file.Error() == ENOTDIR) {
        throw CdbDatabase::Error(DaoError::FileNotFound, "Could not find file '" + path + "'.");
    }
    std::string head(32, '\0');
    // Stays -1 when the file could not be opened, so that case and a failed read end in the same
    // error below.
    ssize_t count = -1;
    if (file.IsOpen()) {
        do {
            count = ::read(file.Descriptor(), head.data(), head.size());
        } while (count < 0 && errno == EINTR);
    }
    if (count < 0) {
        throw CdbDatabase::Error(DaoError::CannotOpenDatabase, "Cannot open the database '" + path + "'.");
    }
    // A file shorter than 32 bytes leaves the detector just the bytes it has; an empty one gives
    // an empty head.
    head.resize(static_cast<std::size_t>(count));
    return head;
}

// name is what SQLite opens, path is what the message shows; they differ for an Access file, where
// name is ":memory:".
sqlite3* OpenConnection(const std::string& name, int flags, const std::string& path) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually returns a handle even on failure. It holds the message and must still be
        // closed, after the text is copied; without a handle the result code has to do.
        const std::string why = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
        sqlite3_close_v2(connection);
        throw CdbDatabase::Error(DaoError::CannotOpenDatabase, "Cannot open the database '" + path + "': " + why + ".");
    }
    return connection;
}

// "select a from t" is a query; "Selected" is a table name, because a blank must follow the six
// letters. The length test keeps source[start + 6] within range, so a bare "SELECT" is a table
// name too.
bool IsQuery(std::string_view source) {
    const std::size_t start = source.find_first_not_of(" \t\r\n(");
    return start != std::string_view::npos && source.size() - start > 6 &&
           win::lstrcmpiA(source.substr(start, 6), "SELECT") == 0 &&
           std::string_view(" \t\r\n").find(source[start + 6]) != std::string_view::npos;
}

// SQLite reports a missing table or column under the same general code as a syntax error, so the
// message prefix tells them apart: "no such table: roads" gives TableNotFound for 'roads'.
[[noreturn]] void ThrowQueryError(sqlite3* connection, std::string_view source) {
    const std::string message = sqlite3_errmsg(connection);
    const int code = sqlite3_errcode(connection);
    constexpr std::string_view NoTable = "no such table: ";
    constexpr std::string_view NoColumn = "no such column: ";
    if (message.starts_with(NoTable)) {
        throw CdbDatabase::Error(DaoError::TableNotFound,
                                 "Cannot find the input table or query '" + message.substr(NoTable.size()) + "'.");
    }
    if (message.starts_with(NoColumn)) {
        throw CdbDatabase::Error(DaoError::UnknownColumnInQuery,
                                 "Unknown column '" + message.substr(NoColumn.size()) + "' in the query.");
    }
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        throw CdbDatabase::Error(DaoError::CannotOpenDatabase, "The database is damaged: " + message + ".");
    }
    throw CdbDatabase::Error(DaoError::SyntaxErrorInQuery,
                             "Cannot run the query '" + std::string(source) + "': " + message + ".");
}

FieldValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return FieldValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return FieldValue(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return FieldValue();
    default: {
        // The text is fetched before its byte count, as the fetch may convert the value and change
        // the count. Passing the count keeps zeros inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return FieldValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    }
}

} // namespace

void CdbDatabase::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

CdbDatabase::CdbDatabase(const std::string& path, bool readOnly) : name_(path) {
    switch (DetectDatabaseFormat(ReadHead(path))) {
    case DatabaseFormat::Sqlite:
        connection_.reset(OpenConnection(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, path));
        break;
    case DatabaseFormat::Access:
        // The copy must be writable for the import, whatever readOnly says; changes to it do not
        // reach the Access file.
        connection_.reset(OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path));
        AccessImport::Import(path, connection_.get());
        break;
    case DatabaseFormat::Unknown:
        throw Error(DaoError::UnrecognizedDatabaseFormat, "Unrecognized database format '" + path + "'.");
    }
}

CdbRecordset CdbDatabase::OpenRecordset(std::string_view source) {
    if (!connection_) {
        throw Error(DaoError::ObjectClosed, "The database '" + name_ + "' is closed.");
    }
    const std::string sql = IsQuery(source) ? std::string(source) : "SELECT * FROM " + QuoteSqlName(source);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), sql.c_str(), static_cast<int>(sql.size()), &prepared, nullptr) !=
        SQLITE_OK) {
        ThrowQueryError(connection_.get(), source);
    }
    const Statement statement(prepared);
    const int count = sqlite3_column_count(statement.get());
    std::vector<std::string> columns;
    for (int i = 0; i < count; ++i) {
        columns.emplace_back(sqlite3_column_name(statement.get(), i));
    }
    std::vector<CdbRecordset::Row> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        CdbRecordset::Row& row = rows.emplace_back();
        for (int i = 0; i < count; ++i) {
            row.push_back(ColumnValue(statement.get(), i));
        }
    }
    // Any end but SQLITE_DONE is an error, such as damage met halfway; the rows read so far are
    // dropped.
    if (step != SQLITE_DONE) {
        ThrowQueryError(connection_.get(), source);
    }
    return CdbRecordset(std::move(columns), std::move(rows));
}

void CdbDatabase::Close() {
    if (!connection_) {
        throw Error(DaoError::ObjectClosed, "The database '" + name_ + "' is closed.");
    }
    connection_.reset();
}

} // namespace dao
