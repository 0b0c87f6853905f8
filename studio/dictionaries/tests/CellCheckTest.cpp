/*
 * Tests the check that runs after a single cell of a dictionary was edited. Most tests lay out
 * rows in a GridRows fixture, run a verifier on one row and compare the thrown error and the cells
 * left behind, since a verifier may correct a cell before it throws. One test runs over a real
 * scheme table to show that the correction reaches the stored record, and the last one compares
 * message texts without any rows.
 */
#include "platform/win/CodePage.h"
#include "studio/dictionaries/CDTDictVerifier.h"
#include "studio/dictionaries/DictionaryKinds.h"
#include "studio/dictionaries/DictionaryMessages.h"
#include "studio/dictionaries/DictionaryRows.h"
#include "studio/dictionaries/DictionaryVerifiers.h"
#include "studio/dictionaries/tests/CheckFixtures.h"
#include "studio/dictionaries/tests/GridRows.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace studio {
namespace {

using enum VerifyRule;
// Short names keep the case rows below readable. Cast to a number, each is also the error code
// expected from a failed check of that table.
constexpr auto V = DictionaryTable::Variables;
constexpr auto C = DictionaryTable::Constants;
constexpr auto A = DictionaryTable::Arguments;
constexpr auto R = DictionaryTable::Returns;

// The row checked after an edit of its value cell, and the cells it holds afterwards: the same when nothing is
// given.
struct Case {
    // The cells begin with grid column 1, so index 0 is the name, 1 the type and 2 the value. An
    // empty rule means that the row must pass. An empty after means that the cells must stay as
    // they were, which is also expected of some refused rows.
    DictionaryTable table;
    GridRows::Cells cells;
    std::optional<VerifyRule> rule;
    std::string message;
    std::optional<GridRows::Cells> after = {};
};

// Turns the outcome of a check into a value: nothing when the row passes, a copy of the error when
// it is refused. A Verify that returns false without throwing is recorded as a failure, and an
// exception of another type goes on to the test framework.
std::optional<CDictionaryVeryfier::VerifyError> Check(GridRows& rows, DictionaryTable table, int row) {
    try {
        // Column 3 is the value cell, named as the edited one whatever cell the case is about; the
        // cases on names, sizes and comments show that the check covers more of the row than that.
        CDTDictVerifier verifier(table, rows, ExtendedWords(), row, 3);
        EXPECT_TRUE(verifier.Verify());
        return std::nullopt;
    } catch (const CDictionaryVeryfier::VerifyError& error) {
        return error;
    }
}

// Runs each case on a grid of its own with a single row, so that no other row can cause a
// duplicate name and a correction cannot leak into the next case.
TEST(CellCheckTest, EachRuleCorrectsTheCellOrLeavesItAndGivesItsMessage) {
    // The bounds are shown with six significant digits, while the check itself is exact: the
    // largest 32-bit float, written out in full in a case below, must pass.
    const std::string real32Bounds = " должно быть в пределах от 1.17549e-38 до 3.40282e+38";
    const std::string int32Bounds = " должно быть в пределах от -2147483648 до 2147483647";
    // Values out of range are treated by type. An integer is moved to the nearest bound, so "128"
    // becomes "127" in an 8-bit cell, while a real, a string constant or an array size is refused
    // and left as typed. Very small reals have two outcomes: 39 zeros after the point and a 1 make
    // 1e-40, below the smallest normal float and refused, but 46 zeros make 1e-47, which is zero
    // as a float and passes. Text lengths count characters: 63 Cyrillic letters fit although they
    // take 126 bytes in UTF-8.
    const Case cases[] = {
        // Лог.
        {V, {"a", "Лог", "2"}, ValueMustBeBool, "Значение переменной должно быть 0 или 1", {{"a", "Лог", "1"}}},
        {V, {"a", "Лог", "-1"}, ValueMustBeBool, "Значение переменной должно быть 0 или 1", {{"a", "Лог", "0"}}},
        {C, {"a", "Лог", " 1"}, ValueMustBeBool, "Значение константы должно быть 0 или 1", {{"a", "Лог", "0"}}},
        {A,
         {"a", "Лог", "1 "},
         ValueMustBeBool,
         "Значение  входного параметра должно быть 0 или 1",
         {{"a", "Лог", "0"}}},
        {R,
         {"a", "Лог", "1x"},
         ValueMustBeBool,
         "Значение выходного параметра  должно быть 0 или 1",
         {{"a", "Лог", "0"}}},
        {V, {"a", "Лог", "01"}, {}, ""},
        {C, {"a", "Лог", ""}, {}, ""},
        // Integers.
        {V,
         {"a", "Цел8", "128"},
         ValueBoundsErrorLong,
         "Значение переменной должно быть в пределах от -128 до 127",
         {{"a", "Цел8", "127"}}},
        {C,
         {"a", "Цел8", "-129"},
         ValueBoundsErrorLong,
         "Значение константы должно быть в пределах от -128 до 127",
         {{"a", "Цел8", "-128"}}},
        {A,
         {"a", "Цел8", "12a"},
         ValueMustBeInt,
         "Значение  входного параметра должно быть целым числом.",
         {{"a", "Цел8", ""}}},
        {R,
         {"a", "Цел8", "1-2"},
         ValueMustBeInt,
         "Значение выходного параметра должно быть целым числом.",
         {{"a", "Цел8", "0"}}},
        {V, {"a", "Цел8", "a-"}, ValueMustBeInt, "Значение переменной должно быть целым числом.", {{"a", "Цел8", ""}}},
        {V, {"a", "Цел8", "-"}, {}, ""},
        {C, {"a", "Цел8", ""}, {}, ""},
        {V,
         {"a", "Цел16", "1.5"},
         ValueMustBeInt,
         "Значение переменной должно быть целым числом.",
         {{"a", "Цел16", ""}}},
        {V,
         {"a", "Цел16", "-32769"},
         ValueBoundsErrorLong,
         "Значение переменной должно быть в пределах от -32768 до 32767",
         {{"a", "Цел16", "-32768"}}},
        // The whole range of Цел32 is kept: the smallest value is not rewritten.
        {V, {"a", "Цел32", "-2147483648"}, {}, ""},
        {V, {"a", "Цел32", "2147483647"}, {}, ""},
        {V,
         {"a", "Цел32", "99999999999"},
         ValueBoundsErrorLong,
         "Значение переменной" + int32Bounds,
         {{"a", "Цел32", "2147483647"}}},
        {C,
         {"a", "Цел32", "-2147483649"},
         ValueBoundsErrorLong,
         "Значение константы" + int32Bounds,
         {{"a", "Цел32", "-2147483648"}}},
        // Вещ32.
        {V,
         {"a", "Вещ32", "1e5"},
         ValueMustBeFloat,
         "Значение переменной должно быть вещественным числом.",
         {{"a", "Вещ32", "0"}}},
        {C,
         {"a", "Вещ32", "1.2.3"},
         ValueMustBeFloat,
         "Значение константы должно быть вещественным числом.",
         {{"a", "Вещ32", "0"}}},
        {R,
         {"a", "Вещ32", "+1"},
         ValueMustBeFloat,
         "Значение выходного параметра должно быть вещественным числом.",
         {{"a", "Вещ32", "0"}}},
        {V, {"a", "Вещ32", "-0.5"}, {}, ""},
        {V, {"a", "Вещ32", "."}, {}, ""},
        {C, {"a", "Вещ32", "-."}, {}, ""},
        {C, {"a", "Вещ32", "-"}, {}, ""},
        {V, {"a", "Вещ32", "0." + Zeros(39) + "1"}, ValueBoundsErrorFloat, "Значение переменной" + real32Bounds},
        {V, {"a", "Вещ32", "0." + Zeros(46) + "1"}, {}, ""},
        {A, {"a", "Вещ32", "4" + Zeros(38)}, ValueBoundsErrorFloat, "Значение  входного параметра" + real32Bounds},
        {V, {"a", "Вещ32", "340282346638528859811704183484516925440"}, {}, ""},
        // Вещ64.
        {V,
         {"a", "Вещ64", "1" + Zeros(399)},
         ValueBoundsErrorFloat,
         "Значение переменной должно быть в пределах от 2.22507e-308 до 1.79769e+308"},
        {C,
         {"a", "Вещ64", "0." + Zeros(310) + "1"},
         ValueBoundsErrorFloat,
         "Значение константы должно быть в пределах от 2.22507e-308 до 1.79769e+308"},
        {V, {"a", "Вещ64", "0." + Zeros(400) + "1"}, {}, ""},
        {V,
         {"a", "Вещ64", "1,5"},
         ValueMustBeFloat,
         "Значение переменной должно быть вещественным числом.",
         {{"a", "Вещ64", "0"}}},
        // Стр.
        {C, {"a", "Стр", std::string(63, 's')}, {}, ""},
        {C,
         {"a", "Стр", std::string(64, 's')},
         StringValueTooLong,
         "Длина строковой константы не должна превышать 63 символов"},
        {C, {"a", "Стр", "ab\"cd"}, StringValueTooLong, "Длина строковой константы не должна превышать 63 символов"},
        {C, {"a", "Стр", Repeat("я", 63)}, {}, ""},
        {C, {"a", "Стр", ""}, {}, ""},
        {V, {"a", "Стр", std::string(100, 's')}, {}, ""},
        {A, {"a", "Стр", "\""}, {}, ""},
        // Types without a value check.
        {V, {"a", "*", "что угодно"}, {}, ""},
        {V, {"a", "Вещ", "x"}, {}, ""},
        {V, {"a", "", "x"}, {}, ""},
        // Array sizes.
        {V,
         {"a", "Цел16", "", "40000"},
         DimensionBounnsError,
         "Значение размерности массива должно быть в пределах от 0 до 32767"},
        {V, {"a", "Цел16", "", "32767"}, {}, ""},
        {V, {"a", "Цел16", "", "0"}, {}, ""},
        {V, {"a", "Цел16", "", ""}, {}, ""},
        {V, {"a", "Цел16", "", "4x"}, {}, ""},
        // Comments: column 5 of variables, 4 of the others.
        {V, {"a", "Цел16", "", "", std::string(63, 'c')}, {}, ""},
        {V,
         {"a", "Цел16", "", "", std::string(64, 'c')},
         CommentTooLong,
         "Длина комментария в словаре переменных не должна превышать 63 символов",
         {{"a", "Цел16", "", "", std::string(63, 'c')}}},
        {C,
         {"a", "Цел16", "1", Repeat("ж", 70)},
         CommentTooLong,
         "Длина комментария в словаре констант не должна превышать 63 символов",
         {{"a", "Цел16", "1", Repeat("ж", 63)}}},
        {A,
         {"a", "Цел16", "1", std::string(64, 'c')},
         CommentTooLong,
         "Длина комментария в словаре входных переменных не должна превышать 63 символов",
         {{"a", "Цел16", "1", std::string(63, 'c')}}},
        {R,
         {"a", "Цел16", "1", std::string(64, 'c')},
         CommentTooLong,
         "Длина комментария в словаре выходных переменных не должна превышать 63 символов",
         {{"a", "Цел16", "1", std::string(63, 'c')}}},
        // The first broken rule ends the check: the comment is not cut.
        {V,
         {"a", "Цел8", "300", "", std::string(64, 'c')},
         ValueBoundsErrorLong,
         "Значение переменной должно быть в пределах от -128 до 127",
         {{"a", "Цел8", "127", "", std::string(64, 'c')}}},
        // The name rules are the whole check's.
        {V, {"если", "Цел16", "1"}, {}, ""},
        {C, {"", "Цел16", "1"}, {}, ""},
    };
    // A refused row must agree in rule, message, row, record id and table number; the cells and
    // the number of corrections are compared for passing rows too.
    for (const Case& c : cases) {
        // The value is cut to 24 bytes because some cases hold hundreds of digits.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.table)) + " [" + c.cells[1] + "] [" + c.cells[2].substr(0, 24) +
                     "]");
        GridRows rows(GridColumns(c.table), {c.cells});
        const std::optional<CDictionaryVeryfier::VerifyError> error = Check(rows, c.table, 1);
        // Has to be an assertion that stops the test: the lines after it read the rule and the
        // error on the strength of both being present or both absent. An unexpected error shows
        // its message.
        ASSERT_EQ(error.has_value(), c.rule.has_value()) << (error ? error->GetMessage() : "");
        if (error) {
            EXPECT_EQ(error->GetRule(), *c.rule);
            EXPECT_EQ(error->GetMessage(), c.message);
            EXPECT_EQ(error->GetRow(), 1);
            // The fixture gives its first row the record id 10, which differs from the row number,
            // so a mix-up of the two would show.
            EXPECT_EQ(error->GetRecordId(), 10);
            EXPECT_EQ(error->GetErrorCode(), static_cast<std::int32_t>(c.table));
        }
        // Cases list only the cells they need, so the expected row is filled up with empty cells
        // to the width of the grid before the two are compared.
        GridRows::Cells after = c.after.value_or(c.cells);
        after.resize(static_cast<std::size_t>(GridColumns(c.table)));
        EXPECT_EQ(rows.Row(1), after);
        // Equal cells alone would not show a needless rewrite of the same text, so the writes are
        // counted as well: one where a correction is expected, otherwise none.
        EXPECT_EQ(rows.corrections, c.after ? 1 : 0);
    }
}

// Of two rows with the same name, only the upper one is refused when it is checked. The lower one
// passes, because the rows above it are not compared.
TEST(CellCheckTest, ANameMustDifferOnlyFromTheRowsBelow) {
    struct Case {
        GridRows::Cells upper;
        GridRows::Cells lower;
        int edited;
        std::optional<std::string> message;
    };
    // Names match in either case for Latin and Cyrillic letters, and two empty names count as
    // equal. A trailing blank makes a name different. In edited, 1 stands for the upper row and 2
    // for the lower.
    const Case cases[] = {
        {{"Alpha", "Цел16"}, {"ALPHA", "Цел16"}, 1, "Имя переменной не является уникальным ( 1 )"},
        {{"Alpha", "Цел16"}, {"ALPHA", "Цел16"}, 2, {}},
        {{"Альфа", "Цел16"}, {"аЛЬФА", "Цел16"}, 1, "Имя переменной не является уникальным ( 1 )"},
        {{"", "Цел16"}, {"", ""}, 1, "Имя переменной не является уникальным ( 1 )"},
        {{"a", "Цел16"}, {"a ", "Цел16"}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upper[0] + "/" + c.lower[0] + " " + std::to_string(c.edited));
        // An unrelated row lies between the two, so the search has to go further than the next
        // row. This puts the lower row at grid row 3, which is what an edited of 2 is turned into
        // below.
        GridRows rows(5, {c.upper, {"other"}, c.lower});
        const int edited = c.edited == 1 ? 1 : 3;
        const std::optional<CDictionaryVeryfier::VerifyError> error = Check(rows, V, edited);
        ASSERT_EQ(error.has_value(), c.message.has_value());
        if (error) {
            EXPECT_EQ(error->GetRule(), DublicateIsPresent);
            EXPECT_EQ(error->GetMessage(), *c.message);
        }
    }
}

// The edited cell, the comment in column 5, is in order; the value "7" of the logical type is not.
// The check must still refuse the row because of the value.
TEST(CellCheckTest, EditingTheCommentChecksTheWholeRow) {
    GridRows rows(5, {{"a", "Лог", "7", "", "новый комментарий"}});
    const auto verifier = MakeCellVerifier(DictionaryCategory::GlobalVariables, rows, ExtendedWords(), 1, 5);
    // Stops the test on a null pointer, which the next line would dereference.
    ASSERT_NE(verifier, nullptr);
    EXPECT_THROW(verifier->Verify(), CDictionaryVeryfier::VerifyError);
    // Index 2 is the value cell, grid column 3: the "7" was brought down to "1" before the error
    // was thrown.
    EXPECT_EQ(rows.Row(1)[2], "1");
    // A new verifier over the same rows passes, so one correction is enough to make this row
    // valid.
    const auto again = MakeCellVerifier(DictionaryCategory::GlobalVariables, rows, ExtendedWords(), 1, 5);
    EXPECT_TRUE(again->Verify());
}

// The check over a dictionary's own rows: its corrections reach the table.
TEST(CellCheckTest, ACorrectionIsWrittenToTheDictionary) {
    // Declared before the dictionary, which is given a reference to it, and therefore destroyed
    // after it. The folder likewise comes before the builder whose file lies in it, so the builder
    // is gone before the folder is.
    struct Owner : IDictionaryOwner {
        void SetModifiedFlag(bool) override { ++marks; }
        int marks = 0;
    } owner;
    testing_peers::TemporaryFolder folder;
    CFbdSchemeBuilder builder((folder.Path() / "p.dfb").string(), false, CFbdTypeConverter(14),
                              [](std::string_view) {});
    ASSERT_TRUE(builder.Create());
    ArgumentDictionary arguments({builder.GetDictionaryTable(322), builder.GetDictionaryUndo(322)}, owner);
    // This row only takes up grid row 1, so that the row under test is number 2 and a check that
    // always looked at the first row would be noticed.
    arguments.InsertRow();
    const std::int32_t id = arguments.InsertRow();
    // Column 0 of this table holds a number, so the name, type, value and comment lie in
    // dictionary columns 1 to 4, the same numbers as in the grid. For variables the name is in
    // dictionary column 0.
    arguments.SetValue(id, 0, std::int32_t{2});
    arguments.SetValue(id, 1, std::string("Порог"));
    arguments.SetValue(id, 2, std::string("Цел8"));
    // The only broken rule: 500 is above 127, the upper bound of the type. The comment below has
    // exactly the 63 characters allowed.
    arguments.SetValue(id, 3, std::string("500"));
    arguments.SetValue(id, 4, std::string(63, 'k'));
    DictionaryRows rows(arguments);
    ASSERT_EQ(rows.GetColumnCount(), 5);
    // Shows first that the adapter finds the stored texts in the expected grid cells, so that a
    // failure further down points to the check and not to the layout.
    EXPECT_EQ(rows.GetItemText(2, 1), "Порог");
    EXPECT_EQ(rows.GetItemText(2, 4), std::string(63, 'k'));
    try {
        CDTDictVerifier(A, rows, ExtendedWords(), 2, 3).Verify();
        // Without this line a check that threw nothing would leave the try block silently and skip
        // the expectations in the handler.
        ADD_FAILURE() << "nothing thrown";
    } catch (const CDictionaryVeryfier::VerifyError& error) {
        // The error carries the id that InsertRow returned, not the grid row 2.
        EXPECT_EQ(error.GetRecordId(), id);
        EXPECT_EQ(error.GetErrorCode(), 322);
    }
    // Reads the record back from the dictionary and not through the grid rows, which proves that
    // the corrected "127" was stored and not merely shown.
    DictionaryValue value;
    ASSERT_TRUE(arguments.GetValue(id, 3, value));
    EXPECT_EQ(value, DictionaryValue(std::string("127")));
}

// Looks the texts up directly, because the check of a single cell does not apply this name rule.
// The comparison is exact, so the doubled blanks in the input parameter's text are part of what is
// expected.
TEST(CellCheckTest, EachKindNamesTheSystemOrInternalVariableRuleInItsOwnWords) {
    const struct {
        DictionaryTable table;
        std::string text;
    } cases[] = {
        {V, "Именем переменной не может быть системная или внутренняя переменная."},
        {C, "Именем константы не может быть системная или внутренняя переменная."},
        {A, "Именем  входного параметра  не может быть системная или внутренняя переменная."},
        {R, "Именем выходного параметра не может быть системная или внутренняя переменная."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictionaryMessage(c.table, NameIsInternalVar), c.text);
}

} // namespace
} // namespace studio
