/*
 * Checks the verifiers that hold a whole dictionary grid against the rules for names, types,
 * values and array sizes. GridRows supplies the cells and record ids, Verify walks the rows and
 * keeps at most one error for a row, and the tests read the result from GetErrors and
 * GetFaultyRows. With reporting switched on, the same errors go to a ProjectOutput, which
 * RecordingOutput turns into lines of text so that their order can be compared. The output and the
 * flags have to be set before Verify, and each run replaces the result of the one before.
 */
#include "studio/dictionaries/CArgDictVeryfier.h"
#include "studio/dictionaries/CVarDictVerifyer.h"
#include "studio/dictionaries/DictionaryVerifiers.h"
#include "studio/dictionaries/tests/CheckFixtures.h"
#include "studio/dictionaries/tests/GridRows.h"
#include "studio/project/ProjectOutput.h"

#include <gtest/gtest.h>
#include <optional>

namespace studio {
namespace {

using enum VerifyRule;
constexpr auto VariablesTable = DictionaryTable::Variables;
constexpr auto ConstantsTable = DictionaryTable::Constants;
constexpr auto ArgumentsTable = DictionaryTable::Arguments;
constexpr auto ReturnsTable = DictionaryTable::Returns;

// Picks the categories of a program's own dictionaries; the global ones share the variable and
// constant tables and are covered by the last test.
DictionaryCategory CategoryOf(DictionaryTable table) {
    switch (table) {
    case DictionaryTable::Variables:
        return DictionaryCategory::LocalVariables;
    case DictionaryTable::Constants:
        return DictionaryCategory::LocalConstants;
    case DictionaryTable::Arguments:
        return DictionaryCategory::InputParameters;
    case DictionaryTable::Returns:
        return DictionaryCategory::OutputParameters;
    }
    // Reached only by a value outside the four tables. Category 0 has no verifier, so such a case
    // would stop at the null check of the test.
    return DictionaryCategory{};
}

struct CheckCase {
    DictionaryTable table;
    // May be shorter than the grid is wide, because GridRows fills the row up with empty cells.
    GridRows::Cells cells;
    // Empty for a row that must pass. The test looks only at whether it is set; which rule was
    // broken shows in the message.
    std::optional<VerifyRule> rule;
    // Compared character for character, with the doubled blanks and the spelling as they stand.
    // The wording differs between the kinds, so a change to one message concerns only the cases of
    // its kind.
    std::string message;
};

std::string Describe(const CheckCase& c) {
    std::string text = std::to_string(static_cast<int>(c.table)) + ":";
    // Some values run to 400 digits, so a cell is cut to 24 bytes in the trace.
    for (const std::string& cell : c.cells)
        text += " [" + cell.substr(0, 24) + (cell.size() > 24 ? "..." : "") + "]";
    return text;
}

// Each case is a dictionary of one row, checked whole.
TEST(WholeDictionaryCheckTest, EachRuleOfEachKindWithItsMessage) {
    // The smallest normal float, about 1.17549e-38, written out in digits because an exponent as
    // in "1e5" is refused. The bound itself fails, and so does 1e-40 below it. The case with 50
    // zeros, 1e-51, passes: it lies under the smallest positive float, about 1.4e-45, and can only
    // become zero there.
    const std::string flt_min = "0." + Zeros(37) + "11754943508222875";
    // The largest float, in full. This bound fails as well, while 340282 followed by 33 zeros,
    // just below it, passes.
    const std::string flt_max = "340282346638528859811704183484516925440";
    // The end of the message is the same for each kind; only the words before it change. The
    // bounds are shown rounded to six digits.
    const std::string real32Bounds = " должно быть в пределах от 1.17549e-38 до 3.40282e+38";
    // The kinds do not share all rules. "тц12" is an internal variable to variables and constants
    // but a keyword to parameters. "01" is a valid Лог for the first two and not for parameters.
    // An empty value fails only for constants. The array size is checked only for variables: in
    // the constants grid the fourth cell is the comment, so 40000 passes there. A size of "-5" or
    // "x1" passes too, whereas 40000 and 99999999999 are out of range. Type "*" accepts any value.
    const CheckCase cases[] = {
        // Names.
        {VariablesTable, {"если", "Цел16"}, NameIsKeyWordError, "Именем переменной не может быть ключевое слово."},
        {ConstantsTable, {"ЕсЛи", "Цел16", "1"}, NameIsKeyWordError, "Именем константы не может быть ключевое слово."},
        {VariablesTable, {"тц", "Цел16"}, NameIsKeyWordError, "Именем переменной не может быть ключевое слово."},
        {ConstantsTable,
         {"тц12", "Цел16", "1"},
         NameIsInternalVar,
         "Именем константы не может быть системная или внутренняя переменная."},
        {VariablesTable,
         {"ТЦ7", "Цел16"},
         NameIsInternalVar,
         "Именем переменной не может быть системная или внутренняя переменная."},
        {ArgumentsTable,
         {"тц12", "Цел16"},
         NameIsKeyWordError,
         "Именем  входного параметра  не может быть ключевое слово."},
        {ReturnsTable,
         {"ва3", "Цел16"},
         NameIsKeyWordError,
         "Именем выходного параметра не может быть ключевое слово."},
        {VariablesTable, {"тц1а", "Цел16"}, {}, ""},
        {VariablesTable, {"_1", "Цел16"}, {}, ""},
        {VariablesTable, {"х_1", "Цел16"}, {}, ""},
        {VariablesTable,
         {"1х", "Цел16"},
         NameBeginIsInvalid,
         "Имя переменной должно начинаться с буквы или символа подчеркивания."},
        {ArgumentsTable,
         {"9a", "Цел16"},
         NameBeginIsInvalid,
         "Имя  входного параметра  должно начинаться с буквы или символа подчеркивания."},
        {VariablesTable,
         {"ёж", "Цел16"},
         NameContaisInvalidSymbol,
         "Имя переменной должно должно содержать буквы, цифры или символы подчеркивания."},
        {ConstantsTable,
         {"a b", "Цел16", "1"},
         NameContaisInvalidSymbol,
         "Имя константы должно должно содержать буквы, цифры или символы подчеркивания."},
        {ReturnsTable,
         {"a-b", "Цел16"},
         NameContaisInvalidSymbol,
         "Имя выходного параметра должно должно содержать буквы, цифры или символы подчеркивания."},
        {VariablesTable,
         {"", "", "", "", "только комментарий"},
         NameIsEmptyError,
         "Имя переменной не должно быть пустым."},
        {ArgumentsTable, {"", "нетип"}, NameIsEmptyError, "Имя входного параметра  не должно быть пустым."},
        {ReturnsTable, {"", "", "", "к"}, NameIsEmptyError, "Имя  выходного параметра не должно быть пустым."},
        // Types.
        {VariablesTable, {"a", ""}, TypeExpected, "Не задан тип переменной."},
        {ArgumentsTable, {"a", ""}, TypeExpected, "Не задан тип  входного параметра."},
        {ConstantsTable, {"a", "Integer", "1"}, TypeIsInvalid, "Неверное значение типа константы."},
        {ReturnsTable, {"a", "Вещ"}, TypeIsInvalid, "Неверное значение типа выходного параметра."},
        {ConstantsTable, {"a", "*", "что угодно"}, {}, ""},
        {VariablesTable, {"a", "вещ32", "1.5"}, {}, ""},
        // Лог.
        {ConstantsTable, {"a", "Лог", ""}, ValueMustBeBool, "Значение константы должно быть 0 или 1"},
        {VariablesTable, {"a", "Лог", ""}, {}, ""},
        {ArgumentsTable, {"a", "Лог", ""}, {}, ""},
        {ConstantsTable, {"a", "Лог", "01"}, {}, ""},
        {ConstantsTable, {"a", "Лог", "00"}, {}, ""},
        {VariablesTable, {"a", "Лог", "01"}, {}, ""},
        {ArgumentsTable, {"a", "Лог", "01"}, ValueMustBeBool, "Значение  входного параметра должно быть 0 или 1"},
        {ReturnsTable, {"a", "Лог", "01"}, ValueMustBeBool, "Значение выходного параметра  должно быть 0 или 1"},
        {ReturnsTable, {"a", "Лог", "1"}, {}, ""},
        {ConstantsTable, {"a", "Лог", "2"}, ValueMustBeBool, "Значение константы должно быть 0 или 1"},
        {VariablesTable, {"a", "Лог", "-1"}, ValueMustBeBool, "Значение переменной должно быть 0 или 1"},
        {VariablesTable, {"a", "Лог", " 1"}, ValueMustBeBool, "Значение переменной должно быть 0 или 1"},
        // Integers.
        {VariablesTable,
         {"a", "Цел8", "128"},
         ValueBoundsErrorLong,
         "Значение переменной должно быть в пределах от -128 до 127"},
        {ConstantsTable,
         {"a", "Цел8", "-129"},
         ValueBoundsErrorLong,
         "Значение константы должно быть в пределах от -128 до 127"},
        {ArgumentsTable,
         {"a", "Цел8", "128"},
         ValueBoundsErrorLong,
         "Значение  входного параметра должно быть в пределах от -128 до 127"},
        {ReturnsTable,
         {"a", "Цел8", "-129"},
         ValueBoundsErrorLong,
         "Значение выходного параметра должно быть в пределах от -128 до 127"},
        {VariablesTable, {"a", "Цел8", "127"}, {}, ""},
        {ConstantsTable, {"a", "Цел8", "-128"}, {}, ""},
        {VariablesTable, {"a", "Цел8", "-"}, {}, ""},
        {VariablesTable, {"a", "Цел8", ""}, {}, ""},
        {ConstantsTable, {"a", "Цел8", ""}, ValueMustBeInt, "Значение константы должно быть целым числом."},
        {VariablesTable, {"a", "Цел8", "--1"}, ValueMustBeInt, "Значение переменной должно быть целым числом."},
        {VariablesTable, {"a", "Цел8", "1-"}, ValueMustBeInt, "Значение переменной должно быть целым числом."},
        {ArgumentsTable,
         {"a", "Цел16", "+1"},
         ValueMustBeInt,
         "Значение  входного параметра должно быть целым числом."},
        {ReturnsTable,
         {"a", "Цел16", "0x1F"},
         ValueMustBeInt,
         "Значение выходного параметра должно быть целым числом."},
        {ConstantsTable, {"a", "Цел16", "1 "}, ValueMustBeInt, "Значение константы должно быть целым числом."},
        {VariablesTable,
         {"a", "Цел16", "32768"},
         ValueBoundsErrorLong,
         "Значение переменной должно быть в пределах от -32768 до 32767"},
        {VariablesTable,
         {"a", "Цел32", "2147483648"},
         ValueBoundsErrorLong,
         "Значение переменной должно быть в пределах от -2147483648 до 2147483647"},
        {ConstantsTable, {"a", "Цел32", "-2147483648"}, {}, ""},
        // Вещ32.
        {ConstantsTable, {"a", "Вещ32", ""}, ValueMustBeFloat, "Значение константы должно быть вещественным числом."},
        {ConstantsTable, {"a", "Вещ32", "."}, ValueMustBeFloat, "Значение константы должно быть вещественным числом."},
        {ConstantsTable, {"a", "Вещ32", "-"}, ValueMustBeFloat, "Значение константы должно быть вещественным числом."},
        {VariablesTable, {"a", "Вещ32", ""}, {}, ""},
        {VariablesTable, {"a", "Вещ32", "."}, {}, ""},
        {ArgumentsTable, {"a", "Вещ32", "-."}, {}, ""},
        {VariablesTable,
         {"a", "Вещ32", "1e5"},
         ValueMustBeFloat,
         "Значение переменной должно быть вещественным числом."},
        {ConstantsTable,
         {"a", "Вещ32", "1e5"},
         ValueMustBeFloat,
         "Значение константы должно быть вещественным числом."},
        {ReturnsTable,
         {"a", "Вещ32", "1,5"},
         ValueMustBeFloat,
         "Значение выходного параметра должно быть вещественным числом."},
        {ArgumentsTable,
         {"a", "Вещ32", "1.2.3"},
         ValueMustBeFloat,
         "Значение  входного параметра должно быть вещественным числом."},
        {VariablesTable, {"a", "Вещ32", "-0.5"}, {}, ""},
        {ConstantsTable, {"a", "Вещ32", "-0.5"}, {}, ""},
        {ArgumentsTable, {"a", "Вещ32", "-0.5"}, {}, ""},
        {ConstantsTable, {"a", "Вещ32", "5."}, {}, ""},
        {VariablesTable, {"a", "Вещ32", flt_min}, ValueBoundsErrorFloat, "Значение переменной" + real32Bounds},
        {ConstantsTable, {"a", "Вещ32", flt_max}, ValueBoundsErrorFloat, "Значение константы" + real32Bounds},
        {ArgumentsTable,
         {"a", "Вещ32", "0." + Zeros(39) + "1"},
         ValueBoundsErrorFloat,
         "Значение  входного параметра" + real32Bounds},
        {VariablesTable, {"a", "Вещ32", "0." + Zeros(50) + "1"}, {}, ""},
        {VariablesTable, {"a", "Вещ32", "340282" + Zeros(33)}, {}, ""},
        // Вещ64.
        {VariablesTable,
         {"a", "Вещ64", "1" + Zeros(309)},
         ValueBoundsErrorFloat,
         "Значение переменной должно быть в пределах от -1.7e+308 до 1.7e+308"},
        {ReturnsTable,
         {"a", "Вещ64", "1" + Zeros(399)},
         ValueBoundsErrorFloat,
         "Значение выходного параметра должно быть в пределах от -1.7e+308 до 1.7e+308"},
        {VariablesTable, {"a", "Вещ64", "0." + Zeros(400) + "1"}, {}, ""},
        {VariablesTable, {"a", "Вещ64", "1" + Zeros(300)}, {}, ""},
        {ConstantsTable, {"a", "Вещ64", ""}, ValueMustBeFloat, "Значение константы должно быть вещественным числом."},
        // Стр.
        {ConstantsTable, {"a", "Стр", std::string(63, 's')}, {}, ""},
        {ConstantsTable,
         {"a", "Стр", std::string(64, 's')},
         StringValueTooLong,
         "Длина строковой константы не должна превышать 63 символов"},
        {ConstantsTable,
         {"a", "Стр", "ab\"cd"},
         StringValueTooLong,
         "Длина строковой константы не должна превышать 63 символов"},
        {ConstantsTable, {"a", "Стр", ""}, StringValueEmpty, "Строковая константа не должна быть пустой"},
        {VariablesTable, {"a", "Стр", std::string(100, 's')}, {}, ""},
        {ArgumentsTable, {"a", "Стр", ""}, {}, ""},
        // Array sizes.
        {VariablesTable,
         {"a", "Цел16", "", "40000"},
         DimensionBounnsError,
         "Значение размерности массива должно быть в пределах от 0 до 32767"},
        {VariablesTable,
         {"a", "Цел16", "", "99999999999"},
         DimensionBounnsError,
         "Значение размерности массива должно быть в пределах от 0 до 32767"},
        {VariablesTable, {"a", "Цел16", "", "32767"}, {}, ""},
        {VariablesTable, {"a", "Цел16", "", "0"}, {}, ""},
        {VariablesTable, {"a", "Цел16", "", "-5"}, {}, ""},
        {VariablesTable, {"a", "Цел16", "", "x1"}, {}, ""},
        {ConstantsTable, {"a", "Цел16", "1", "40000"}, {}, ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        // One row, as wide as the grid of its kind: {"a", ""} becomes five cells for a variable
        // and four for the others.
        GridRows rows(GridColumns(c.table), {c.cells});
        const auto verifier = MakeDictionaryVerifier(CategoryOf(c.table), rows, ExtendedWords());
        // Has to stop the test, since the verifier is used right below.
        ASSERT_NE(verifier, nullptr);
        EXPECT_EQ(verifier->Verify(), !c.rule.has_value());
        if (!c.rule) {
            EXPECT_TRUE(verifier->GetErrors().empty());
            continue;
        }
        // A row yields one error even if it breaks several rules: an empty name with the type
        // "нетип" reports only the name.
        ASSERT_EQ(verifier->GetErrors().size(), 1u);
        const CDictionaryVeryfier::ErrorRecord& error = verifier->GetErrors().front();
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.row, 1);
        // GridRows makes the record id ten times the row, so a row number passed on in place of
        // the id would show here.
        EXPECT_EQ(error.recordId, 10);
        // The error carries the number of the table, 320 for variables up to 323 for returns,
        // which tells the kinds apart where row and id are equal.
        EXPECT_EQ(error.errorCode, static_cast<std::int32_t>(c.table));
        // Checking a whole dictionary must only read the grid; the counter goes up with each
        // SetItemText.
        EXPECT_EQ(rows.corrections, 0);
    }
}

// What the check writes to the output window, one entry a call.
class RecordingOutput : public ProjectOutput {
public:
    void ClearOutput(std::int32_t flags) override { calls.push_back("clear " + std::to_string(flags)); }
    void SetOutputAppendMode(std::int32_t flags) override { calls.push_back("append " + std::to_string(flags)); }
    void ResetOutputAppendMode(std::int32_t flags) override { calls.push_back("reset " + std::to_string(flags)); }
    void OutputText(std::int32_t flags, const std::string& text) override {
        calls.push_back("text " + std::to_string(flags) + " " + text);
    }
    void OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                           std::unique_ptr<CErrorInfo> place) override {
        // The place is owned by this call and freed when it returns, so its two numbers, the table
        // and the record id, are kept as text.
        calls.push_back("line " + std::to_string(flags) + " " + text + " | " + file + " | " +
                        std::to_string(place->first) + " " + std::to_string(place->second));
    }
    std::vector<std::string> calls;
};

TEST(WholeDictionaryCheckTest, OfEqualNamesOnlyTheEarlierRowsFail) {
    // Holds two equal names apart from each other (Abc and ABC, Счет and сЧЕт), three in a row (q,
    // Q, q), and one that differs from Abc only by case and a trailing blank.
    GridRows rows(5, {{"x", "Цел16"},
                      {"Abc", "Цел16"},
                      {"y", "Цел16"},
                      {"Счет", "Цел16"},
                      {"ABC", "Цел16"},
                      {"сЧЕт", "Цел16"},
                      {"q", "Цел16"},
                      {"Q", "Цел16"},
                      {"q", "Цел16"},
                      {"abc ", "Цел16"}});
    CVarDictVerifyer verifier(rows, ExtendedWords());
    EXPECT_FALSE(verifier.Verify());
    // Rows 2 and 4 fail because rows 5 and 6 repeat their names, with case ignored for Cyrillic as
    // well. Of the three q, rows 7 and 8 fail and the last, row 9, stands. Row 10 fails for its
    // blank and not as a repeat.
    EXPECT_EQ(verifier.GetFaultyRows(), (std::vector<int>{2, 4, 7, 8, 10}));
    ASSERT_EQ(verifier.GetErrors().size(), 5u);
    // The number in brackets is that of the failing row, not of the later row with the same name.
    EXPECT_EQ(verifier.GetErrors()[0].message, "Имя переменной не является уникальным ( 2 )");
    EXPECT_EQ(verifier.GetErrors()[1].message, "Имя переменной не является уникальным ( 4 )");
    EXPECT_EQ(verifier.GetErrors()[3].message, "Имя переменной не является уникальным ( 8 )");
    // ArgumentsTable blank is part of the name, which then fails the name rules rather than matching "abc".
    EXPECT_EQ(verifier.GetErrors()[4].message,
              "Имя переменной должно должно содержать буквы, цифры или символы подчеркивания.");
    // The rule holds for parameters as well, with their own wording: row 1 fails because row 2
    // repeats it.
    GridRows parameters(4, {{"Вход", "Лог"}, {"вход", "Лог"}});
    CArgDictVeryfier arguments(DictionaryTable::Arguments, parameters, ExtendedWords());
    arguments.Verify();
    ASSERT_EQ(arguments.GetErrors().size(), 1u);
    EXPECT_EQ(arguments.GetErrors()[0].message, "Имя  входного параметра не является уникальным ( 1 )");
}

// The rows of a program's variables: row 2 is empty and skipped, the others fail with their first broken rule.
GridRows FaultyVariables() {
    // A comment alone makes row 1 count as filled, so its missing name is an error, unlike the
    // fully blank row 2. Row 4 lacks a name and has an unknown type, and the name is reported. Row
    // 6 fails because 300 is above 127, the upper end of Цел8.
    return GridRows(5, {{"", "", "", "", "только комментарий"},
                        {},
                        {"good", "Цел16", "5"},
                        {"", "нетип"},
                        {"a", "Лог", "2"},
                        {"b", "Цел8", "300", "", "примечание"}});
}

TEST(WholeDictionaryCheckTest, ARunChecksEveryRowAndWritesOneLineForEachFailingRow) {
    GridRows rows = FaultyVariables();
    RecordingOutput output;
    CVarDictVerifyer verifier(rows, ExtendedWords());
    // The owner chooses the words "Словарь программы" or "Словарь проекта"; the file name appears
    // both in the line and as the file it belongs to.
    verifier.SetOutput(&output, CDictionaryVeryfier::Owner::Program, "Насос.dfb");
    verifier.SetReportToOutput(true);
    verifier.SetClearOutput(true);
    EXPECT_FALSE(verifier.Verify());
    EXPECT_EQ(verifier.GetFaultyRows(), (std::vector<int>{1, 4, 5, 6}));
    // The window is cleared and put into append mode once before the first line, and the mode is
    // reset once after the last. Each line ends with the table and the record id, so 320 40 is row
    // 4 of the variables. Rows 2 and 3 write nothing.
    EXPECT_EQ(output.calls,
              (std::vector<std::string>{
                  "clear 1", "append 1",
                  "line 1 Словарь программы Насос.dfb : Ошибка: Имя переменной не должно быть пустым. | Насос.dfb | "
                  "320 10",
                  "line 1 Словарь программы Насос.dfb : Ошибка: Имя переменной не должно быть пустым. | Насос.dfb | "
                  "320 40",
                  "line 1 Словарь программы Насос.dfb : Ошибка: Значение переменной должно быть 0 или 1 | Насос.dfb | "
                  "320 50",
                  "line 1 Словарь программы Насос.dfb : Ошибка: Значение переменной должно быть в пределах от -128 "
                  "до 127 | Насос.dfb | 320 60",
                  "reset 1"}));
}

TEST(WholeDictionaryCheckTest, TheFlagsDecideWhatIsWrittenButNotWhichRowsFail) {
    struct CheckCase {
        bool report;
        bool clear;
        std::vector<std::string> calls;
    };
    // Row 2 of the constants grid gives table 321 and record id 20.
    const std::string line = "line 1 Словарь проекта demo.fbp : Ошибка: Значение константы должно быть целым "
                             "числом. | demo.fbp | 321 20";
    // Clearing depends on reporting: the clear flag alone writes nothing. Reporting without it
    // writes the bare line, with neither the clearing nor the switch of the append mode around it.
    const CheckCase cases[] = {
        {true, true, {"clear 1", "append 1", line, "reset 1"}},
        {true, false, {line}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.report) + std::to_string(c.clear));
        GridRows rows(4, {{"good", "Цел16", "1"}, {"bad", "Цел16", "x"}});
        RecordingOutput output;
        const auto verifier = MakeDictionaryVerifier(DictionaryCategory::GlobalConstants, rows, ExtendedWords());
        verifier->SetOutput(&output, CDictionaryVeryfier::Owner::Project, "demo.fbp");
        verifier->SetReportToOutput(c.report);
        verifier->SetClearOutput(c.clear);
        EXPECT_FALSE(verifier->Verify());
        // The same in all four cases, so a caller that reports nothing can still mark the failing
        // rows.
        EXPECT_EQ(verifier->GetFaultyRows(), std::vector<int>{2});
        EXPECT_EQ(output.calls, c.calls);
    }
}

TEST(WholeDictionaryCheckTest, ADictionaryWithoutFailingRowsWritesNothing) {
    // A grid without data rows, and one whose only filled row is valid and stands between two
    // blank ones that are skipped.
    for (GridRows rows : {GridRows(5, {}), GridRows(5, {{}, {"ok", "Вещ32", "1.5"}, {}})}) {
        RecordingOutput output;
        CVarDictVerifyer verifier(rows, ExtendedWords());
        verifier.SetOutput(&output, CDictionaryVeryfier::Owner::Program, "p.dfb");
        verifier.SetReportToOutput(true);
        verifier.SetClearOutput(true);
        EXPECT_TRUE(verifier.Verify());
        EXPECT_TRUE(verifier.GetFaultyRows().empty());
        // Both flags are on, yet not even the clearing happens: the output is touched only if a
        // row fails, so earlier text stays in the window after a clean run.
        EXPECT_TRUE(output.calls.empty());
    }
}

TEST(WholeDictionaryCheckTest, ARowCorrectedBeforeTheNextRunNoLongerFails) {
    GridRows rows = FaultyVariables();
    CVarDictVerifyer verifier(rows, ExtendedWords());
    verifier.Verify();
    // Rows and columns count from 1, so this is the value of row 5: the Лог goes from 2 to 1. The
    // next two lines give row 1 a name and a type, which is enough for a variable without a value.
    rows.SetItemText(5, 3, "1");
    rows.SetItemText(1, 1, "note");
    rows.SetItemText(1, 2, "Стр");
    EXPECT_FALSE(verifier.Verify());
    // The result holds only what fails now. Rows 1 and 5 of the first run are gone, and rows 4 and
    // 6 are not listed twice.
    EXPECT_EQ(verifier.GetFaultyRows(), (std::vector<int>{4, 6}));
    // Row 6 now repeats the name of row 3, so the earlier row 3 joins the failing ones. Row 6
    // itself still fails for its value 300.
    rows.SetItemText(6, 1, "good");
    verifier.Verify();
    EXPECT_EQ(verifier.GetFaultyRows(), (std::vector<int>{3, 4, 6}));
}

TEST(WholeDictionaryCheckTest, EveryDictionaryCategoryHasItsVerifier) {
    GridRows rows(5, {{""}});
    // Global and local dictionaries use the same table number, so errorCode tells the kind but not
    // whether the dictionary is the project's or a program's.
    const std::pair<DictionaryCategory, std::int32_t> categories[] = {
        {DictionaryCategory::GlobalVariables, 320}, {DictionaryCategory::GlobalConstants, 321},
        {DictionaryCategory::LocalVariables, 320},  {DictionaryCategory::LocalConstants, 321},
        {DictionaryCategory::InputParameters, 322}, {DictionaryCategory::OutputParameters, 323}};
    for (const auto& [category, table] : categories) {
        SCOPED_TRACE(table);
        // The type makes the row count as filled, and the empty name breaks a rule that each kind
        // has. One error is thus certain, and its table number can be read; a wholly blank row
        // would be skipped.
        GridRows named(5, {{"", "Цел16"}});
        const auto verifier = MakeDictionaryVerifier(category, named, ExtendedWords());
        ASSERT_NE(verifier, nullptr);
        verifier->Verify();
        ASSERT_EQ(verifier->GetErrors().size(), 1u);
        EXPECT_EQ(verifier->GetErrors()[0].errorCode, table);
    }
    // Neither 0 nor 16 is a dictionary category. Both factories answer with a null pointer, not an
    // exception, so a caller has to test the result before using it.
    EXPECT_EQ(MakeDictionaryVerifier(DictionaryCategory{0}, rows, ExtendedWords()), nullptr);
    EXPECT_EQ(MakeDictionaryVerifier(DictionaryCategory{16}, rows, ExtendedWords()), nullptr);
    EXPECT_EQ(MakeCellVerifier(DictionaryCategory{0}, rows, ExtendedWords(), 1, 1), nullptr);
}

} // namespace
} // namespace studio
