/*
 * Checks how function, procedure call, message, constant and expression elements are written to
 * scheme records and read back. The byte-for-byte tests create an element from the shipped style,
 * give it a fixed id, place and run order, spell out the expected bytes by hand, compare them with
 * MakeRecord, then build a second element from those bytes and query it. Contacts arrive in two
 * ways: a function read from its record starts without inputs and gets them from contact rows,
 * while the other four kinds have theirs as soon as they are constructed. The remaining tests
 * cover stored values out of range, old schemes, text limits, copies and visitor dispatch.
 */
#include "ElementTestSupport.h"
#include "RecordBytes.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <gtest/gtest.h>

using fbdformat::FbdField;

namespace {

using namespace studio;
using fbdformat::FbdRecord;
using namespace studio::testing;

// The fixed 40 and 60 are the position Place moves an element to, so the two must change together.
// Adds four 4-byte floats, 16 bytes, and returns the same builder so that calls can be chained.
RecordBytes& Geometry(RecordBytes& bytes, float width, float height) {
    return bytes.Float(40).Float(60).Float(width).Float(height);
}

// The two halves are not the same layout: the number after the element's line colour takes an
// Int32, the one after the contact's line colour an Int16. That makes 16 + 14 = 30 bytes; writing
// both halves alike would shift every field that follows.
RecordBytes& Pens(RecordBytes& bytes, int32_t line, int32_t fill, int32_t contactLine, int32_t contactFill) {
    bytes.Int32(line).Int32(1).Int16(0).Int32(fill).Int16(6);
    return bytes.Int32(contactLine).Int16(1).Int16(0).Int32(contactFill).Int16(6);
}

// Gives the element the values the expected records hard-code: id 4 in TopLevelHead(4), 40 and 60
// in Geometry, and run order 3 in the Int32(3) near the end.
template <typename Element> void Place(Element& element) {
    element.SetId(4);
    element.MoveTo(40, 60);
    element.SetRunOrder(3);
}

// Three inputs are enough to make the element outgrow its shipped height. IsNumbering is 5 on
// purpose: the record is expected to hold 1, so a plain copy of the value would fail the byte
// comparison.
FunctionCallTemplate Call() {
    FunctionCallTemplate call;
    call.LibraryName = "Lib";
    call.FunctionName = "И";
    call.Inputs = {{0, {1, FbdLogical, "a"}}, {1, {2, FbdLogical, "b"}}, {2, {3, FbdAnyType, ""}}};
    call.Outputs = {{0, {1, FbdLogical, "r"}}};
    call.IsNumbering = 5;
    call.HasNumber = 1;
    call.NumberText = "12";
    call.IsArgsCountIndefinite = 1;
    call.ExtraInputCount = 2;
    return call;
}

TEST(CallElementsTest, TheFunctionRecordByteForByte) {
    auto function = CFBDElemFunction::CreateNew(Style(), Call());
    Place(*function);
    // Three inputs need 9 × 3 + 18: the shipped 75 × 20 grows to 75 × 45.
    EXPECT_EQ(function->GetRect(), (FbdRect{40, 60, 115, 105}));
    // Contacts lie 9 apart starting 9 below the top edge at 60: 69, 78, 87. The single output is
    // centred against the three inputs and so lands level with the second.
    EXPECT_EQ(Tops(function->GetInputs()), (std::vector<int32_t>{69, 78, 87}));
    EXPECT_EQ(Tops(function->GetOutputs()), (std::vector<int32_t>{78}));
    EXPECT_EQ(function->GetInputs()[2]->GetDataType(), FbdAnyType);
    EXPECT_EQ(function->GetOutputs()[0]->GetName(), "r");
    function->SetAlgoblockMark(1);

    RecordBytes expected;
    // Texts are expected in the one-byte Windows-1251 encoding, padded to the field's width, while
    // the elements take and return the source file's own strings. "И" is therefore the single byte
    // C8 here.
    expected.TopLevelHead(4).Text("Lib", 64).Text("\xC8", 64);
    Geometry(expected, 75, 45);
    Pens(expected, Rgb(247, 85, 103), Rgb(119, 236, 255), Rgb(247, 85, 103), Rgb(119, 236, 255));
    expected.Int32(Rgb(175, 60, 255)).Text("Times New Roman Cyr", 64).Int16(0).Byte(1).Float(10);
    expected.Byte(0).Int32(3).Byte(1).Byte(1).Text("12", 64).Byte(1).Int32(2);
    // 17 for the head, 128 for two names, 16 geometry, 30 pens, 75 font and 76 for the rest give
    // 342. Asserting the size first stops the test on a miscounted expectation before the byte
    // comparison can mislead.
    ASSERT_EQ(expected.Bytes().size(), 342u);
    EXPECT_EQ(function->MakeRecord().Bytes(), expected.Bytes());
    // The mark was set to 1 before the record was made, yet reads 0 afterwards: it does not
    // outlast writing.
    EXPECT_EQ(function->GetAlgoblockMark(), 0);

    FbdRecord row = Row(fbdformat::FbdFunctionKind, expected.Bytes());
    // Clearing just this field shows which getter it feeds: GetNumberSet turns 0 while
    // GetNumbering stays 1. With both bytes at 1, swapped fields would go unnoticed.
    row.SetInt(FbdField::FBDFunctionIsNumberingEnable, 0);
    const CFBDElemFunction read(Style(), row);
    EXPECT_EQ(read.GetText(), "И");
    EXPECT_EQ(read.GetLibraryName(), "Lib");
    EXPECT_EQ(read.GetNumbering(), 1);
    EXPECT_EQ(read.GetNumberSet(), 0);
    EXPECT_EQ(read.GetAlgoblockNumber(), "12");
    EXPECT_EQ(read.GetExtraInputs(), 1);
    EXPECT_EQ(read.GetExtraInputCount(), 2);
    // The function's own record carries no contacts, but the grown height of 45 is stored in it
    // and survives without them.
    EXPECT_TRUE(read.GetInputs().empty());
    EXPECT_EQ(read.GetRect(), (FbdRect{40, 60, 115, 105}));
}

// Replays the loading of a function: first its own record, then one row per contact. The id has to
// be set before the contacts are written, because each row names its owner by table and number,
// here the function table and 4.
TEST(CallElementsTest, AStoredFunctionTakesItsContactsFromTheirRows) {
    auto function = CFBDElemFunction::CreateNew(Style(), Call());
    function->SetId(4);
    CFBDElemFunction read(Style(), function->MakeRecord());
    for (const auto& contact : function->GetInputs()) {
        FbdRecord row(fbdformat::SchemeTable(fbdformat::FbdContactKind));
        contact->ToRecord(row);
        EXPECT_EQ(row.GetInt(FbdField::FBDOwnerTable), fbdformat::FbdFunctionKind);
        EXPECT_EQ(row.GetInt(FbdField::FBDOwnerNumber), 4);
        read.AddContact(std::make_unique<CFBDContact>(&read, row));
    }
    EXPECT_EQ(read.GetInputs().size(), 3u);
    EXPECT_EQ(read.GetHeight(), 45);
    EXPECT_EQ(read.GetInputs()[1]->GetName(), "b");

    function->SetAlgoblockMark(1);
    // Copying from a live element, unlike reading its record, brings the contacts along at once;
    // the mark is again left behind.
    const CFBDElemFunction copy(Style(), *function);
    EXPECT_EQ(copy.GetAlgoblockMark(), 0);
    EXPECT_EQ(copy.GetInputs().size(), 3u);
    EXPECT_EQ(copy.GetText(), "И");
}

TEST(CallElementsTest, TheProcedureCallRecordByteForByte) {
    auto call = CFBDElemProcedureCall::CreateNew(Style(), {"Пуск", 2});
    Place(*call);
    RecordBytes expected;
    expected.TopLevelHead(4).Text("\xCF\xF3\xF1\xEA", 256);
    Geometry(expected, 75, 40);
    Pens(expected, Rgb(119, 200, 11), Rgb(221, 214, 240), Rgb(119, 200, 11), Rgb(187, 141, 242));
    expected.Int32(Rgb(207, 13, 255)).Text("Arial Cyr", 64).Int16(0).Byte(1).Float(10);
    expected.Byte(0).Int32(3).Int32(2);
    ASSERT_EQ(expected.Bytes().size(), 403u);
    EXPECT_EQ(call->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemProcedureCall read(Style(), Row(fbdformat::FbdProcedureCallKind, expected.Bytes()));
    EXPECT_EQ(read.GetParameters().procedureName, "Пуск");
    EXPECT_EQ(read.GetParameters().callType, 2);
    // The procedure name is kept apart from the element's text, so the text stays empty although
    // the name was read.
    EXPECT_EQ(read.GetText(), "");
    ASSERT_EQ(read.GetInputs().size(), 1u);
    EXPECT_EQ(read.GetInputs()[0]->GetDataType(), FbdLogical);
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
}

// The trailing 3 is the parameter count, which gives the message 1 + 3 = 4 inputs. The text is
// empty, so the tests can tell it from the dictionary and event names.
CFBDElemMessage::Parameters EventMessage() {
    return {"", 1, 7, "Насосы", 3, "Авария %d", "ВА1", 3};
}

TEST(CallElementsTest, TheMessageRecordByteForByte) {
    auto message = CFBDElemMessage::CreateNew(Style(), EventMessage());
    Place(*message);
    // Input 1 enables, the inputs 2 to 4 carry the event's parameters.
    ASSERT_EQ(message->GetInputs().size(), 4u);
    EXPECT_EQ(message->GetInputs()[0]->GetDataType(), FbdLogical);
    for (int32_t number = 2; number <= 4; ++number) {
        EXPECT_EQ(message->GetInputs()[static_cast<std::size_t>(number - 1)]->GetNumber(), number);
        EXPECT_EQ(message->GetContactType(number, true), FbdAnyType);
    }

    RecordBytes expected;
    expected.TopLevelHead(4).Text("", 128);
    Geometry(expected, 200, 77);
    Pens(expected, 0, Rgb(255, 255, 255), 0, Rgb(255, 255, 200));
    expected.Int32(0).Text("Arial Cyr", 64).Int16(0).Byte(0).Float(12);
    // Of the two fonts the name font comes first, with height 12, and the text font second, with
    // height 10. Only the second has a byte between face and alignment, so they take 75 and 76
    // bytes.
    expected.Int32(0).Text("Arial Cyr", 64).Byte(204).Int16(0).Byte(0).Float(10);
    expected.Byte(0).Int32(3).Int32(1).Int32(7).Int32(3);
    // The digit 1 is written as \x31 because a hex escape swallows every hex digit after it:
    // "\xC01" would be read as one oversized character. The record also puts the variable name
    // ahead of the dictionary and event names, unlike the order in EventMessage.
    expected.Text("\xC2\xC0\x31", 128).Text("\xCD\xE0\xF1\xEE\xF1\xFB", 128);
    expected.Text("\xC0\xE2\xE0\xF0\xE8\xFF %d", 128).Int32(3);
    ASSERT_EQ(expected.Bytes().size(), 747u);
    EXPECT_EQ(message->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemMessage read(Style(), Row(fbdformat::FbdMessageKind, expected.Bytes()));
    EXPECT_EQ(read.GetParameters().dictionaryName, "Насосы");
    EXPECT_EQ(read.GetParameters().eventName, "Авария %d");
    EXPECT_EQ(read.GetNameFont().height, 12);
    EXPECT_EQ(read.GetInputs().size(), 4u);
    EXPECT_EQ(read.GetText(), "");
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
}

// The version is taken from the style passed to the constructor, not from the message's row, so
// one row can be read both ways. Under OldSchemeVersion the type becomes 2, the codes, names and
// count are emptied, and only the enabling input is left; under version 5 the same row yields all
// four inputs.
TEST(CallElementsTest, AMessageOfAnOldSchemeKeepsOnlyItsText) {
    CFBDElemMessage::Parameters parameters = EventMessage();
    parameters.text = "Пуск";
    auto message = CFBDElemMessage::CreateNew(Style(), parameters);
    const FbdRecord row = message->MakeRecord();

    FbdRecord oldStyle = Style();
    oldStyle.SetInt(FbdField::FBDSchemeVersion, CFBDElemMessage::OldSchemeVersion);
    const CFBDElemMessage converted(oldStyle, row);
    const CFBDElemMessage::Parameters& read = converted.GetParameters();
    EXPECT_EQ(read.text, "Пуск");
    EXPECT_EQ(read.messageType, 2);
    EXPECT_EQ(read.dictionaryCode, 0);
    EXPECT_EQ(read.eventCode, 0);
    EXPECT_EQ(read.variableName, "");
    EXPECT_EQ(read.dictionaryName, "");
    EXPECT_EQ(read.eventName, "");
    EXPECT_EQ(read.parameterCount, 0);
    EXPECT_EQ(converted.GetInputs().size(), 1u);

    FbdRecord otherStyle = Style();
    otherStyle.SetInt(FbdField::FBDSchemeVersion, 5);
    EXPECT_EQ(CFBDElemMessage(otherStyle, row).GetInputs().size(), 4u);
}

// The number of inputs is one more than the stored count, held between 1 and MaxContactNumber: 2
// gives 3, -5 gives 1, and a billion stops at the maximum instead of creating that many contacts.
// The stored count itself is reported unchanged, so the limit applies to the contacts alone.
TEST(CallElementsTest, AStoredParameterCountIsKeptWithinTheInputsALineCanName) {
    struct Case {
        int32_t stored;
        std::size_t inputs;
    };
    const Case cases[] = {{-5, 1}, {0, 1}, {2, 3}, {1'000'000'000, static_cast<std::size_t>(MaxContactNumber)}};
    for (const Case& c : cases) {
        FbdRecord row = CFBDElemMessage::CreateNew(Style(), {})->MakeRecord();
        row.SetInt(FbdField::FBDMessageParamCount, c.stored);
        const CFBDElemMessage message(Style(), row);
        EXPECT_EQ(message.GetInputs().size(), c.inputs) << c.stored;
        EXPECT_EQ(message.GetInputs().back()->GetNumber(), static_cast<int32_t>(c.inputs));
        EXPECT_EQ(message.GetParameters().parameterCount, c.stored);
    }
}

TEST(CallElementsTest, TheConstantRecordByteForByte) {
    auto constant = CFBDElemConstant::CreateNew(Style(), {"Макс", FbdInteger16, 4, "100"});
    Place(*constant);
    RecordBytes expected;
    expected.TopLevelHead(4).Text("\xCC\xE0\xEA\xF1", 64).Int32(FbdInteger16).Text("100", 128);
    Geometry(expected, 75, 20);
    Pens(expected, Rgb(23, 26, 1), Rgb(0, 128, 192), Rgb(255, 255, 0), Rgb(0, 152, 225));
    expected.Int32(Rgb(255, 255, 255)).Text("Arial Cyr", 64).Byte(204).Int16(1).Byte(1).Float(10);
    expected.Byte(0).Int32(3).Int32(4);
    ASSERT_EQ(expected.Bytes().size(), 344u);
    EXPECT_EQ(constant->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemConstant read(Style(), Row(fbdformat::FbdConstantKind, expected.Bytes()));
    EXPECT_EQ(read.GetText(), "Макс");
    EXPECT_EQ(read.GetParameters().value, "100");
    EXPECT_TRUE(read.GetInputs().empty());
    ASSERT_EQ(read.GetOutputs().size(), 1u);
    // The data type stored in the constant's record also decides the type of its one output, with
    // no contact row involved.
    EXPECT_EQ(read.GetOutputs()[0]->GetDataType(), FbdInteger16);
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
}

TEST(CallElementsTest, TheExpressionRecordByteForByte) {
    auto expression = CFBDElemExpression::CreateNew(Style(), {"a & b", FbdLogical, 1, "b"});
    Place(*expression);
    // A new expression is written from the left, though the style centres it.
    EXPECT_EQ(Style().GetInt(FbdField::FBDExpressionTextAllign), 1);
    EXPECT_EQ(expression->GetTextFont().alignment, 0);
    RecordBytes expected;
    expected.TopLevelHead(4).Text("a & b", 1024).Int32(FbdLogical).Text("b", 1024);
    Geometry(expected, 75, 20);
    Pens(expected, Rgb(23, 26, 1), Rgb(255, 255, 255), 0, Rgb(255, 255, 225));
    expected.Int32(0).Text("Arial Cyr", 64).Byte(204).Int16(0).Byte(0).Float(10);
    expected.Byte(0).Int32(3).Int32(1);
    ASSERT_EQ(expected.Bytes().size(), 2200u);
    EXPECT_EQ(expression->MakeRecord().Bytes(), expected.Bytes());

    CFBDElemExpression read(Style(), Row(fbdformat::FbdExpressionKind, expected.Bytes()));
    EXPECT_EQ(read.GetText(), "a & b");
    EXPECT_EQ(read.GetOutputs()[0]->GetDataType(), FbdLogical);
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
}

// The text field is 1024 bytes wide and its last byte is kept for the terminating zero. After the
// 17-byte head that byte is at index 17 + 1023. A text of 1025 characters loses its "yz", and one
// of exactly 1023 comes back whole.
TEST(CallElementsTest, AnExpressionKeepsAtMost1023Characters) {
    const std::string kept(1023, 'x');
    auto expression = CFBDElemExpression::CreateNew(Style(), {kept + "yz", FbdReal32, 0, ""});
    const FbdRecord record = expression->MakeRecord();
    EXPECT_EQ(record.Bytes()[17 + 1023], 0);
    EXPECT_EQ(CFBDElemExpression(Style(), record).GetText(), kept);
    auto whole = CFBDElemExpression::CreateNew(Style(), {kept, FbdReal32, 0, ""});
    EXPECT_EQ(CFBDElemExpression(Style(), whole->MakeRecord()).GetText(), kept);
}

TEST(CallElementsTest, ACopyTakesTheSourceFieldsAndFonts) {
    // The second style differs from the source's in its message fonts, so finding "Arial Cyr" in
    // the copy proves that the fonts came from the source message and not from the style passed
    // in.
    FbdRecord other = Style();
    other.SetText(FbdField::FBDMessageNameFont, "Courier");
    other.SetText(FbdField::FBDMessageTextFont, "Courier");
    auto message = CFBDElemMessage::CreateNew(Style(), EventMessage());
    const CFBDElemMessage copy(other, *message);
    EXPECT_EQ(copy.GetNameFont().face, "Arial Cyr");
    EXPECT_EQ(copy.GetTextFont().face, "Arial Cyr");
    EXPECT_EQ(copy.GetParameters().eventName, "Авария %d");
    EXPECT_EQ(copy.GetInputs().size(), 4u);

    auto constant = CFBDElemConstant::CreateNew(Style(), {"Макс", FbdInteger16, 4, "100"});
    const CFBDElemConstant constantCopy(other, *constant);
    EXPECT_EQ(constantCopy.GetParameters().value, "100");
    EXPECT_EQ(constantCopy.GetOutputs()[0]->GetDataType(), FbdInteger16);
}

TEST(CallElementsTest, EachKindVisitsItsOwnSlot) {
    std::unique_ptr<CFBDElement> elements[] = {
        CFBDElemFunction::CreateNew(Style(), {}), CFBDElemProcedureCall::CreateNew(Style(), {}),
        CFBDElemMessage::CreateNew(Style(), {}), CFBDElemConstant::CreateNew(Style(), {}),
        CFBDElemExpression::CreateNew(Style(), {})};
    for (const auto& element : elements) {
        // A fresh recorder for each element starts with an empty slot, so an Accept that called
        // nothing cannot pass on the name left by the element before it.
        SlotRecorder recorder;
        element->Accept(recorder);
        EXPECT_EQ(recorder.slot, StyleBlockName(element->GetKind()));
    }
}

} // namespace
