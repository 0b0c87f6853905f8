/*
 * Checks a table of yes/no cells whose rows are int keys and whose columns are target codes. The
 * fixture adds two columns and no rows, and the tests add the rows they need, because columns are
 * refused once a row exists. Errors are expected as separate types that carry the offending key.
 */
#include "shelf/BindArray.h"

#include "shelf/CTargetCode.h"

#include <gtest/gtest.h>
#include <vector>

namespace shelf {

namespace {

using Table = BindArray<int, CTargetCode>;
using Errors = DefaultBindArrayErrorHandler<int, CTargetCode>;

class BindArrayTest : public ::testing::Test {
protected:
    // The higher key goes in first, so a listing in insertion order would differ from the key
    // order the tests expect.
    void SetUp() override {
        table.AddColumn({3, 0x0202, 1});
        table.AddColumn({1, 0x0101, 1});
    }
    Table table;
};

TEST_F(BindArrayTest, CellsStartClearAndKeepWhatIsSet) {
    table.AddRow(10);
    table.AddRow(20);
    table.SetCell(10, {3, 0x0202, 1}, true);
    EXPECT_TRUE(table.GetCell(10, {3, 0x0202, 1}));
    EXPECT_FALSE(table.GetCell(10, {1, 0x0101, 1}));
    EXPECT_FALSE(table.GetCell(20, {3, 0x0202, 1}));
    table.SetCell(10, {3, 0x0202, 1}, false);
    EXPECT_FALSE(table.GetCell(10, {3, 0x0202, 1}));
}

TEST_F(BindArrayTest, ListsColumnsInKeyOrderNotInTheOrderAdded) {
    // The vector starts with an unrelated entry to show that GetColumns replaces the contents
    // instead of appending; the 99 below does the same for GetRows.
    std::vector<CTargetCode> columns{WindowsTarget};
    table.GetColumns(columns);
    EXPECT_EQ(columns, (std::vector<CTargetCode>{{1, 0x0101, 1}, {3, 0x0202, 1}}));
    table.AddRow(7);
    table.AddRow(2);
    std::vector<int> rows{99};
    table.GetRows(rows);
    EXPECT_EQ(rows, (std::vector<int>{2, 7}));
}

TEST_F(BindArrayTest, ARowAddedAgainAfterRemovalIsClear) {
    table.AddRow(1);
    table.SetCell(1, {1, 0x0101, 1}, true);
    table.RemoveRow(1);
    table.AddRow(1);
    EXPECT_FALSE(table.GetCell(1, {1, 0x0101, 1}));
}

TEST_F(BindArrayTest, RaisesItsErrorsWithTheKeys) {
    EXPECT_THROW(table.AddColumn({1, 0x0101, 1}), Errors::ColumnAlreadyExistError);
    table.AddRow(1);
    EXPECT_THROW(table.AddColumn({9, 0x0101, 1}), Errors::RowsPresentError);
    EXPECT_THROW(table.AddRow(1), Errors::RowAlreadyExistError);
    try {
        table.GetCell(1, {1, 0x0101, 2});
        FAIL();
    } catch (const Errors::ColumnNotFoundError& error) {
        EXPECT_EQ(error.column, CTargetCode(1, 0x0101, 2));
    }
    try {
        table.SetCell(5, {1, 0x0101, 1}, true);
        FAIL();
    } catch (const Errors::RowNotFoundError& error) {
        EXPECT_EQ(error.row, 5);
    }
    // Caught by the base type, which the handler's specific errors can be caught by as well.
    EXPECT_THROW(table.RemoveRow(5), Errors::Error);
    Table empty;
    EXPECT_THROW(empty.AddRow(1), Errors::NoColumnsError);
}

} // namespace

} // namespace shelf
