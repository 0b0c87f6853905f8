/*
 * Checks how variables, indexed variables and data arrays are stored, captioned, copied and
 * visited. The record tests spell out the expected row field by field, compare it with what a new
 * element writes, then read the same bytes into a second element and write them again, so both
 * directions are pinned to one layout. The remaining tests mostly run tables of cases through a
 * fresh element each. A data array's numbers live in rows of their own, which NumberRow makes and
 * ArrayOfRows feeds to an array.
 */
#include "ElementTestSupport.h"
#include "RecordBytes.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <array>
#include <gtest/gtest.h>

using fbdformat::FbdField;

namespace {

using namespace studio;
using fbdformat::FbdRecord;
using namespace studio::testing;

// The first two floats are the place the record tests pass to MoveTo; no test sets the other two,
// so they are what a new element has by itself. Like the two helpers below, it appends to the
// given bytes, so the order of the calls is the order of the fields.
RecordBytes& Geometry(RecordBytes& bytes) {
    return bytes.Float(40).Float(60).Float(75).Float(20);
}

// Takes 16 bytes against the 14 of ContactStyle, whose second field is an Int16 instead of an
// Int32. Swapping the two helpers would shift every field after them.
RecordBytes& Frame(RecordBytes& bytes, int32_t fill) {
    return bytes.Int32(Rgb(119, 200, 11)).Int32(1).Int16(0).Int32(fill).Int16(6);
}

RecordBytes& ContactStyle(RecordBytes& bytes, int32_t fill) {
    return bytes.Int32(Rgb(119, 200, 11)).Int16(1).Int16(0).Int32(fill).Int16(6);
}

// "Уровень" in Windows-1251.
constexpr std::string_view LevelAnsi = "\xD3\xF0\xEE\xE2\xE5\xED\xFC";

// Type, number and attribute stand at the front of the row, while the value type, pattern, name,
// dimension, index and parameter type come at its end, after the styles and the run order.
TEST(OperandElementsTest, TheVariableRecordByteForByte) {
    CFBDElemVariable::Parameters parameters;
    parameters.variableType = 1;
    parameters.variableNumber = 12;
    parameters.attributeNumber = 3;
    parameters.valueType = FbdReal32;
    parameters.pattern = 3;
    parameters.name = "Уровень";
    parameters.dimension = 4;
    parameters.index = "i";
    parameters.parameterType = 1;
    auto variable = CFBDElemVariable::CreateNew(Style(), parameters);
    variable->SetId(9);
    variable->MoveTo(40, 60);
    variable->SetRunOrder(2);

    RecordBytes expected;
    expected.TopLevelHead(9).Int32(1).Int32(12).Int32(3);
    Geometry(expected);
    Frame(expected, Rgb(55, 170, 240));
    ContactStyle(expected, Rgb(55, 170, 240));
    expected.Int32(Rgb(255, 255, 255)).Text("Arial Cyr", 64).Byte(204).Int16(0).Byte(1).Float(10);
    expected.Byte(0).Int32(2).Int32(FbdReal32).Int32(3).Text(LevelAnsi, 64).Zeros(64).Int32(4).Text("i", 64).Byte(1);
    // Checks the hand-made row before it is used as the measure: 17 bytes of head, 12 of numbers,
    // 16 of geometry, 16 of frame, 14 of contact style, 76 of text colour and font, and 210 for
    // the rest make 361.
    ASSERT_EQ(expected.Bytes().size(), 361u);
    EXPECT_EQ(variable->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemVariable read(Style(), Row(fbdformat::FbdVariableKind, expected.Bytes()));
    EXPECT_EQ(read.GetText(), "Уровень");
    EXPECT_EQ(read.GetParameters().index, "i");
    EXPECT_EQ(read.GetParameters().parameterType, 1);
    EXPECT_EQ(read.GetDisplayText(), "");
    EXPECT_EQ(read.GetShowFullName(), 0);
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
    // No contact rows are supplied here, so the element makes its one input and one output itself
    // and gives both the value type from its own row.
    ASSERT_EQ(read.GetInputs().size(), 1u);
    ASSERT_EQ(read.GetOutputs().size(), 1u);
    EXPECT_EQ(read.GetInputs()[0]->GetDataType(), FbdReal32);
    EXPECT_EQ(read.GetOutputs()[0]->GetDataType(), FbdReal32);
}

// The array's name takes the place the variable number has in a plain variable's row. The contact
// fill differs from the frame fill here, so mixing up the two styles would show.
TEST(OperandElementsTest, TheIndexedVariableRecordByteForByte) {
    CFBDElemVariableDA::Parameters parameters{2, "Д1", 4, FbdInteger16, 2, "Насос"};
    auto variable = CFBDElemVariableDA::CreateNew(Style(), parameters);
    variable->SetId(9);
    variable->MoveTo(40, 60);
    variable->SetRunOrder(2);

    RecordBytes expected;
    expected.TopLevelHead(9).Int32(2).Text("\xC4\x31", 64).Int32(4);
    Geometry(expected);
    Frame(expected, Rgb(55, 170, 240));
    ContactStyle(expected, Rgb(119, 130, 231));
    expected.Int32(Rgb(255, 255, 255)).Text("Arial Cyr", 64).Byte(0).Int16(0).Byte(1).Float(10);
    expected.Byte(0).Int32(2).Int32(FbdInteger16).Int32(2).Text("\xCD\xE0\xF1\xEE\xF1", 64);
    ASSERT_EQ(expected.Bytes().size(), 288u);
    EXPECT_EQ(variable->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemVariableDA read(Style(), Row(fbdformat::FbdVariableDAKind, expected.Bytes()));
    EXPECT_EQ(read.GetText(), "Насос");
    // The two overloads differ: GetText() returns the stored name, while this one composes a
    // caption from the type, the array and the attribute, and tells by its result whether it
    // could.
    std::string caption;
    EXPECT_TRUE(read.GetText(caption));
    EXPECT_EQ(caption, "АВ[Д1].а4");
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
    EXPECT_EQ(read.GetOutputs()[0]->GetDataType(), FbdInteger16);
}

// An array has no contacts, so its row carries neither a contact style nor a run order: 17 + 64 +
// 16 + 16 + 76 = 189 bytes. The last byte is the commented flag.
TEST(OperandElementsTest, TheDataArrayRecordByteForByte) {
    auto array = CFBDElemDataArray::CreateNew(Style(), "Д1");
    array->SetId(9);
    array->MoveTo(40, 60);
    array->SetCommented(true);

    RecordBytes expected;
    expected.TopLevelHead(9).Text("\xC4\x31", 64);
    Geometry(expected);
    Frame(expected, Rgb(55, 170, 240));
    expected.Int32(Rgb(255, 255, 255)).Text("Arial Cyr", 64).Int16(0).Byte(1).Float(10).Byte(1);
    ASSERT_EQ(expected.Bytes().size(), 189u);
    EXPECT_EQ(array->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemDataArray read(Style(), Row(fbdformat::FbdDataArrayKind, expected.Bytes()));
    EXPECT_EQ(read.GetText(), "Д1");
    EXPECT_TRUE(read.IsCommented());
    EXPECT_TRUE(read.GetInputs().empty());
    EXPECT_TRUE(read.GetOutputs().empty());
    // The row says nothing of the numbers; they arrive separately through AddNumberRow.
    EXPECT_TRUE(read.GetEntries().empty());
}

// Patterns 1 and 2 compose the name from a prefix chosen by type, the number and, for some types,
// the attribute. Patterns 3 and 5 give the stored name, and pattern 4 adds the index in brackets,
// which the display name leaves out.
TEST(OperandElementsTest, DatabaseVariablesAreNamedByTheirTable) {
    struct Case {
        int32_t type;
        int32_t number;
        int32_t attribute;
        int32_t pattern;
        std::string shortName;
        bool known;
        std::string displayName;
    };
    // An attribute of -1 means none, while 0 is a real one: type 2, number 7 gives "АВ7.а0". Types
    // 6 and 7 leave the attribute out even when it is set. An unknown type fails under patterns 1
    // and 2 only, and patterns 0 and 6 succeed with an empty name.
    const Case cases[] = {
        {1, 12, -1, 1, "ВА12", true, "ВА12"},
        {1, 12, 3, 1, "ВА12.а3", true, "ВА12.а3"},
        {2, 7, 0, 2, "АВ7.а0", true, "АВ7.а0"},
        {3, 1, -1, 1, "ВД1", true, "ВД1"},
        {4, 2, 1, 2, "ДВ2.а1", true, "ДВ2.а1"},
        {5, 3, 9, 1, "РВ3.а9", true, "РВ3.а9"},
        {6, 4, 2, 1, "ПВ4", true, "ПВ4"},
        {7, 5, 3, 1, "ПЦ5", true, "ПЦ5"},
        {8, 6, -1, 2, "ПЛ6", true, "ПЛ6"},
        {9, 1, -1, 1, "", false, ""},
        {0, 1, -1, 2, "", false, ""},
        {9, 1, -1, 3, "М", true, "М"},
        {9, 1, -1, 5, "М", true, "М"},
        {1, 1, -1, 4, "М[i]", true, "М"},
        {1, 1, -1, 6, "", true, ""},
        {1, 1, -1, 0, "", true, ""},
    };
    for (const Case& c : cases) {
        CFBDElemVariable::Parameters parameters;
        parameters.variableType = c.type;
        parameters.variableNumber = c.number;
        parameters.attributeNumber = c.attribute;
        parameters.pattern = c.pattern;
        parameters.name = "М";
        parameters.index = "i";
        auto variable = CFBDElemVariable::CreateNew(Style(), parameters);
        // Starting from "old" shows that the text is overwritten even when the call returns false.
        std::string text = "old";
        EXPECT_EQ(variable->GetShortDbName(text), c.known) << c.type << "/" << c.pattern;
        EXPECT_EQ(text, c.shortName) << c.type << "/" << c.pattern;
        text = "old";
        EXPECT_TRUE(variable->GetDisplayName(text));
        EXPECT_EQ(text, c.displayName) << c.type << "/" << c.pattern;
    }
}

// Here the array's name in brackets stands where a plain variable has its number or index.
TEST(OperandElementsTest, IndexedVariablesAreCaptionedWithTheirArray) {
    struct Case {
        int32_t type;
        int32_t attribute;
        int32_t pattern;
        std::string caption;
        bool known;
    };
    // Type 8 drops its attribute, as in "ПЛ[Д1]". Patterns 0, 3 and 5 fail with an empty caption,
    // although a plain variable accepts all three.
    const Case cases[] = {
        {2, 4, 2, "АВ[Д1].а4", true}, {8, 4, 2, "ПЛ[Д1]", true}, {1, -1, 1, "ВА[Д1]", true}, {9, 4, 1, "", false},
        {2, 4, 4, "М[Д1]", true},     {2, 4, 3, "", false},      {2, 4, 0, "", false},       {2, 4, 5, "", false},
    };
    for (const Case& c : cases) {
        const CFBDElemVariableDA::Parameters parameters{c.type, "Д1", c.attribute, FbdInteger16, c.pattern, "М"};
        auto variable = CFBDElemVariableDA::CreateNew(Style(), parameters);
        std::string caption = "old";
        EXPECT_EQ(variable->GetText(caption), c.known) << c.type << "/" << c.pattern;
        EXPECT_EQ(caption, c.caption) << c.type << "/" << c.pattern;
        EXPECT_EQ(variable->GetText(), "М");
    }
}

// The position comes before the variable number in the arguments, but after it in the stored row.
FbdRecord NumberRow(int32_t rowId, int32_t number, int32_t variableNumber) {
    FbdRecord row(fbdformat::SchemeTable(fbdformat::FbdDataArrayNumberKind));
    row.SetInt(FbdField::RecordID, rowId);
    row.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdDataArrayKind);
    row.SetInt(FbdField::FBDOwnerNumber, 9);
    row.SetInt(FbdField::FBDVariableNumber, variableNumber);
    row.SetInt(FbdField::FBDNumber, number);
    return row;
}

TEST(OperandElementsTest, TheNumberRowByteForByte) {
    RecordBytes expected;
    // Row id, owner table, owner number, variable number, position. Distinct values make a swap of
    // any two fields visible.
    expected.Int32(31).Int32(309).Int32(9).Int32(70).Int32(2);
    EXPECT_EQ(NumberRow(31, 2, 70).Bytes(), expected.Bytes());
}

// The rows go in with positions 3, 1, 2, so the order the tests expect can only come from
// SortNumbers.
std::unique_ptr<CFBDElemDataArray> ArrayOfRows() {
    auto array = CFBDElemDataArray::CreateNew(Style(), "Д1");
    // Only the first item names std::array; the element type of the list is deduced from it, and
    // the bare braces follow.
    for (const auto& [rowId, number, variable] : {std::array{11, 3, 30}, {12, 1, 10}, {13, 2, 20}})
        EXPECT_TRUE(array->AddNumberRow(NumberRow(rowId, number, variable)));
    array->SortNumbers();
    return array;
}

TEST(OperandElementsTest, StoredNumbersAreSortedByTheirPosition) {
    const auto array = ArrayOfRows();
    using Entry = CFBDElemDataArray::Entry;
    // An entry holds the row id, the position and the variable number, in that order.
    EXPECT_EQ(array->GetEntries(), (std::vector<Entry>{{12, 1, 10}, {13, 2, 20}, {11, 3, 30}}));
    std::array<int32_t, 3> values{};
    EXPECT_TRUE(array->GetNumbers(values));
    EXPECT_EQ(values, (std::array<int32_t, 3>{10, 20, 30}));

    // Room for two of three numbers: the call fails and leaves the target untouched instead of
    // filling part of it.
    std::array<int32_t, 2> shorter{-1, -1};
    EXPECT_FALSE(array->GetNumbers(shorter));
    EXPECT_EQ(shorter, (std::array<int32_t, 2>{-1, -1}));
    // A row of another table is refused by an exception, not by a false result.
    EXPECT_THROW(array->AddNumberRow(FbdRecord(fbdformat::SchemeTable(fbdformat::FbdConnectionPointKind))),
                 CFBDElement::RecordKindError);
}

// Row ids stay with positions, not with values: position 1 keeps row 12 whatever number it now
// holds.
TEST(OperandElementsTest, SetNumbersKeepsTheRowsOfEntriesThatStay) {
    using Entry = CFBDElemDataArray::Entry;
    struct Case {
        bool withRows;
        std::vector<int32_t> values;
        std::vector<Entry> entries;
    };
    // Two values for three entries drop position 3 and its row 11. A fourth value gets row id 0,
    // meaning that it has no stored row yet. An empty list clears the array and still counts as
    // success.
    const Case cases[] = {
        {true, {7, 9}, {{12, 1, 7}, {13, 2, 9}}},
        {false, {7, 9}, {{0, 1, 7}, {0, 2, 9}}},
        {true, {1, 2, 3, 4}, {{12, 1, 1}, {13, 2, 2}, {11, 3, 3}, {0, 4, 4}}},
        {true, {}, {}},
    };
    for (const Case& c : cases) {
        auto array = c.withRows ? ArrayOfRows() : CFBDElemDataArray::CreateNew(Style(), "Д1");
        EXPECT_TRUE(array->SetNumbers(c.values));
        EXPECT_EQ(array->GetEntries(), c.entries);
    }
}

// Positions and variable numbers are copied but row ids go back to 0, since a copy that kept 11 to
// 13 would claim the rows of its source.
TEST(OperandElementsTest, ACopiedArrayGetsRowsOfItsOwn) {
    const auto source = ArrayOfRows();
    source->SetValueText("5");
    const CFBDElemDataArray copy(Style(), *source);
    using Entry = CFBDElemDataArray::Entry;
    EXPECT_EQ(copy.GetEntries(), (std::vector<Entry>{{0, 1, 10}, {0, 2, 20}, {0, 3, 30}}));
    EXPECT_EQ(copy.GetText(), "Д1");

    CFBDElemVariable::Parameters parameters;
    parameters.valueType = FbdInteger8;
    parameters.name = "x";
    auto variable = CFBDElemVariable::CreateNew(Style(), parameters);
    // The display text belongs to the source alone: the copy starts with an empty one, yet keeps
    // the name and the value type of its contacts.
    variable->SetDisplayText("ВА1 Давление");
    variable->SetShowFullName(1);
    const CFBDElemVariable variableCopy(Style(), *variable);
    EXPECT_EQ(variableCopy.GetText(), "x");
    EXPECT_EQ(variableCopy.GetDisplayText(), "");
    EXPECT_EQ(variableCopy.GetInputs()[0]->GetDataType(), FbdInteger8);
}

TEST(OperandElementsTest, EachKindVisitsItsOwnSlot) {
    std::unique_ptr<CFBDElement> elements[] = {CFBDElemVariable::CreateNew(Style(), {}),
                                               CFBDElemVariableDA::CreateNew(Style(), {}),
                                               CFBDElemDataArray::CreateNew(Style(), "")};
    // A new recorder for each element keeps the slot of the one before from hiding an Accept that
    // reports nothing.
    for (const auto& element : elements) {
        SlotRecorder recorder;
        element->Accept(recorder);
        EXPECT_EQ(recorder.slot, StyleBlockName(element->GetKind()));
    }
}

} // namespace
