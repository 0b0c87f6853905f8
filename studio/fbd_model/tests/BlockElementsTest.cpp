/*
 * Checks the block elements of a scheme: their stored records, default sizes, contact points,
 * resizing, copying and visitor dispatch. The record tests build the expected bytes by hand,
 * compare them with what MakeRecord writes, then construct an element from those same bytes and
 * read its properties back. Most of the other tests concern the if block, whose divider is kept as
 * an absolute coordinate and so has to follow each move, resize and load. Elements come from
 * CreateNew with the shared style, and tests that need a position set it afterwards.
 */
#include "ElementTestSupport.h"
#include "RecordBytes.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <gtest/gtest.h>
#include <string>

using fbdformat::FbdField;

namespace {

using namespace studio;
using fbdformat::FbdRecord;
using namespace studio::testing;

// Head, Geometry, Frame and the contact style of an element at (300, 200) of the shipped look, with the
// exit's colours.
RecordBytes MarkerStart(int32_t id, float height) {
    // This part takes 63 bytes: 17 for the head, 16 for position and size, 16 for the frame and 14
    // for the contact style. The order of the calls is the order of the fields in the record.
    RecordBytes bytes;
    bytes.Int32(id).Int32(1).Int32(fbdformat::FbdConditionalOpKind).Int32(4).Byte(1);
    bytes.Float(300).Float(200).Float(75).Float(height);
    bytes.Int32(Rgb(119, 200, 11)).Int32(1).Int16(0).Int32(Rgb(125, 224, 241)).Int16(6);
    bytes.Int32(Rgb(119, 200, 11)).Int16(1).Int16(0).Int32(Rgb(187, 141, 242)).Int16(6);
    return bytes;
}

// Adds 75 bytes, 64 of them the fixed-width face name. It returns the same object it was given, so
// the caller can chain the remaining fields.
RecordBytes& NameFont(RecordBytes& bytes, int32_t color, uint8_t alignment) {
    return bytes.Int32(color).Text("Arial Cyr", 64).Int16(0).Byte(alignment).Float(10);
}

// The values must agree with the numbers written into the expected records: id 5, position (300,
// 200) and the run order 7 that ends them. Change one here and the byte comparisons fail.
template <typename Element> void PlaceAsStored(Element& element) {
    element.SetId(5);
    element.SetContainer(fbdformat::FbdConditionalOpKind, 4, 1);
    element.MoveTo(300, 200);
    element.SetCommented(true);
    element.SetRunOrder(7);
}

TEST(BlockElementsTest, TheExitRecordByteForByte) {
    auto exit = CFBDElemExit::CreateNew(Style());
    PlaceAsStored(*exit);
    RecordBytes expected = MarkerStart(5, 20);
    NameFont(expected, Rgb(255, 255, 255), 1).Byte(1).Int32(7);
    // 63 bytes of start, 75 of name font and 5 for the closing byte and run order. ASSERT stops
    // the test here, so a slip in the expected record is not mistaken for a fault in the element.
    ASSERT_EQ(expected.Bytes().size(), 143u);
    EXPECT_EQ(exit->MakeRecord().Bytes(), expected.Bytes());

    const CFBDElemExit read(Style(), Row(fbdformat::FbdExitKind, expected.Bytes()));
    EXPECT_EQ(read.GetId(), 5);
    EXPECT_EQ(read.GetOwnerSection(), 1);
    EXPECT_EQ(read.GetRect(), (FbdRect{300, 200, 375, 220}));
    EXPECT_TRUE(read.IsCommented());
    EXPECT_EQ(read.GetRunOrder(), 7);
    EXPECT_EQ(read.GetNameFont().face, "Arial Cyr");
    ASSERT_EQ(read.GetInputs().size(), 1u);
    EXPECT_EQ(read.GetInputs()[0]->GetDataType(), FbdLogical);
    EXPECT_TRUE(read.GetOutputs().empty());
}

TEST(BlockElementsTest, TheIfBlockRecordByteForByte) {
    auto block = CFBDElemConditionalOp::CreateNew(Style());
    PlaceAsStored(*block);
    RecordBytes expected;
    expected.Int32(5).Int32(1).Int32(fbdformat::FbdConditionalOpKind).Int32(4).Byte(1);
    // The third float is the divider, stored as an absolute coordinate between position and size:
    // 200 + 50 / 2 = 225. It makes this record 4 bytes longer than the exit's, 147 against 143.
    expected.Float(300).Float(200).Float(225).Float(75).Float(50);
    expected.Int32(Rgb(119, 200, 11)).Int32(1).Int16(0).Int32(Rgb(55, 170, 240)).Int16(-1);
    expected.Int32(Rgb(119, 200, 11)).Int16(1).Int16(0).Int32(Rgb(119, 130, 231)).Int16(6);
    NameFont(expected, 0, 0).Byte(1).Int32(7);
    ASSERT_EQ(expected.Bytes().size(), 147u);
    EXPECT_EQ(block->MakeRecord().Bytes(), expected.Bytes());

    const CFBDElemConditionalOp read(Style(), Row(fbdformat::FbdConditionalOpKind, expected.Bytes()));
    EXPECT_EQ(read.GetDividerY(), 225);
    EXPECT_EQ(read.GetRect(), (FbdRect{300, 200, 375, 250}));
}

TEST(BlockElementsTest, TheOrderBlockRecordByteForByte) {
    auto block = CFBDElemBlockOrder::CreateNew(Style());
    PlaceAsStored(*block);
    RecordBytes expected;
    expected.Int32(5).Int32(1).Int32(fbdformat::FbdConditionalOpKind).Int32(4).Byte(1);
    expected.Float(300).Float(200).Float(75).Float(50);
    // The name font follows the frame directly. Without the 14 bytes of contact style the record
    // is 143 - 14 = 129 bytes long, which fits an element that has no inputs.
    expected.Int32(0).Int32(1).Int16(0).Int32(Rgb(255, 255, 255)).Int16(-1);
    NameFont(expected, 0, 0).Byte(1).Int32(7);
    ASSERT_EQ(expected.Bytes().size(), 129u);
    EXPECT_EQ(block->MakeRecord().Bytes(), expected.Bytes());
    CFBDElemBlockOrder read(Style(), Row(fbdformat::FbdBlockOrderKind, expected.Bytes()));
    EXPECT_TRUE(read.GetInputs().empty());
    // Writing the loaded element again must give the same bytes, so nothing is lost or altered by
    // a load and save.
    EXPECT_EQ(read.MakeRecord().Bytes(), expected.Bytes());
}

TEST(BlockElementsTest, TheCommentRecordByteForByte) {
    auto comment = CFBDElemComment::CreateNew(Style(), "Пуск насоса");
    comment->SetId(3);
    comment->MoveTo(10, 20);
    RecordBytes expected;
    // The text is stored in code page 1251, one byte a letter (П is CF), in a field of 1024 bytes.
    // The element takes and returns it in the encoding of the source literals.
    expected.Int32(3).Text("\xCF\xF3\xF1\xEA \xED\xE0\xF1\xEE\xF1\xE0", 1024);
    expected.Float(10).Float(20).Float(80).Float(20);
    expected.Int32(Rgb(23, 26, 1)).Int32(1).Int16(0).Int32(Rgb(255, 255, 255)).Int16(6);
    expected.Int32(0).Text("Times New Roman Cyr", 64).Byte(204).Int16(0).Byte(0).Float(10);
    expected.Int32(0).Int32(0).Int32(0).Byte(0);
    ASSERT_EQ(expected.Bytes().size(), 1149u);
    EXPECT_EQ(comment->MakeRecord().Bytes(), expected.Bytes());
    EXPECT_EQ(comment->GetLevel(), 0);
    // GetText stays empty for a comment; its words are reached through GetCommentText.
    EXPECT_EQ(comment->GetText(), "");

    FbdRecord row = Row(fbdformat::FbdCommentKind, expected.Bytes());
    // Level and owner are zero in the bytes above, so they are set by field here to prove that the
    // constructor reads them.
    row.SetInt(FbdField::FBDLevel, 2);
    row.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdBlockOrderKind);
    const CFBDElemComment read(Style(), row);
    EXPECT_EQ(read.GetCommentText(), "Пуск насоса");
    EXPECT_EQ(read.GetLevel(), 2);
    EXPECT_EQ(read.GetOwnerKind(), fbdformat::FbdBlockOrderKind);
    EXPECT_FALSE(read.IsCommented());
    EXPECT_EQ(read.GetTextFont().language, 204);
}

TEST(BlockElementsTest, ACommentKeepsAtMost1023Characters) {
    const std::string kept(1023, 'k');
    auto comment = CFBDElemComment::CreateNew(Style(), kept + "xyz");
    const FbdRecord record = comment->MakeRecord();
    // The text begins after the 4-byte id. Its last kept character is at offset 4 + 1022, and the
    // closing zero takes the last of the 1024 bytes, so "xyz" is dropped.
    EXPECT_EQ(record.Bytes()[4 + 1022], 'k');
    EXPECT_EQ(record.Bytes()[4 + 1023], 0);
    EXPECT_EQ(CFBDElemComment(Style(), record).GetCommentText(), kept);

    // Exactly 1023 characters is the longest text that survives whole, and the setter must allow
    // it as well.
    comment->SetCommentText(kept);
    EXPECT_EQ(CFBDElemComment(Style(), comment->MakeRecord()).GetCommentText(), kept);
}

TEST(BlockElementsTest, NewElementsTakeTheStyleSizeWithinTheirMinimum) {
    struct Case {
        std::unique_ptr<CFBDElement> element;
        int32_t width;
        int32_t height;
        std::size_t inputs;
    };
    // A unique_ptr cannot be copied, so the cases are held in a plain array, which is initialised
    // in place; a vector built from such a list would not compile.
    Case cases[] = {
        {CFBDElemExit::CreateNew(Style()), 75, 20, 1},       {CFBDElemBreak::CreateNew(Style()), 75, 20, 1},
        {CFBDElemSequenceOp::CreateNew(Style()), 75, 50, 1}, {CFBDElemConditionalOp::CreateNew(Style()), 75, 50, 1},
        {CFBDElemBlockOrder::CreateNew(Style()), 75, 50, 0}, {CFBDElemComment::CreateNew(Style(), ""), 80, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element->GetWidth(), c.width) << c.element->GetKind();
        EXPECT_EQ(c.element->GetHeight(), c.height) << c.element->GetKind();
        EXPECT_EQ(c.element->GetInputs().size(), c.inputs) << c.element->GetKind();
        EXPECT_EQ(c.element->GetId(), 0);
        EXPECT_EQ(c.element->GetText(), "");
    }
}

TEST(BlockElementsTest, TheLoopAndIfBlocksHoldTheirInputNearTheTop) {
    auto loop = CFBDElemSequenceOp::CreateNew(Style());
    loop->SetBounds(100, 200, 80, 120);
    // The contact point lies 4 left of the block and 11 below its top, whatever the height. The
    // exit below, with the same bounds, has it at mid-height: 200 + 120 / 2 = 260.
    EXPECT_EQ(loop->GetContactPoint(1, true), (FbdPoint{96, 211}));
    auto exit = CFBDElemExit::CreateNew(Style());
    exit->SetBounds(100, 200, 80, 120);
    EXPECT_EQ(exit->GetContactPoint(1, true), (FbdPoint{96, 260}));
}

TEST(BlockElementsTest, TheIfDividerFollowsTheBlock) {
    auto block = CFBDElemConditionalOp::CreateNew(Style());
    EXPECT_EQ(block->GetRect(), (FbdRect{0, 0, 75, 50}));
    EXPECT_EQ(block->GetDividerY(), 25);
    block->MoveTo(300, 200);
    EXPECT_EQ(block->GetDividerY(), 225);
    EXPECT_EQ(block->GetContactPoint(1, true), (FbdPoint{296, 211}));
    // The divider moves by the same 5 as the block, from 225 to 230. The opposite move two lines
    // down restores the position that the checks below rely on.
    block->MoveBy(-10, 5);
    EXPECT_EQ(block->GetDividerY(), 230);
    block->MoveBy(10, -5);

    // The divider's own coordinate belongs to the lower section: 225 gives section 1 and 224 gives
    // section 0.
    EXPECT_EQ(block->HitSectionDivider(0, 225), 1);
    EXPECT_EQ(block->HitSectionDivider(0, 224), 0);
    EXPECT_EQ(block->GetSectionDividerRect(0), (FbdRect{300, 200, 375, 225}));
    EXPECT_EQ(block->GetSectionDividerRect(1), (FbdRect{300, 225, 375, 250}));
    // There are two sections, so index 2 yields an empty rectangle.
    EXPECT_EQ(block->GetSectionDividerRect(2), (FbdRect{}));
    struct Hit {
        int32_t x;
        int32_t y;
        bool divider;
    };
    // The grab zone is not symmetric: 297 hits, 3 left of the block, but on the right 377 is the
    // last hit, 2 past the edge at 375. Likewise 222 and 227 hit while 228 misses.
    const Hit hits[] = {{297, 222, true}, {377, 227, true}, {296, 225, false}, {378, 225, false}, {330, 228, false}};
    for (const Hit& hit : hits)
        EXPECT_EQ(block->HitDivider(hit.x, hit.y), hit.divider) << hit.x << "," << hit.y;
}

TEST(BlockElementsTest, TheIfDividerNeverRisesAboveItsFloor) {
    struct Case {
        int32_t dy;
        int32_t divider;
        int32_t height;
    };
    // The floor is 20 below the top, so -1000 moves the divider by just 5, to 220. The height
    // changes by the same amount, 50 to 45, which leaves the lower section 25 tall.
    const Case cases[] = {{-1000, 220, 45}, {-3, 222, 47}, {30, 255, 80}, {0, 225, 50}};
    for (const Case& c : cases) {
        auto block = CFBDElemConditionalOp::CreateNew(Style());
        block->MoveTo(300, 200);
        // The first argument has no effect on the block, as the unchanged x shows.
        block->MoveDivider(99, c.dy);
        EXPECT_EQ(block->GetDividerY(), c.divider) << c.dy;
        EXPECT_EQ(block->GetHeight(), c.height) << c.dy;
        EXPECT_EQ(block->GetX(), 300);
    }
}

TEST(BlockElementsTest, ResizingTheIfBlockKeepsItsEdgesAwayFromTheDivider) {
    // The block at (300, 200), 75 × 50, divided at 225; half its minimum height is 25.
    const ResizeCase cases[] = {
        {300, 200, 0, 100, {300, 200, 375, 250}},   {375, 200, 0, -30, {300, 170, 375, 250}},
        {375, 250, 10, -100, {300, 200, 385, 250}}, {300, 250, 100, 40, {325, 200, 375, 290}},
        {300, 200, 0, 3, {300, 200, 375, 250}},
    };
    for (const ResizeCase& c : cases) {
        auto block = CFBDElemConditionalOp::CreateNew(Style());
        block->MoveTo(300, 200);
        ExpectResize(*block, c);
    }
}

TEST(BlockElementsTest, AStoredDividerOutsideTheBlockIsBroughtInside) {
    auto block = CFBDElemConditionalOp::CreateNew(Style());
    block->MoveTo(300, 200);
    FbdRecord record = block->MakeRecord();
    // Loading limits the divider to the block's edges, 200 and 250, and not to the floor of 220
    // that applies when it is dragged. A value in between, such as 230, is kept.
    const std::pair<float, int32_t> cases[] = {{-5000.0f, 200}, {9000.0f, 250}, {230.0f, 230}};
    for (const auto& [stored, divider] : cases) {
        record.SetFloat(FbdField::FBDSeparatorPos, stored);
        EXPECT_EQ(CFBDElemConditionalOp(Style(), record).GetDividerY(), divider) << stored;
    }
}

TEST(BlockElementsTest, ACopyKeepsTheSourceLookButTakesTheStyleCommentedColours) {
    // The second style differs from the first both in fields a copy must ignore and in the two it
    // must take, so each check below shows which side a value came from.
    FbdRecord other = Style();
    other.SetInt(FbdField::FBDExitLineColor, Rgb(1, 2, 3));
    other.SetInt(FbdField::FBDExitContFillColor, Rgb(4, 5, 6));
    other.SetText(FbdField::FBDExitNameFont, "Courier");
    other.SetInt(FbdField::FBDIsCommentLineColor, Rgb(7, 8, 9));
    other.SetInt(FbdField::FBDIsCommentNameColor, Rgb(10, 11, 12));

    auto source = CFBDElemExit::CreateNew(Style());
    source->SetBounds(10, 10, 90, 30);
    const CFBDElemExit copy(other, *source);
    EXPECT_EQ(copy.GetLinePen().color, Rgb(119, 200, 11));
    EXPECT_EQ(copy.GetContactFill().color, Rgb(187, 141, 242));
    EXPECT_EQ(copy.GetNameFont().face, "Arial Cyr");
    EXPECT_EQ(copy.GetCommentedLineColor(), Rgb(7, 8, 9));
    EXPECT_EQ(copy.GetCommentedNameColor(), Rgb(10, 11, 12));
    EXPECT_EQ(copy.GetRect(), (FbdRect{10, 10, 100, 40}));
    EXPECT_EQ(copy.GetInputs().size(), 1u);

    auto block = CFBDElemConditionalOp::CreateNew(Style());
    block->MoveTo(0, 100);
    block->MoveDivider(0, 20);
    // The source divider is at 100 + 25 + 20 = 145. The copy must carry it over, since a default
    // divider would be back at half the height.
    EXPECT_EQ(CFBDElemConditionalOp(other, *block).GetDividerY(), 145);
    auto comment = CFBDElemComment::CreateNew(Style(), "текст");
    EXPECT_EQ(CFBDElemComment(other, *comment).GetCommentText(), "текст");
}

TEST(BlockElementsTest, EachKindVisitsItsOwnSlot) {
    struct Case {
        std::unique_ptr<CFBDElement> element;
        std::string slot;
    };
    Case cases[] = {
        {CFBDElemExit::CreateNew(Style()), "Exit"},
        {CFBDElemBreak::CreateNew(Style()), "Break"},
        {CFBDElemSequenceOp::CreateNew(Style()), "SequenceOp"},
        {CFBDElemConditionalOp::CreateNew(Style()), "ConditionalOp"},
        {CFBDElemBlockOrder::CreateNew(Style()), "BlockOrder"},
        {CFBDElemComment::CreateNew(Style(), ""), "Comment"},
    };
    for (Case& c : cases) {
        // A fresh recorder for each element keeps a slot name left by the previous one from
        // passing the check.
        SlotRecorder recorder;
        c.element->Accept(recorder);
        EXPECT_EQ(recorder.slot, c.slot);
        // The style block name for a kind must be the same word as its visitor slot, so a new kind
        // has to agree in both places.
        EXPECT_EQ(StyleBlockName(c.element->GetKind()), c.slot);
    }
}

} // namespace
