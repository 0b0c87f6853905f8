/*
 * Converts a store to and from an SQLite database with four tables: the format mark, the groups,
 * the table definitions and the rows. Load opens the file read-only, checks the format mark and
 * then reads groups, tables and each table's rows into a separate content that replaces the
 * caller's at the end. Save goes the other way through a database in memory, whose serialized
 * image is written to the path. Errors from SQLite come back as false through every helper.
 */
#include "platform/tablestore/TableStoreFile.h"

#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"

#include <memory>
#include <sqlite3.h>
#include <utility>

namespace tablestore {

namespace {

// Written into every store, so that another SQLite file is not taken for one.
constexpr const char* StoreFormat = "velmor-tablestore-1";

// SQLite refuses to close a connection that still has open statements. The helpers keep their
// statements local, so these are finalized before the Database in Load or Save goes out of scope.
struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Null when the SQL does not compile, which is also how a missing table or column in a foreign
// file shows up.
Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

std::vector<uint8_t> BlobColumn(sqlite3_stmt* statement, int column) {
    // The blob is asked for before its size, the order SQLite advises, since the first call may
    // convert the value. A NULL or a blob of length zero gives a null pointer and ends as an empty
    // vector.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes, bytes + size);
}

bool BindBlob(sqlite3_stmt* statement, int index, const std::vector<uint8_t>& bytes) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the vector need not outlive the call.
    return sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// Looks at the first row only. A database without a store_info table fails in Prepare and is
// refused like one with another mark.
bool HasStoreFormat(sqlite3* database) {
    const Statement statement = Prepare(database, "SELECT format FROM store_info");
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    const auto* format = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return format != nullptr && std::string(format) == StoreFormat;
}

bool LoadGroups(sqlite3* database, StoreContent& content) {
    const Statement statement = Prepare(database, "SELECT number, name FROM table_groups");
    if (!statement)
        return false;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        content.groups[sqlite3_column_int(statement.get(), 0)] = name == nullptr ? "" : name;
    }
    // The loop also ends on an error, for instance a damaged page; only SQLITE_DONE says that all
    // rows were seen.
    return step == SQLITE_DONE;
}

// Fills the rows of one table. The instance is passed separately because TableContent has no field
// for it.
bool LoadRows(sqlite3* database, TableContent& table, int32_t instance) {
    const Statement statement =
        Prepare(database, "SELECT id, data FROM table_rows WHERE group_number = ? AND instance = ? ORDER BY id");
    if (!statement)
        return false;
    sqlite3_bind_int(statement.get(), 1, table.group);
    sqlite3_bind_int(statement.get(), 2, instance);
    int step;
    // SQLite integers have 64 bits and the id is read as 32, so the stored ids 1 and 4294967297
    // would both arrive as 1.
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Two rows under one id would make one of them unreachable: such a file is damaged.
        if (!table.rows.emplace(sqlite3_column_int(statement.get(), 0), BlobColumn(statement.get(), 1)).second)
            return false;
    }
    return step == SQLITE_DONE;
}

bool LoadTables(sqlite3* database, StoreContent& content) {
    const Statement statement =
        Prepare(database, "SELECT group_number, instance, type, definition, next_id FROM tables");
    if (!statement)
        return false;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        TableContent table;
        table.group = sqlite3_column_int(statement.get(), 0);
        // Used only to find the table's rows; the opened table takes its instance id from the
        // definition.
        const int32_t instance = sqlite3_column_int(statement.get(), 1);
        table.type = static_cast<uint16_t>(sqlite3_column_int(statement.get(), 2));
        table.definition = BlobColumn(statement.get(), 3);
        table.nextId = sqlite3_column_int(statement.get(), 4);
        // Runs a second statement on the same connection while this one is between steps, which
        // SQLite allows.
        if (!LoadRows(database, table, instance))
            return false;
        content.tables.push_back(std::move(table));
    }
    return step == SQLITE_DONE;
}

bool Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Creates the schema and fills it within one transaction. An early return leaves that transaction
// open, and it vanishes with the database in memory.
bool WriteContent(sqlite3* database, const std::map<int32_t, std::string>& groups,
                  const std::vector<const TableContent*>& tables) {
    if (!Execute(database, "BEGIN;"
                           "CREATE TABLE store_info(format TEXT NOT NULL);"
                           "CREATE TABLE table_groups(number INTEGER PRIMARY KEY, name TEXT NOT NULL);"
                           "CREATE TABLE tables(group_number INTEGER NOT NULL, instance INTEGER NOT NULL,"
                           " type INTEGER NOT NULL, definition BLOB NOT NULL, next_id INTEGER NOT NULL,"
                           " PRIMARY KEY(group_number, instance));"
                           "CREATE TABLE table_rows(group_number INTEGER NOT NULL, instance INTEGER NOT NULL,"
                           " id INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(group_number, instance, id))"
                           " WITHOUT ROWID;"))
        return false;
    // Prepared once and reused for all inserts, after the tables exist: SQLite compiles a
    // statement against the present schema.
    const Statement format = Prepare(database, "INSERT INTO store_info VALUES(?)");
    const Statement group = Prepare(database, "INSERT INTO table_groups VALUES(?, ?)");
    const Statement table = Prepare(database, "INSERT INTO tables VALUES(?, ?, ?, ?, ?)");
    const Statement row = Prepare(database, "INSERT INTO table_rows VALUES(?, ?, ?, ?)");
    if (!format || !group || !table || !row)
        return false;
    // The format mark is a constant that lives as long as the program, so SQLite may use it
    // without a copy.
    sqlite3_bind_text(format.get(), 1, StoreFormat, -1, SQLITE_STATIC);
    if (sqlite3_step(format.get()) != SQLITE_DONE)
        return false;
    for (const auto& [number, name] : groups) {
        // A statement that has been stepped must be reset before it takes new values, or the binds
        // fail with SQLITE_MISUSE. On the first pass this changes nothing.
        sqlite3_reset(group.get());
        sqlite3_bind_int(group.get(), 1, number);
        sqlite3_bind_text(group.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(group.get()) != SQLITE_DONE)
            return false;
    }
    for (const TableContent* held : tables) {
        const TableContent& stored = *held;
        // The instance id is part of the definition's bytes, so it is parsed again here to fill
        // the key columns of the table and its rows.
        const int32_t instance = TableDefinitionHeader(stored.definition).Instance();
        sqlite3_reset(table.get());
        sqlite3_bind_int(table.get(), 1, stored.group);
        sqlite3_bind_int(table.get(), 2, instance);
        sqlite3_bind_int(table.get(), 3, stored.type);
        sqlite3_bind_int(table.get(), 5, stored.nextId);
        // Two tables with the same group and instance break the primary key, so the step fails and
        // the save gives up.
        if (!BindBlob(table.get(), 4, stored.definition) || sqlite3_step(table.get()) != SQLITE_DONE)
            return false;
        for (const auto& [id, data] : stored.rows) {
            sqlite3_reset(row.get());
            sqlite3_bind_int(row.get(), 1, stored.group);
            sqlite3_bind_int(row.get(), 2, instance);
            sqlite3_bind_int(row.get(), 3, id);
            // The row stays where its table holds it until the statement has run.
            if (sqlite3_bind_blob(row.get(), 4, data.data(), static_cast<int>(data.size()), SQLITE_STATIC) !=
                    SQLITE_OK ||
                sqlite3_step(row.get()) != SQLITE_DONE)
                return false;
        }
    }
    // Reached only when every insert has succeeded.
    return Execute(database, "COMMIT;");
}

} // namespace

bool TableStoreFile::Load(const std::string& path, StoreContent& content) {
    // SQLite opens by name and would wait on a FIFO or take a device for a database, so the name is checked first; it
    // stays open while SQLite opens it.
    const win::RegularFile checked(path);
    if (!checked.IsOpen())
        return false;
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Takes the handle before the status is looked at, because SQLite usually returns one even
    // when opening fails and it must still be closed.
    const Database database(opened);
    // SQLite reads the file's contents lazily, so a file that is no database often opens well and
    // fails only in this first query.
    if (status != SQLITE_OK || !HasStoreFormat(database.get()))
        return false;
    // Collected aside, so that the caller's content stays as it was when a later table or row
    // cannot be read.
    StoreContent loaded;
    if (!LoadGroups(database.get(), loaded) || !LoadTables(database.get(), loaded))
        return false;
    content = std::move(loaded);
    return true;
}

bool TableStoreFile::Save(const std::string& path, const std::map<int32_t, std::string>& groups,
                          const std::vector<const TableContent*>& tables) {
    // The database is built in memory and its image written by the one safe save, so that a save cut off at any
    // point leaves the old file or the new one, a link stays a link and the file keeps its permissions.
    sqlite3* opened = nullptr;
    // The connection is local to this call and stays on one thread, so it can do without SQLite's
    // mutexes.
    const int status =
        sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const Database database(opened);
    // Nothing of the database in memory needs rolling back: its image is written only when it is whole.
    if (status != SQLITE_OK || !Execute(database.get(), "PRAGMA journal_mode=OFF;") ||
        !WriteContent(database.get(), groups, tables))
        return false;
    sqlite3_int64 size = 0;
    // Without flags SQLite returns a copy in memory of its own allocator, which sqlite3_free must
    // release. Null means that the copy could not be made.
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> image(
        sqlite3_serialize(database.get(), "main", &size, 0), &sqlite3_free);
    if (!image)
        return false;
    // The size is passed along because the image contains zero bytes and would be cut as a C
    // string.
    return win::WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(image.get()), static_cast<std::size_t>(size)));
}

} // namespace tablestore
