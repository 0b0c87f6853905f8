/*
 * Tests the table store, its tables and the undo history through their public calls, with stores
 * saved in a temporary folder. Definitions stands in for the source of table definitions and
 * builds them byte by byte; CreateStore makes one group with a wide and a narrow table from them.
 * The tests then change rows and check them in memory, after undo and redo, or through a second
 * store that opens the saved file. Two tests alter the saved file through SQLite itself, to get
 * contents that the store must refuse to open.
 */
#include "platform/tablestore/TableStoreDb.h"
#include "platform/tablestore/TableStoreUndo.h"
#include "platform/win/LittleEndian.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using tablestore::TableStoreDb;
using tablestore::TableStoreTable;

constexpr int32_t Group = 300;
constexpr uint16_t WideType = 500;   // instance 10, 8-byte records whose default holds 0x55 at byte 4
constexpr uint16_t NarrowType = 501; // instance 11, 4-byte records
// Its definition is 100 bytes long, shorter than the 202 bytes that Definition writes ahead of the
// first field, so no table can be made from it.
constexpr uint16_t DamagedType = 502;

// A definition with the record id field, a second 4-byte field after it when the record has room, and the given
// default record.
std::vector<uint8_t> Definition(int32_t instance, std::vector<uint8_t> defaultRecord) {
    // An 8-byte record gets two fields, a 4-byte record just the record id.
    const uint32_t fieldCount = defaultRecord.size() >= 8 ? 2 : 1;
    // The parts are 202 bytes of header, 102 bytes a field, 4 bytes left zero and the default
    // record. The wide definition thus takes 202 + 204 + 4 + 8 = 418 bytes, the narrow one 202 +
    // 102 + 4 + 4 = 312.
    std::vector<uint8_t> bytes(202 + 102 * fieldCount + 4 + defaultRecord.size(), 0);
    win::StoreLittleEndian<uint32_t>(bytes.data() + 20, static_cast<uint32_t>(instance));
    win::StoreLittleEndian<uint32_t>(bytes.data() + 175, fieldCount);
    win::StoreLittleEndian<uint32_t>(bytes.data() + 183, static_cast<uint32_t>(defaultRecord.size()));
    for (uint32_t i = 0; i < fieldCount; ++i) {
        uint8_t* field = bytes.data() + 202 + 102 * i;
        // The first field takes id 0, which marks the record id; 2315 is the id the field tests
        // use for the second one.
        win::StoreLittleEndian<uint32_t>(field, i == 0 ? 0 : 2315);
        win::StoreLittleEndian<uint32_t>(field + 68, 3);
        win::StoreLittleEndian<uint32_t>(field + 72, 4);
        // The field's offset in the record: 0 for the first and 4 for the second, which therefore
        // starts at the 0x55 of the wide default record.
        win::StoreLittleEndian<uint32_t>(field + 98, 4 * i);
    }
    // The default record is placed from the end backwards, so it stays the last part whatever the
    // number of fields.
    std::copy(defaultRecord.begin(), defaultRecord.end(),
              bytes.end() - static_cast<std::ptrdiff_t>(defaultRecord.size()));
    return bytes;
}

// Given to the store as its source of definitions by type. An unknown type yields an empty vector,
// which CreateTable has to turn into a null table.
std::vector<uint8_t> Definitions(uint16_t type) {
    switch (type) {
    case WideType:
        return Definition(10, {0, 0, 0, 0, 0x55, 0, 0, 0});
    case NarrowType:
        return Definition(11, {0, 0, 0, 0});
    case DamagedType:
        return std::vector<uint8_t>(100, 1);
    default:
        return {};
    }
}

class TableStoreTest : public ::testing::Test {
protected:
    // A store with the two tables in group 300, not saved.
    void CreateStore(TableStoreDb& store) {
        ASSERT_TRUE(store.CreateFile(path_));
        ASSERT_TRUE(store.CreateGroup(Group, "FBD_SCHEME_1"));
        // Tables are created by type but opened by instance, which comes from the definition: this
        // one is found later as (Group, 10), the next as (Group, 11).
        ASSERT_NE(store.CreateTable(Group, WideType), nullptr);
        ASSERT_NE(store.CreateTable(Group, NarrowType), nullptr);
    }

    // Reads a whole row for comparison. The check inside is an EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value.
    static std::vector<uint8_t> Row(const TableStoreTable& table, int32_t id) {
        std::vector<uint8_t> row(static_cast<std::size_t>(table.RecordSize()));
        EXPECT_TRUE(table.ReadRow(id, row));
        return row;
    }

    // Must be declared before path_, whose initializer calls it; members are initialized in the
    // order of their declaration.
    testing_peers::TemporaryFolder folder_;
    std::string path_ = folder_.File("scheme.dfb");
};

TEST_F(TableStoreTest, RecordIdsStayUntilTheirRowIsDeletedAndAreNeverHandedOutAgain) {
    {
        // The block ends this store's life before the file is opened again, so what follows can
        // come from the file alone.
        TableStoreDb store(Definitions);
        CreateStore(store);
        TableStoreTable* table = store.OpenTable(Group, 10);
        EXPECT_EQ(table->InsertRows(3), (std::vector<int32_t>{1, 2, 3}));
        ASSERT_TRUE(table->DeleteRow(3));
        ASSERT_TRUE(table->DeleteRow(2));
        // Ids 2 and 3 are free by now, yet the next one is 4: deleting does not move the counter
        // back.
        EXPECT_EQ(table->InsertRow(), 4);
        EXPECT_FALSE(table->InsertRowWithId(1));
        // An id given by the caller moves the counter on as well: after 9 the next id handed out
        // is 10, which is checked after the reopening.
        EXPECT_TRUE(table->InsertRowWithId(9));
        EXPECT_FALSE(table->InsertRowWithId(0));
        ASSERT_TRUE(store.Save());
    }
    TableStoreDb reopened(Definitions);
    ASSERT_TRUE(reopened.Open(path_));
    TableStoreTable* table = reopened.OpenTable(Group, 10);
    EXPECT_EQ(table->GetRowIds(), (std::vector<int32_t>{1, 4, 9}));
    EXPECT_EQ(table->InsertRow(), 10);
    // Row 2 was deleted before the save, so the reopened table must not know it.
    EXPECT_FALSE(table->DeleteRow(2));
}

TEST_F(TableStoreTest, ANewRowHoldsTheDefaultRecordAndRowsKeepTheirSize) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    TableStoreTable* table = store.OpenTable(Group, 10);
    const int32_t id = table->InsertRow();
    // The record id field holds the row's id.
    EXPECT_EQ(Row(*table, id), (std::vector<uint8_t>{1, 0, 0, 0, 0x55, 0, 0, 0}));

    // The first four bytes try to overwrite the record id. The row comes back with 1, 0, 0, 0
    // there, its own id in little-endian order, and with the other four bytes as given.
    const std::vector<uint8_t> bytes{9, 9, 9, 9, 5, 6, 7, 8};
    ASSERT_TRUE(table->SetTableRowData(id, bytes));
    EXPECT_EQ(Row(*table, id), (std::vector<uint8_t>{1, 0, 0, 0, 5, 6, 7, 8}));
    // Two separate refusals: three bytes are not one record, and in the next call the size is
    // right but the row does not exist.
    EXPECT_FALSE(table->SetTableRowData(id, std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(table->SetTableRowData(id + 1, bytes));

    // A longer buffer gets zeros after the record; a shorter one the record's first bytes.
    std::vector<uint8_t> longer(10, 0xEE);
    ASSERT_TRUE(table->ReadRow(id, longer));
    EXPECT_EQ(longer, (std::vector<uint8_t>{1, 0, 0, 0, 5, 6, 7, 8, 0, 0}));
    std::vector<uint8_t> shorter(3);
    ASSERT_TRUE(table->ReadRow(id, shorter));
    EXPECT_EQ(shorter, (std::vector<uint8_t>{1, 0, 0}));

    std::vector<uint8_t> rows;
    const int32_t second = table->InsertRow();
    // The ids are given in descending order to show that the bytes follow the request: row 2 with
    // its default record comes first, then row 1.
    const int32_t ids[] = {second, id};
    ASSERT_TRUE(table->ReadRows(ids, rows));
    EXPECT_EQ(rows, (std::vector<uint8_t>{2, 0, 0, 0, 0x55, 0, 0, 0, 1, 0, 0, 0, 5, 6, 7, 8}));
    // One missing id is enough to refuse the whole read, although row 1 exists.
    const int32_t missing[] = {id, 77};
    EXPECT_FALSE(table->ReadRows(missing, rows));
}

TEST_F(TableStoreTest, NothingReachesTheFileBeforeSave) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    store.OpenTable(Group, 10)->InsertRow();
    // CreateFile and the tables made after it live in memory; the file appears with the first
    // save.
    EXPECT_FALSE(std::filesystem::exists(path_));
    ASSERT_TRUE(store.Save());
    // These two rows come after the save, so the reader below finds row 1 in the wide table and an
    // empty narrow one.
    store.OpenTable(Group, 10)->InsertRow();
    store.OpenTable(Group, 11)->InsertRow();

    TableStoreDb reader(Definitions);
    ASSERT_TRUE(reader.Open(path_));
    EXPECT_EQ(reader.OpenTable(Group, 10)->GetRowIds(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(reader.OpenTable(Group, 11)->GetRowIds().empty());
    EXPECT_EQ(reader.OpenTable(Group, 12), nullptr);

    const std::string copy = folder_.File("copy.dfb");
    ASSERT_TRUE(store.SaveAs(copy));
    // SaveAs also moves the store to the new path.
    EXPECT_EQ(store.Path(), copy);
    TableStoreDb copyReader(Definitions);
    ASSERT_TRUE(copyReader.Open(copy));
    // The copy is made from the store in memory, not from the older file, so it holds the unsaved
    // row 2 as well.
    EXPECT_EQ(copyReader.OpenTable(Group, 10)->GetRowIds(), (std::vector<int32_t>{1, 2}));
}

TEST_F(TableStoreTest, AnUndoStepRestoresEveryAttachedTableToThePreviousCommit) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    // Both pointers are used across the undos below, which put rows back inside the tables and do
    // not replace the tables.
    TableStoreTable* wide = store.OpenTable(Group, 10);
    TableStoreTable* narrow = store.OpenTable(Group, 11);
    const std::unique_ptr<tablestore::TableStoreUndo> undo = store.GetUndoManager();
    ASSERT_TRUE(undo->AttachTable(Group, 10));
    ASSERT_TRUE(undo->AttachTable(Group, 11));
    // Attaching fails before the history is reset, so a missing table leaves the tables attached
    // so far as they were.
    EXPECT_FALSE(undo->AttachTable(Group, 12));
    EXPECT_FALSE(undo->CanUndo());

    // Rows in two tables go into one commit, so a single undo has to take both back.
    wide->InsertRow();
    narrow->InsertRow();
    undo->CommitStep("Вставка");
    const std::vector<uint8_t> changed{9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(wide->SetTableRowData(1, changed));
    // The second step deletes narrow row 1 and adds row 2; its undo must bring back the one and
    // remove the other.
    narrow->DeleteRow(1);
    narrow->InsertRow();
    undo->CommitStep("Изменение");
    EXPECT_EQ(undo->UndoCaption(), "Изменение");
    wide->InsertRow(); // not committed: dropped by the undo as well

    ASSERT_TRUE(undo->Undo(1));
    // The uncommitted row 2 is gone, while row 1 belongs to the first step and stays, back in its
    // default form.
    EXPECT_EQ(wide->GetRowIds(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Row(*wide, 1), (std::vector<uint8_t>{1, 0, 0, 0, 0x55, 0, 0, 0}));
    EXPECT_EQ(narrow->GetRowIds(), (std::vector<int32_t>{1}));
    // Ids handed out before stay handed out.
    EXPECT_EQ(narrow->InsertRow(), 3);

    // One step is left, so two are refused before anything is touched: the uncommitted narrow row
    // 3 is still there and is dropped by the next undo.
    EXPECT_FALSE(undo->Undo(2));
    ASSERT_TRUE(undo->Undo(1));
    EXPECT_TRUE(wide->GetRowIds().empty());
    EXPECT_TRUE(narrow->GetRowIds().empty());
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_FALSE(undo->Undo(1));
}

// A row written in several steps, and in several writes within one, comes back as each commit left it.
TEST_F(TableStoreTest, UndoingStepByStepGivesBackEachCommittedVersionOfARow) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    TableStoreTable* wide = store.OpenTable(Group, 10);
    const std::unique_ptr<tablestore::TableStoreUndo> undo = store.GetUndoManager();
    ASSERT_TRUE(undo->AttachTable(Group, 10));
    // Inserted after the attaching, so the insertion is part of the first step and the last undo
    // removes the row.
    const int32_t id = wide->InsertRow();
    const std::vector<uint8_t> versions[] = {Row(*wide, id), {1, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 0, 0, 2, 2, 2, 2}};
    undo->CommitStep("Вставка");
    // This version is overwritten before the commit. The journal keeps the row as it was before
    // the first write of the step, so undoing gives versions[0] and not the sevens.
    ASSERT_TRUE(wide->SetTableRowData(id, std::vector<uint8_t>{7, 7, 7, 7, 7, 7, 7, 7}));
    ASSERT_TRUE(wide->SetTableRowData(id, versions[1]));
    undo->CommitStep("Первая");
    ASSERT_TRUE(wide->SetTableRowData(id, versions[2]));
    undo->CommitStep("Вторая");
    // Not committed: the undo first restores the row as versions[2], then reverts the second step,
    // which leaves versions[1].
    ASSERT_TRUE(wide->DeleteRow(id));

    ASSERT_TRUE(undo->Undo(1));
    EXPECT_EQ(Row(*wide, id), versions[1]);
    EXPECT_EQ(undo->UndoCaption(), "Первая");
    ASSERT_TRUE(undo->Undo(1));
    EXPECT_EQ(Row(*wide, id), versions[0]);
    ASSERT_TRUE(undo->Undo(1));
    EXPECT_TRUE(wide->GetRowIds().empty());
    EXPECT_FALSE(undo->CanUndo());
}

// Changes joined to the last step undo with it, under its caption; a row the step had changed already comes back
// as it was before the step, and a row the joined changes alone touched comes back too.
TEST_F(TableStoreTest, ChangesJoinedToTheLastStepAreUndoneAndRedoneWithIt) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    TableStoreTable* wide = store.OpenTable(Group, 10);
    const std::unique_ptr<tablestore::TableStoreUndo> undo = store.GetUndoManager();
    ASSERT_TRUE(undo->AttachTable(Group, 10));
    // The step made here has no rows and an empty caption, but it counts as a step that can be
    // undone.
    undo->JoinLastStep(); // nothing to join to: a step of its own
    EXPECT_TRUE(undo->CanUndo());
    const int32_t other = wide->InsertRow();
    const std::vector<uint8_t> original = Row(*wide, other);
    undo->CommitStep("Начало");
    const int32_t id = wide->InsertRow();
    undo->CommitStep("Вставка");
    // The first four bytes of a row hold its id.
    std::vector<uint8_t> moved = Row(*wide, id);
    std::fill(moved.begin() + 4, moved.end(), uint8_t{5});
    // The last step inserted this row, so its entry there remains "did not exist" and the undo
    // removes the row instead of restoring its unmoved form.
    ASSERT_TRUE(wide->SetTableRowData(id, moved));
    // The last step has no entry for this row, so joining adds one with the default form, which
    // the undo then restores.
    ASSERT_TRUE(wide->SetTableRowData(other, std::vector<uint8_t>{1, 0, 0, 0, 6, 6, 6, 6}));
    undo->JoinLastStep();
    EXPECT_EQ(undo->UndoCaption(), "Вставка");

    ASSERT_TRUE(undo->Undo(1));
    EXPECT_EQ(wide->GetRowIds(), (std::vector<int32_t>{other}));
    EXPECT_EQ(Row(*wide, other), original);
    EXPECT_EQ(undo->UndoCaption(), "Начало");
    // One redo brings back the insertion and the joined write together, since the undo captured
    // the row as it stood with the fives in it.
    ASSERT_TRUE(undo->Redo());
    EXPECT_EQ(Row(*wide, id), moved);
}

// Redoing walks the undone steps forward again, inserted, changed and deleted rows alike; a new commit ends it.
TEST_F(TableStoreTest, RedoingGivesBackEachUndoneStepUntilTheNextCommit) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    TableStoreTable* wide = store.OpenTable(Group, 10);
    const std::unique_ptr<tablestore::TableStoreUndo> undo = store.GetUndoManager();
    ASSERT_TRUE(undo->AttachTable(Group, 10));
    const int32_t kept = wide->InsertRow();
    const int32_t dropped = wide->InsertRow();
    undo->CommitStep("Вставка");
    const std::vector<uint8_t> changed{1, 0, 0, 0, 3, 3, 3, 3};
    ASSERT_TRUE(wide->SetTableRowData(kept, changed));
    ASSERT_TRUE(wide->DeleteRow(dropped));
    const int32_t added = wide->InsertRow();
    undo->CommitStep("Изменение");
    // Both commits leave nothing to redo, and a redo without an undone step is refused.
    EXPECT_FALSE(undo->CanRedo());
    EXPECT_FALSE(undo->Redo());

    // Undoing two steps stacks them with the older one on top, so the first redo gives back the
    // insertion and the second one the change.
    ASSERT_TRUE(undo->Undo(2));
    EXPECT_TRUE(wide->GetRowIds().empty());
    EXPECT_TRUE(undo->CanRedo());
    ASSERT_TRUE(undo->Redo());
    // Rows 1 and 2 are back, and row 3 is not, because the second step added it.
    EXPECT_EQ(wide->GetRowIds(), (std::vector<int32_t>{kept, dropped}));
    EXPECT_EQ(undo->UndoCaption(), "Вставка");
    // This row gets id 4, as ids handed out are not taken back by an undo; the list after the redo
    // holds 1 and 3.
    wide->InsertRow(); // not committed: dropped by the redo as well
    ASSERT_TRUE(undo->Redo());
    EXPECT_EQ(wide->GetRowIds(), (std::vector<int32_t>{kept, added}));
    EXPECT_EQ(Row(*wide, kept), changed);
    EXPECT_EQ(undo->UndoCaption(), "Изменение");
    EXPECT_FALSE(undo->Redo());

    // The redone step undoes like any other.
    ASSERT_TRUE(undo->Undo(1));
    EXPECT_EQ(wide->GetRowIds(), (std::vector<int32_t>{kept, dropped}));
    EXPECT_NE(Row(*wide, kept), changed);
    // No row has changed since the undo, yet even an empty commit ends the redo.
    undo->CommitStep("Новая");
    EXPECT_FALSE(undo->CanRedo());
}

TEST_F(TableStoreTest, RefusesFilesThatAreNoStoreAndTablesItCannotMake) {
    TableStoreDb store(Definitions);
    // No file exists under the path yet; the next attempt meets a text file that is no database.
    EXPECT_FALSE(store.Open(path_));
    std::ofstream(path_) << "Программа Насос\n";
    EXPECT_FALSE(store.Open(path_));
    // The failed openings leave the store without a file to save to.
    EXPECT_FALSE(store.Save());

    // The same object can still create a store after the failed openings, at a path where the text
    // file lies.
    CreateStore(store);
    // The refusals in turn: a table the group already has, a damaged definition, a type without a
    // definition, a group that does not exist, and a group id already taken, even under another
    // name.
    EXPECT_EQ(store.CreateTable(Group, WideType), nullptr);
    EXPECT_EQ(store.CreateTable(Group, DamagedType), nullptr);
    EXPECT_EQ(store.CreateTable(Group, 999), nullptr);
    EXPECT_EQ(store.CreateTable(301, WideType), nullptr);
    EXPECT_FALSE(store.CreateGroup(Group, "again"));
}

TEST_F(TableStoreTest, RefusesAtOnceWhatIsNotARegularFileAndReadsThroughALink) {
    // Opening some files that are not regular, a FIFO for one, can block until another process
    // comes, which would stall the test instead of failing it.
    const testing_peers::HangGuard guard;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder_, "scheme", ".dfb")) {
        TableStoreDb store(Definitions);
        EXPECT_FALSE(store.Open(file.path)) << file.kind;
    }
    {
        TableStoreDb store(Definitions);
        CreateStore(store);
        store.OpenTable(Group, 10)->InsertRow();
        ASSERT_TRUE(store.Save());
    }
    const std::string link = folder_.File("link.dfb");
    // A link to a regular file must pass where the files above are refused.
    std::filesystem::create_symlink(path_, link);
    TableStoreDb reader(Definitions);
    ASSERT_TRUE(reader.Open(link));
    EXPECT_EQ(reader.OpenTable(Group, 10)->GetRowIds(), (std::vector<int32_t>{1}));
}

TEST_F(TableStoreTest, RefusesAFileWithTwoRowsUnderOneId) {
    {
        TableStoreDb store(Definitions);
        CreateStore(store);
        // At least one row is needed, since the statements below double what the table holds.
        store.OpenTable(Group, 10)->InsertRow();
        ASSERT_TRUE(store.Save());
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &database), SQLITE_OK);
    // A table made by CREATE TABLE AS SELECT takes over columns and rows but no key or unique
    // constraint. The last INSERT can therefore add row 1 a second time, which the original table
    // might reject.
    ASSERT_EQ(sqlite3_exec(database,
                           "CREATE TABLE copied AS SELECT * FROM table_rows; DROP TABLE table_rows;"
                           "ALTER TABLE copied RENAME TO table_rows;"
                           "INSERT INTO table_rows SELECT * FROM table_rows;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
    TableStoreDb reader(Definitions);
    EXPECT_FALSE(reader.Open(path_));
}

// A field at an offset near the top of 32 bits passed a sum that wrapped, and a new row was then written 2 GB past
// its record.
TEST_F(TableStoreTest, RefusesAFileWhoseFieldLiesFarOutsideItsRecord) {
    {
        TableStoreDb store(Definitions);
        CreateStore(store);
        ASSERT_TRUE(store.Save());
    }
    std::vector<uint8_t> definition = Definitions(WideType);
    // Overwrites the offset of the second field, at byte 202 + 102 + 98 = 402. The new value is
    // 2147483645; with the field's 4 bytes the end is 2147483649, above the signed 32-bit maximum
    // of 2147483647, so a check summing in that type would not see it as too large.
    win::StoreLittleEndian<uint32_t>(definition.data() + 202 + 102 + 98, 0x7FFFFFFDu);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &database), SQLITE_OK);
    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(database, "UPDATE tables SET definition = ? WHERE instance = 10", -1, &update, nullptr),
        SQLITE_OK);
    // SQLITE_STATIC makes SQLite use the vector's memory without a copy, so the definition must
    // stay unchanged until the statement is finalized.
    sqlite3_bind_blob(update, 1, definition.data(), static_cast<int>(definition.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    // The statement must be finalized before the closing: sqlite3_close refuses a connection that
    // still has one.
    sqlite3_finalize(update);
    // Shows that the update met the wide table; without it the refusal below could not be put down
    // to the new offset.
    EXPECT_EQ(sqlite3_changes(database), 1);
    sqlite3_close(database);

    TableStoreDb reader(Definitions);
    EXPECT_FALSE(reader.Open(path_));
    // The same definition goes through the creating path too, which must refuse it like the
    // opening one. The function ignores the type and returns the altered bytes for any.
    TableStoreDb creator([&](uint16_t) { return definition; });
    ASSERT_TRUE(creator.CreateFile(path_));
    ASSERT_TRUE(creator.CreateGroup(Group, "FBD_SCHEME_1"));
    EXPECT_EQ(creator.CreateTable(Group, WideType), nullptr);
}

TEST_F(TableStoreTest, FieldsAreReadAndWrittenOneByOne) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    TableStoreTable* table = store.OpenTable(Group, 10);
    const int32_t id = table->InsertRow();
    EXPECT_EQ(table->GetValue(id, 0), (std::vector<uint8_t>{1, 0, 0, 0}));
    // No field has the id 5, and in the next line the field exists but the row does not; both give
    // an empty optional.
    EXPECT_FALSE(table->GetValue(id, 5).has_value());
    EXPECT_FALSE(table->GetValue(id + 1, 0).has_value());
    // The record id is the store's: it cannot be written.
    EXPECT_FALSE(table->SetValue(id, 0, std::vector<uint8_t>{7, 0, 0, 0}));
    // Refused twice over: the field is the record id, and one byte is not its size.
    EXPECT_FALSE(table->SetValue(id, 0, std::vector<uint8_t>{7}));
    EXPECT_EQ(table->GetValue(id, 2315), (std::vector<uint8_t>{0x55, 0, 0, 0}));
    EXPECT_TRUE(table->SetValue(id, 2315, std::vector<uint8_t>{1, 2, 3, 4}));
    // Two bytes do not fill a 4-byte field. The row compared next still holds 1, 2, 3, 4 there, so
    // a refused write leaves no part behind.
    EXPECT_FALSE(table->SetValue(id, 2315, std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(Row(*table, id), (std::vector<uint8_t>{1, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(table->GetFieldIds().size(), 2u);
    EXPECT_EQ(table->GetFieldIds()[1].offset, 4);
}

} // namespace

// The store was written beside the file under one fixed name and renamed over it: a save through a link replaced
// the link by a plain file, and the file lost its permissions.
TEST_F(TableStoreTest, SavesThroughALinkKeepingPermissionsAndLeavesNoTemporaryFile) {
    {
        TableStoreDb store(Definitions);
        CreateStore(store);
        ASSERT_TRUE(store.Save());
    }
    // These permissions are 0640. A new file under the common umask 022 gets 0644, so a save that
    // put a fresh file in place without copying the mode would show in the check below.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read);
    const std::string link = folder_.File("link.dfb");
    std::filesystem::create_symlink(path_, link);
    {
        TableStoreDb store(Definitions);
        // Opened by the link's name, so the save has to reach the target and leave the link a
        // link.
        ASSERT_TRUE(store.Open(link));
        store.OpenTable(Group, 10)->InsertRow();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(path_).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    TableStoreDb reader(Definitions);
    // Read by the real path, which shows that the new row went into the target.
    ASSERT_TRUE(reader.Open(path_));
    EXPECT_EQ(reader.OpenTable(Group, 10)->GetRowIds(), (std::vector<int32_t>{1}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before the comparison;
    // any file left over by a save would appear as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"link.dfb", "scheme.dfb"}));
}

TEST_F(TableStoreTest, AnUndoOrRedoNamesEveryRowItChangedAsItWasBefore) {
    TableStoreDb store(Definitions);
    CreateStore(store);
    TableStoreTable* wide = store.OpenTable(Group, 10);
    const std::unique_ptr<tablestore::TableStoreUndo> undo = store.GetUndoManager();
    ASSERT_TRUE(undo->AttachTable(Group, 10));
    const int32_t kept = wide->InsertRow();
    const int32_t dropped = wide->InsertRow();
    // A new row of the id: the default record, whose first field holds the row's own id.
    const auto fresh = [initial = Row(*wide, kept)](int32_t id) {
        std::vector<uint8_t> row = initial;
        // Setting the lowest byte is enough for ids below 256, as the copied row has id 1 and
        // zeros in the other three id bytes.
        row[0] = static_cast<uint8_t>(id);
        return row;
    };
    undo->CommitStep("Вставка");
    const std::vector<uint8_t> changed{1, 0, 0, 0, 3, 3, 3, 3};
    const std::vector<uint8_t> uncommitted{1, 0, 0, 0, 4, 4, 4, 4};
    ASSERT_TRUE(wide->SetTableRowData(kept, changed));
    ASSERT_TRUE(wide->DeleteRow(dropped));
    const int32_t added = wide->InsertRow();
    undo->CommitStep("Изменение");
    // Row 1 now has three forms: the default before the last commit, the threes in it and these
    // fours after it. An undo must name the fours, the form that was in the table when it began.
    ASSERT_TRUE(wide->SetTableRowData(kept, uncommitted));

    using Changes = tablestore::RowChanges;
    // The order matters: the redo case works on the state that the undo case leaves.
    const struct {
        const char* what;
        bool undo;
        Changes expected;
    } cases[] = {
        // A row changed after the commit as well is named as it was before both.
        {"undo", true, {{kept, uncommitted}, {dropped, std::nullopt}, {added, fresh(added)}}},
        {"redo", false, {{kept, fresh(kept)}, {dropped, fresh(dropped)}, {added, std::nullopt}}},
    };
    for (const auto& c : cases) {
        // The undo notes the fours while dropping the uncommitted change and keeps that entry when
        // the step itself is reverted. The redo starts with an empty list, so it names row 1 in
        // its default form and the added row 3 as absent.
        ASSERT_TRUE(c.undo ? undo->Undo(1) : undo->Redo()) << c.what;
        const auto& changes = undo->LastChanges();
        // One entry is expected because the narrow table is not attached to this history.
        ASSERT_EQ(changes.size(), 1U) << c.what;
        EXPECT_EQ(changes.begin()->first, std::make_pair(Group, int32_t{10})) << c.what;
        EXPECT_EQ(changes.begin()->second, c.expected) << c.what;
    }
}
