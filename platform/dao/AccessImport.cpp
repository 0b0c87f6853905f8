/*
 * Reads an Access file through mdbtools and rebuilds its user tables in the SQLite database the
 * caller passes in. Import opens the file, reads its catalogue and runs CopyTable for the user
 * tables inside one transaction. CopyTable creates the table, then moves the rows through text
 * buffers that mdbtools fills and BindValue turns into typed values. A failure on either side ends
 * in Fail, which throws.
 */
#include "platform/dao/AccessImport.h"

#include "platform/dao/SqlName.h"
#include "platform/dao/SqliteStatement.h"

#include <charconv>
#include <cstdlib>
#include <mdbtools.h>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <vector>

namespace dao {

namespace {

struct MdbHandleCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
struct MdbTableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

enum class ColumnKind { Integer, Real, Text };

// Dates, money and the other types not named here fall to Text, which keeps what the reader wrote.
ColumnKind KindOf(int accessType) {
    switch (accessType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return ColumnKind::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return ColumnKind::Real;
    default:
        return ColumnKind::Text;
    }
}

const char* SqlType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
        return "INTEGER";
    case ColumnKind::Real:
        return "REAL";
    case ColumnKind::Text:
        break;
    }
    return "TEXT";
}

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw AccessImport::Error(DaoError::CannotOpenDatabase, "Cannot open the database '" + path + "': " + why + ".");
}

void Execute(sqlite3* target, const std::string& sql, const std::string& path) {
    char* message = nullptr;
    if (sqlite3_exec(target, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because Fail throws and the message would then never be freed. SQLite may
        // leave it null, hence the fixed text.
        const std::string why = message ? message : "the copy is refused";
        sqlite3_free(message);
        Fail(path, why);
    }
}

// A number must take up the whole text: "12" is bound as 12, while "12x" stops the parser early
// and is bound as text, so the reader's value is kept. An empty string in a Text column stays an
// empty string, not Null.
void BindValue(sqlite3_stmt* insert, int parameter, ColumnKind kind, std::string_view text) {
    if (kind != ColumnKind::Text && text.empty()) {
        sqlite3_bind_null(insert, parameter);
        return;
    }
    const char* end = text.data() + text.size();
    if (kind == ColumnKind::Integer) {
        sqlite3_int64 value = 0;
        if (const auto result = std::from_chars(text.data(), end, value);
            result.ec == std::errc() && result.ptr == end) {
            sqlite3_bind_int64(insert, parameter, value);
            return;
        }
    } else if (kind == ColumnKind::Real) {
        double value = 0.0;
        if (const auto result = std::from_chars(text.data(), end, value);
            result.ec == std::errc() && result.ptr == end) {
            sqlite3_bind_double(insert, parameter, value);
            return;
        }
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy, since the next fetched row overwrites the
    // buffer.
    sqlite3_bind_text(insert, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void CopyTable(MdbCatalogEntry* entry, sqlite3* target, const std::string& path) {
    const std::unique_ptr<MdbTableDef, MdbTableCloser> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get())) {
        Fail(path, std::string("the table '") + entry->object_name + "' cannot be read");
    }
    mdb_rewind_table(table.get());

    const std::size_t size = entry->mdb->bind_size;
    const unsigned count = table->num_cols;
    // mdbtools keeps the addresses of the buffers and lengths bound below and writes to them at
    // each fetch, so none of these vectors may be resized after the binding.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(size + 1));
    std::vector<int> lengths(count);
    std::vector<ColumnKind> kinds(count);
    std::string create = "CREATE TABLE " + QuoteSqlName(table->name) + " (";
    std::string insertSql = "INSERT INTO " + QuoteSqlName(table->name) + " VALUES (";
    for (unsigned i = 0; i < count; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        kinds[i] = KindOf(column->col_type);
        create += (i ? ", " : "") + QuoteSqlName(column->name) + " " + SqlType(kinds[i]);
        insertSql += i ? ", ?" : "?";
        mdb_bind_column(table.get(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    }
    // The table has to exist before the INSERT is prepared, since SQLite looks it up when it
    // compiles the statement.
    Execute(target, create + ")", path);

    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(target, (insertSql + ")").c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
        Fail(path, sqlite3_errmsg(target));
    }
    const Statement insert(prepared);
    while (mdb_fetch_row(table.get())) {
        for (unsigned i = 0; i < count; ++i) {
            // Keeps the view inside the buffer: a negative length counts as 0, and one above size
            // is cut to size.
            const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max(lengths[i], 0)), size);
            BindValue(insert.get(), static_cast<int>(i + 1), kinds[i], std::string_view(buffers[i].data(), length));
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            Fail(path, sqlite3_errmsg(target));
        }
        // A stepped statement takes no new bindings until it is reset.
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
    }
}

} // namespace

void AccessImport::Import(const std::string& path, sqlite3* target) {
    // Access 97 files carry no code page of their own, and the reader takes it from its environment when it
    // opens a file; this system's files are Windows Cyrillic. Set once, before any file is opened; a choice the
    // user's environment made stays.
    static std::once_flag jet3CodePage;
    std::call_once(jet3CodePage, [] { setenv("MDB_JET3_CHARSET", "CP1251", 0); });
    const std::unique_ptr<MdbHandle, MdbHandleCloser> mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!mdb) {
        Fail(path, "not a readable Access database");
    }
    // Yes/no values then arrive as digits instead of words, which BindValue needs to store them as
    // integers.
    mdb_set_boolean_fmt_numbers(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        Fail(path, "its catalogue cannot be read");
    }
    // One transaction spares a commit for each inserted row. A throw before COMMIT leaves it open
    // and the target partly filled; CdbDatabase passes a fresh in-memory database, which goes away
    // with its failed constructor.
    Execute(target, "BEGIN", path);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
            CopyTable(entry, target, path);
        }
    }
    Execute(target, "COMMIT", path);
}

} // namespace dao
