#include "fbdformat/FbdRecord.h"

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"

#include <bit>
#include <gtest/gtest.h>

namespace {

using namespace fbdformat;

TEST(FbdRecordTest, ATextIsBoundedByItsFieldEvenWithoutItsZero) {
    // A damaged row: the variable's name fills its field and the next text, without any zero.
    const FbdTableDefinition& table = SchemeTable(FbdVariableKind);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(table.recordSize), 0);
    std::fill(bytes.begin() + 164, bytes.begin() + 292, 'a');
    const FbdRecord record(table, bytes);
    EXPECT_EQ(record.GetText(FbdField::FBDVariableName), std::string(64, 'a'));
    EXPECT_EQ(record.GetText(FbdField::FBDVariableValue), std::string(64, 'a'));

    // A last text field that runs to the record's end, in a record cut short.
    const FbdTableDefinition& contact = SchemeTable(FbdContactKind);
    std::vector<uint8_t> shortRow(40, 'b');
    const FbdRecord cut(contact, shortRow);
    EXPECT_EQ(cut.GetText(FbdField::FBDText), std::string(28, 'b'));
    EXPECT_EQ(cut.GetInt(FbdField::FBDValueType), 0);
}

TEST(FbdRecordTest, ALongTextIsCutToOneLessThanItsField) {
    FbdRecord record(SchemeTable(FbdVariableKind));
    record.SetText(FbdField::FBDVariableName, std::string(100, 'x'));
    EXPECT_EQ(record.GetText(FbdField::FBDVariableName), std::string(63, 'x'));
    EXPECT_EQ(record.Bytes()[164 + 63], 0);
    EXPECT_EQ(record.Bytes()[228], 0);
    record.SetText(FbdField::FBDVariableName, "ab");
    EXPECT_EQ(record.Bytes()[166], 0);
    EXPECT_EQ(record.Bytes()[167], 0);
}

TEST(FbdRecordTest, TextsAreWindows1251InTheRecord) {
    FbdRecord record(SchemeTable(FbdDictionaryVariableKind));
    record.SetText(FbdField::FBDDictName, "Давление");
    EXPECT_EQ(record.Bytes()[4], 0xC4);
    EXPECT_EQ(record.Bytes()[11], 0xE5);
    EXPECT_EQ(record.Bytes()[12], 0);
    EXPECT_EQ(record.GetText(FbdField::FBDDictName), "Давление");
    // A Cyrillic text of more bytes than the field still ends in its zero.
    record.SetText(FbdField::FBDDictName, std::string(70 * 2 / 2, 'z') + "ЖЖ");
    EXPECT_EQ(record.GetText(FbdField::FBDDictName).size(), 63u);
}

TEST(FbdRecordTest, NumbersRoundTripInEveryWidth) {
    FbdRecord record(SchemeTable(FbdConnectionKind));
    record.SetInt(FbdField::RecordID, 7);
    record.SetInt(FbdField::FBDSourceTable, 301);
    record.SetInt(FbdField::FBDOutputNumber, -2);
    record.SetBool(FbdField::FBDOutputInvert, true);
    record.SetInt(FbdField::FBDInputInvert, 5);
    record.SetInt(FbdField::FBDLineColor, 0x0008A7);
    EXPECT_EQ(record.RecordId(), 7);
    EXPECT_EQ(record.GetInt(FbdField::FBDSourceTable), 301);
    EXPECT_EQ(record.GetInt(FbdField::FBDOutputNumber), -2);
    EXPECT_TRUE(record.GetBool(FbdField::FBDOutputInvert));
    EXPECT_EQ(record.Bytes()[25], 1);
    const std::vector<uint8_t> head(record.Bytes().begin(), record.Bytes().begin() + 15);
    EXPECT_EQ(head, (std::vector<uint8_t>{7, 0, 0, 0, 0x2D, 1, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 1}));

    FbdRecord point(SchemeTable(FbdConnectionPointKind));
    point.SetFloat(FbdField::FBDLeft, 5990.0f);
    point.SetFloat(FbdField::FBDTop, 11990.0f);
    EXPECT_EQ(point.GetFloat(FbdField::FBDLeft), 5990.0f);
    EXPECT_EQ(point.GetFloat(FbdField::FBDTop), 11990.0f);
}

TEST(FbdRecordTest, AFieldOfAnotherTableOrTypeIsTheCallersFault) {
    FbdRecord record(SchemeTable(FbdConnectionKind));
    EXPECT_THROW(record.GetInt(FbdField::FBDText), FbdRecord::FieldError);
    EXPECT_THROW(record.GetText(FbdField::FBDSourceTable), FbdRecord::FieldError);
    EXPECT_THROW(record.GetFloat(FbdField::FBDSourceTable), FbdRecord::FieldError);
}

} // namespace

namespace {

// A record taken into a longer layout of its table keeps every field it has and zeros the new ones; a text goes
// only up to its zero.
TEST(FbdRecordTest, ARecordConvertedToAnotherLayoutKeepsItsFieldsByName) {
    const fbdformat::FbdTableDefinition& current = fbdformat::SchemeTable(fbdformat::FbdCommentKind);
    const fbdformat::FbdTableDefinition& shorter = fbdformat::OldSchemeTable(6, fbdformat::FbdCommentKind);
    std::vector<uint8_t> bytes(1136, 0x5A);
    const auto text = bytes.begin() + current.FindField(FbdField::FBDText)->offset;
    text[0] = 'K';
    text[1] = 0;
    const fbdformat::FbdRecord old(shorter, bytes);

    const fbdformat::FbdRecord converted = old.ConvertedTo(current);
    ASSERT_EQ(converted.Bytes().size(), 1149u);
    EXPECT_EQ(converted.GetText(FbdField::FBDText), "K");
    EXPECT_EQ(converted.GetInt(FbdField::FBDLineColor), old.GetInt(FbdField::FBDLineColor));
    EXPECT_EQ(converted.GetFloat(FbdField::FBDTextHeight), old.GetFloat(FbdField::FBDTextHeight));
    EXPECT_EQ(converted.GetInt(FbdField::FBDOwnerTable), 0);
    EXPECT_EQ(converted.GetInt(FbdField::FBDOwnerSection), 0);
    // Bytes after a text's zero are not carried.
    EXPECT_EQ(converted.Bytes()[static_cast<std::size_t>(current.FindField(FbdField::FBDText)->offset) + 2], 0);
    // Back into the shorter layout, the fields it has are those it had, texts apart.
    EXPECT_EQ(converted.ConvertedTo(shorter).GetInt(FbdField::FBDFillStyle), old.GetInt(FbdField::FBDFillStyle));
}

} // namespace

namespace {

using namespace fbdformat;

// A key found in one layout reads a record of another layout of the table by name, where the fields lie elsewhere.
TEST(FbdRecordTest, AFieldKeyReadsRecordsOfItsOwnAndOfAnotherLayout) {
    const FbdTableDefinition& current = SchemeTable(FbdCommentKind);
    const FbdTableDefinition& shorter = OldSchemeTable(6, FbdCommentKind);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(current.recordSize));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    for (const FbdTableDefinition* layout : {&current, &shorter}) {
        const FbdRecord record(*layout, bytes);
        for (const FbdFieldDefinition& field : current.fields) {
            const FbdFieldKey key(current, field.name);
            if (layout->FindField(field.name) == nullptr) {
                EXPECT_THROW(record.GetInt(key), FbdRecord::FieldError) << field.name;
                EXPECT_THROW(record.GetText(key), FbdRecord::FieldError) << field.name;
            } else if (field.type == FbdFieldType::Text) {
                EXPECT_EQ(record.GetText(key), record.GetText(field.name)) << field.name;
                EXPECT_THROW(record.GetInt(key), FbdRecord::FieldError) << field.name;
            } else if (field.type == FbdFieldType::Float32) {
                // Compared bit for bit: the bytes may make a NaN.
                EXPECT_EQ(std::bit_cast<uint32_t>(record.GetFloat(key)),
                          std::bit_cast<uint32_t>(record.GetFloat(field.name)))
                    << field.name;
                EXPECT_THROW(record.GetInt(key), FbdRecord::FieldError) << field.name;
            } else {
                EXPECT_EQ(record.GetInt(key), record.GetInt(field.name)) << field.name;
                EXPECT_THROW(record.GetFloat(key), FbdRecord::FieldError) << field.name;
                EXPECT_THROW(record.GetText(key), FbdRecord::FieldError) << field.name;
            }
        }
        EXPECT_EQ(record.RecordId(), record.GetInt(FbdField::RecordID));
    }
    EXPECT_THROW(FbdRecord(current, bytes).GetInt(FbdFieldKey(current, FbdField::FBDSchemeVersion)),
                 FbdRecord::FieldError);
}

} // namespace
