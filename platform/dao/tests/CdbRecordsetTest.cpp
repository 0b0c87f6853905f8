/*
 * Tests the current record of a snapshot: how it moves, how its fields convert, how a search
 * places it, and what is refused at the end or after closing. The tests share one small table
 * whose rows are chosen for their edge cases, and each opened recordset comes from a newly built
 * database. Errors are compared by code alone.
 */
#include "platform/dao/CdbDBEngine.h"
#include "platform/dao/FindCriteria.h"
#include "platform/dao/tests/DaoFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace dao {

namespace {

// Len has no declared type, so SQLite keeps 6 as a number and '12' as a text. Type is INTEGER but
// still stores 2.5 as a real. Row 20 has a Null name, and the last id does not fit in 32 bits.
constexpr const char* Rows = R"(
    CREATE TABLE _Property (id INTEGER, ReestrID INTEGER, TableID INTEGER, Type INTEGER, Len, Name TEXT);
    INSERT INTO _Property VALUES (17, 2, 1, 2, 6, 'Значение');
    INSERT INTO _Property VALUES (18, 2, 1, 10, 16, 'Имя');
    INSERT INTO _Property VALUES (19, 2, 3, 1, 1, 'O''Brien');
    INSERT INTO _Property VALUES (20, 1, 1, 2, 4, NULL);
    INSERT INTO _Property VALUES (5000000000, 1, 1, 2.5, '12', 'большое');
)";

class CdbRecordsetTest : public testing::Test {
protected:
    // The database is a temporary that is gone when this returns; the recordset stays usable
    // because it holds its own rows.
    CdbRecordset Open(std::string_view source) {
        return engine.GetWorkspace(0).OpenDatabase(MakeDatabase(folder, "krnl.mde", Rows)).OpenRecordset(source);
    }

    testing_peers::TemporaryFolder folder;
    CdbDBEngine engine;
};

// Gives 0 when nothing is thrown, a value no DaoError code has.
long ErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const DaoError& error) {
        return error.GetCode();
    }
    return 0;
}

TEST_F(CdbRecordsetTest, WalksTheRowsOfAQueryInOrder) {
    CdbRecordset rs = Open("SELECT id, Type, Len FROM _Property WHERE ReestrID = 2 AND TableID = 1");
    EXPECT_EQ(rs.GetRecordCount(), 2);
    std::vector<long> ids;
    rs.MoveFirst();
    while (!rs.GetEOF()) {
        ids.push_back(rs.GetLong("id"));
        rs.MoveNext();
    }
    EXPECT_EQ(ids, (std::vector<long>{17, 18}));
    // The loop has stepped past the last row, so there is no record to move from or read, yet
    // MoveFirst can still go back to row 17.
    EXPECT_EQ(ErrorCode([&] { rs.MoveNext(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(ErrorCode([&] { rs.GetLong("id"); }), DaoError::NoCurrentRecord);
    rs.MoveFirst();
    EXPECT_EQ(rs.GetLong("id"), 17);
}

TEST_F(CdbRecordsetTest, AnEmptyResultIsAtItsEndAndHasNoFirstRecord) {
    CdbRecordset rs = Open("SELECT id FROM _Property WHERE TableID = 99");
    EXPECT_TRUE(rs.GetEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_EQ(ErrorCode([&] { rs.MoveFirst(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(ErrorCode([&] { rs.GetField("id"); }), DaoError::NoCurrentRecord);
    // Unlike MoveFirst, a search over no rows does not throw; it just reports no match.
    rs.FindFirst("id = 17");
    EXPECT_TRUE(rs.GetNoMatch());
}

TEST_F(CdbRecordsetTest, FieldsAreFoundByNameIgnoringCaseAndConvertAsTheEngineDoes) {
    CdbRecordset rs = Open("_Property");
    EXPECT_EQ(rs.GetLong("ID"), 17);
    EXPECT_EQ(rs.GetField("type").Type(), VT_I4);
    EXPECT_EQ(rs.GetString("NAME"), "Значение");
    // Len holds the number 6 here, so this also checks the conversion of a number to text.
    EXPECT_EQ(rs.GetString("Len"), "6");
    EXPECT_EQ(ErrorCode([&] { rs.GetField("Длина"); }), DaoError::ItemNotFound);

    // Moves to the row whose Name is Null: GetField hands the Null out, while the converting
    // getters refuse it.
    rs.FindFirst("id = 20");
    EXPECT_EQ(rs.GetField("Name").Type(), VT_NULL);
    EXPECT_EQ(ErrorCode([&] { rs.GetString("Name"); }), DaoError::InvalidUseOfNull);

    rs.FindFirst("Name = 'большое'");
    EXPECT_EQ(rs.GetField("id").Type(), VT_R8) << "a whole number beyond 32 bits";
    // 5000000000 is above 2147483647, so it is refused even where long has 64 bits.
    EXPECT_EQ(ErrorCode([&] { rs.GetLong("id"); }), DaoError::TypeMismatch);
    EXPECT_EQ(rs.GetLong("Type"), 2) << "a real rounds half to even";
    EXPECT_EQ(rs.GetLong("Len"), 12) << "a text of digits converts";
    EXPECT_EQ(ErrorCode([&] { rs.GetLong("Name"); }), DaoError::TypeMismatch);
}

TEST_F(CdbRecordsetTest, FindFirstMovesToTheFirstMatchOrLeavesTheRecord) {
    struct Case {
        const char* criteria;
        long id; // 0: no match
    };
    // In "TableID = 1 AND ReestrID = 1" rows 17 and 18 fail on ReestrID 2 and row 19 on TableID 3,
    // which leaves row 20. "18.0" is read as a real and still equals the whole number 18.
    const Case cases[] = {
        {"id = 18", 18},
        {"id=19", 19},
        {"  ID   =   20  ", 20},
        {"[id] = 17", 17},
        {"TableID = 1", 17},
        {"TableID = 1 AND ReestrID = 1", 20},
        {"TableID = 1 and ReestrID = 1 AND Len = 4", 20},
        {"Name = 'имя'", 18},
        {"Name = \"O'Brien\"", 19},
        {"Name = 'O''Brien'", 19},
        {"id = 18.0", 18},
        {"id = +18", 18},
        {"id = 21", 0},
        {"Name = 'Нет'", 0},
    };
    for (const Case& c : cases) {
        CdbRecordset rs = Open("_Property");
        // Two moves put the record on row 19. A search without a match must leave it there, and
        // "TableID = 1" must go back to row 17, which shows that the search starts at the first
        // row and not at the current one.
        rs.MoveNext();
        rs.MoveNext();
        rs.FindFirst(c.criteria);
        EXPECT_EQ(rs.GetNoMatch(), c.id == 0) << c.criteria;
        EXPECT_EQ(rs.GetLong("id"), c.id ? c.id : 19) << c.criteria;
    }
}

TEST_F(CdbRecordsetTest, FindFirstRefusesWhatItCannotEvaluate) {
    struct Case {
        const char* criteria;
        DaoError::Code code;
    };
    // Most of these fail in parsing: "id > 17" has no '=' after its column, and "17;" is not a
    // number. The last three parse well and fail only against the recordset: Owner is not a
    // column, and the other two compare a number with a text.
    const Case cases[] = {
        {"", DaoError::SyntaxErrorInExpression},
        {"id", DaoError::SyntaxErrorInExpression},
        {"id =", DaoError::SyntaxErrorInExpression},
        {"id = 17 AND", DaoError::SyntaxErrorInExpression},
        {"id = 17 OR id = 18", DaoError::SyntaxErrorInExpression},
        {"id = 17; DROP TABLE _Property", DaoError::SyntaxErrorInExpression},
        {"Name = 'unterminated", DaoError::SyntaxErrorInExpression},
        {"id > 17", DaoError::SyntaxErrorInExpression},
        {"[] = 1", DaoError::SyntaxErrorInExpression},
        {"Owner = 1", DaoError::UnknownFieldInExpression},
        {"id = 'seventeen'", DaoError::DataTypeMismatch},
        {"Name = 17", DaoError::DataTypeMismatch},
    };
    for (const Case& c : cases) {
        CdbRecordset rs = Open("_Property");
        EXPECT_EQ(ErrorCode([&] { rs.FindFirst(c.criteria); }), c.code) << c.criteria;
    }
}

// Close is itself an operation of an open recordset, so a second call throws like the rest.
TEST_F(CdbRecordsetTest, AClosedRecordsetRefusesEverything) {
    CdbRecordset rs = Open("_Property");
    rs.Close();
    EXPECT_EQ(ErrorCode([&] { rs.GetEOF(); }), DaoError::ObjectClosed);
    EXPECT_EQ(ErrorCode([&] { rs.MoveFirst(); }), DaoError::ObjectClosed);
    EXPECT_EQ(ErrorCode([&] { rs.GetField("id"); }), DaoError::ObjectClosed);
    EXPECT_EQ(ErrorCode([&] { rs.FindFirst("id = 17"); }), DaoError::ObjectClosed);
    EXPECT_EQ(ErrorCode([&] { rs.Close(); }), DaoError::ObjectClosed);
}

} // namespace

} // namespace dao
