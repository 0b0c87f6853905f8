/*
 * Checks the behaviour that diagram elements share, through a test subclass that adds no fields:
 * laying out contacts, keeping a minimum size, resizing, hit testing, recording attached lines,
 * copying, and storing element and contact rows. Size and contacts depend on each other: the
 * contact count raises the minimum height, and the height spaces the contacts. Contact numbers
 * start at 1, with inputs and outputs counted separately. Where a test needs a line, it passes the
 * address of an int as the pointer, so the element may compare that pointer but must not read
 * through it.
 */
#include "studio/fbd_model/CFBDElement.h"

#include "ElementTestSupport.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using fbdformat::FbdField;

namespace {

using namespace studio;
using namespace studio::testing;
using fbdformat::FbdRecord;

// An element of the base's own behaviour: the function kind's table and style block, no fields of its own.
class PlainElement final : public CFBDElement {
public:
    // The contacts are appended before BuildNew, so the build runs with both sides complete. The
    // build steps sit in these constructors because a virtual call made while the base is being
    // constructed would not reach this class's overrides.
    PlainElement(const FbdRecord& style, int inputs, int outputs, Size baseMinimum = {40, 6})
        : CFBDElement(fbdformat::FbdFunctionKind, 0, baseMinimum) {
        for (int number = 1; number <= inputs; ++number)
            AppendContact(std::make_unique<CFBDContact>(this, true, number, FbdLogical, ""));
        for (int number = 1; number <= outputs; ++number)
            AppendContact(std::make_unique<CFBDContact>(this, false, number, FbdReal32, ""));
        BuildNew(style);
    }
    PlainElement(const FbdRecord& style, const FbdRecord& record)
        : CFBDElement(fbdformat::FbdFunctionKind, record.RecordId(), {40, 6}) {
        BuildFromRecord(style, record);
    }
    PlainElement(const FbdRecord& style, const PlainElement& source) : CFBDElement(source) {
        BuildAsCopy(style, source);
    }

    void Accept(CFBDSchemeVisitor&) override {}

protected:
    void ReadFields(const FbdRecord&) override {}
    void WriteFields(FbdRecord&) const override {}
};

// The free height is shared out as equal gaps above, between and below the contacts, after 3 units
// at the top, half of the base minimum 6. With three inputs the tops are 107.25, 120.5 and 133.75,
// which truncate to 107, 120 and 133. A gap of 0.5 gives 103.5, 113 and 122.5. With six inputs no
// height is left over, so they stand 9 apart from 103.
TEST(CFBDElementTest, ContactsSpreadEvenlyOverTheHeightLessTheBaseMinimum) {
    struct Case {
        int inputs;
        int outputs;
        int32_t height;
        int32_t baseHeight;
        int32_t grownHeight;
        std::vector<int32_t> inputTops;
        std::vector<int32_t> outputTops;
    };
    // At y = 100: with 3 inputs the spacing is (50 − 6 − 27) / 4 = 4.25, and the tops are truncated.
    const Case cases[] = {
        {3, 1, 50, 6, 50, {107, 120, 133}, {120}},
        // Spacing 0.5: the fractions add up before the tops are truncated.
        {3, 0, 35, 6, 35, {103, 113, 122}, {}},
        {0, 0, 50, 6, 50, {}, {}},
        {1, 2, 30, 6, 30, {110}, {105, 116}},
        {6, 0, 20, 6, 60, {103, 112, 121, 130, 139, 148}, {}},
        {0, 0, 5, 20, 20, {}, {}},
    };
    for (const Case& c : cases) {
        PlainElement element(Style(), c.inputs, c.outputs, {40, c.baseHeight});
        element.SetBounds(30, 100, 60, c.height);
        // Each contact needs 9 units, and the longer side decides. Six inputs need 6 × 9 + 6 = 60,
        // so the requested 20 grows to 60.
        EXPECT_EQ(element.GetMinHeight(), 9 * std::max(c.inputs, c.outputs) + c.baseHeight);
        EXPECT_EQ(element.GetHeight(), c.grownHeight) << c.inputs << "/" << c.outputs;
        EXPECT_EQ(Tops(element.GetInputs()), c.inputTops) << c.inputs << "/" << c.outputs;
        EXPECT_EQ(Tops(element.GetOutputs()), c.outputTops) << c.inputs << "/" << c.outputs;
        // Contacts are 9 units wide and sit across the frame, beginning 4 units left of it: 30 - 4
        // = 26, and at the right edge 90 - 4 = 86.
        for (const auto& contact : element.GetInputs())
            EXPECT_EQ(contact->GetX(), 26);
        for (const auto& contact : element.GetOutputs())
            EXPECT_EQ(contact->GetX(), 86);
    }
}

TEST(CFBDElementTest, LinesAttachBesideTheFrame) {
    PlainElement element(Style(), 1, 1);
    element.SetBounds(100, 200, 60, 30);
    // An input is joined at its left edge, an output just past its right one: 160 - 4 + 9 = 165.
    // Both take the row 5 units below the contact's top.
    EXPECT_EQ(element.GetContactPoint(1, true), (FbdPoint{96, element.GetInputs()[0]->GetY() + 5}));
    EXPECT_EQ(element.GetContactPoint(1, false), (FbdPoint{165, element.GetOutputs()[0]->GetY() + 5}));
}

TEST(CFBDElementTest, SetBoundsKeepsTheMinimumSize) {
    PlainElement element(Style(), 2, 0);
    // Two inputs make the minimum 40 × 24, so a request for 15 × 3 gives a rectangle reaching to
    // (50, 44) while the top-left corner stays put.
    element.SetBounds(10, 20, 15, 3);
    EXPECT_EQ(element.GetRect(), (FbdRect{10, 20, 50, 44}));
    element.SetRect({0, 0, 100, 80});
    EXPECT_EQ(element.GetRect(), (FbdRect{0, 0, 100, 80}));
}

TEST(CFBDElementTest, ResizeHandlesAreTheSquaresAroundTheCorners) {
    PlainElement element(Style(), 0, 0);
    element.SetBounds(100, 100, 60, 40);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t handle;
    };
    // Handles are numbered clockwise from the top-left, and 0 means none. Each square runs from 4
    // units before the corner to 3 after it, so 96 and 103 hit while 104 misses.
    const Case cases[] = {
        {100, 100, 1}, {96, 96, 1},   {103, 103, 1}, {104, 100, 0}, {100, 104, 0}, {160, 100, 2},
        {156, 96, 2},  {163, 103, 2}, {164, 100, 0}, {160, 140, 3}, {100, 140, 4}, {130, 120, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(element.HitResizeHandle(c.x, c.y), c.handle) << c.x << "," << c.y;
        EXPECT_EQ(element.GetGrabbedHandle(), c.handle);
    }
    // On a flat element the squares overlap: the top-left one is tested first.
    element.SetBounds(100, 100, 40, 6);
    EXPECT_EQ(element.HitResizeHandle(103, 103), 1);
    EXPECT_EQ(element.HitResizeHandle(103, 104), 4);
}

// The corner opposite the grabbed one stays fixed, and the minimum stops the moving side. Pushing
// the left side right by 100 stops at 160 - 40 = 120; pulling the bottom up by 100 stops at 100 +
// 6 = 106. A grab at (130, 120) holds no handle, so nothing changes.
TEST(CFBDElementTest, ResizingStaysWithinTheMinimumSize) {
    // An element at (100, 100), 60 × 40, minimum 40 × 6.
    const ResizeCase cases[] = {
        {100, 100, 100, 0, {120, 100, 160, 140}},  {100, 100, -10, -5, {90, 95, 160, 140}},
        {160, 100, -100, 0, {100, 100, 140, 140}}, {160, 140, 15, 25, {100, 100, 175, 165}},
        {100, 140, 0, -100, {100, 100, 160, 106}}, {160, 100, 0, 100, {100, 134, 160, 140}},
        {130, 120, 50, 50, {100, 100, 160, 140}},
    };
    for (const ResizeCase& c : cases) {
        PlainElement element(Style(), 0, 0);
        element.SetBounds(100, 100, 60, 40);
        ExpectResize(element, c);
    }
}

TEST(CFBDElementTest, HitTestsLeaveOutTheRightAndBottomEdges) {
    PlainElement element(Style(), 1, 0);
    element.SetBounds(10, 20, 40, 30);
    EXPECT_TRUE(element.HitTest(10, 20));
    EXPECT_TRUE(element.HitTest(49, 49));
    EXPECT_FALSE(element.HitTest(50, 20));
    EXPECT_FALSE(element.HitTest(10, 50));
    // The corner (50, 50) must lie inside too, so the rectangle has to reach past it.
    EXPECT_TRUE(element.IsInRect({10, 20, 51, 51}));
    EXPECT_FALSE(element.IsInRect({10, 20, 50, 51}));
    EXPECT_TRUE(element.IntersectsRect({49, 49, 60, 60}));
    EXPECT_FALSE(element.IntersectsRect({50, 20, 60, 60}));
    // A contact is tested over its own 9 units, which reach outside the frame. A point inside the
    // element but off the contact gives null.
    const CFBDContact& input = *element.GetInputs()[0];
    EXPECT_EQ(element.HitContact(input.GetX(), input.GetY()), &input);
    EXPECT_EQ(element.HitContact(input.GetX() + 9, input.GetY()), nullptr);
    EXPECT_EQ(element.HitContact(30, 30), nullptr);
}

TEST(CFBDElementTest, AContactNumberOutsideItsSideNamesNoContact) {
    PlainElement element(Style(), 1, 1);
    int line = 0;
    auto* connection = reinterpret_cast<CFBDConnection*>(&line);
    // The three values are one past the end, one before the first, and a negative that turns into
    // a huge unsigned number on its way into AttachConnection.
    for (const int32_t number : {2, 0, -1}) {
        element.AttachConnection(connection, static_cast<uint32_t>(number), true);
        EXPECT_TRUE(element.GetConnections().empty());
        EXPECT_EQ(element.GetContactType(number, true), -1);
        EXPECT_EQ(element.SetContactType(number, true, FbdInteger8), -1);
        EXPECT_EQ(element.GetContactPoint(number, true), (FbdPoint{0, 0}));
        EXPECT_FALSE(element.IsContactConnected(number, true));
        EXPECT_FALSE(element.RemoveContact(number));
    }
    EXPECT_FALSE(element.IsContactConnected(1, true));
    EXPECT_EQ(element.SetContactType(1, false, FbdInteger8), 1);
    EXPECT_EQ(element.GetContactType(1, false), FbdInteger8);
}

TEST(CFBDElementTest, ALineIsRecordedOncePerElement) {
    PlainElement element(Style(), 2, 1);
    int lines[2] = {};
    auto* first = reinterpret_cast<CFBDConnection*>(&lines[0]);
    auto* second = reinterpret_cast<CFBDConnection*>(&lines[1]);
    element.AttachConnection(first, 2, true);
    // The same line arriving at a second contact of the element, as when an output feeds the
    // element's own input, adds no record; the first contact stays the recorded one.
    element.AttachConnection(first, 1, false);
    element.AttachConnection(second, 1, false);
    ASSERT_EQ(element.GetConnections().size(), 2u);
    EXPECT_EQ(element.GetConnections()[0].number, 2u);
    EXPECT_TRUE(element.GetConnections()[0].input);
    EXPECT_TRUE(element.IsContactConnected(2, true));
    // The answer for output 1 stays false although the second line is recorded there, so it does
    // not stand for the list of connections.
    EXPECT_FALSE(element.IsContactConnected(1, false));

    element.DetachConnection(first, 2, true);
    EXPECT_FALSE(element.IsContactConnected(2, true));
    ASSERT_EQ(element.GetConnections().size(), 1u);
    EXPECT_EQ(element.GetConnections()[0].line, second);
}

// A line about to be deleted must not stay with the element because the contact it ended at was removed first.
TEST(CFBDElementTest, ALineIsForgottenEvenWhenItsContactHasGone) {
    PlainElement element(Style(), 2, 1);
    int line = 0;
    auto* connection = reinterpret_cast<CFBDConnection*>(&line);
    element.AttachConnection(connection, 2, true);
    ASSERT_TRUE(element.RemoveContact(2));
    // Contact 2 can no longer be found, so the record has to be dropped by the line itself.
    element.DetachConnection(connection, 2, true);
    EXPECT_TRUE(element.GetConnections().empty());
}

TEST(CFBDElementTest, AddedContactsAreKeptInNumberOrder) {
    PlainElement element(Style(), 0, 0);
    element.SetBounds(0, 0, 40, 6);
    for (const int32_t number : {3, 1, 2})
        element.AddContact(std::make_unique<CFBDContact>(&element, true, number, FbdInteger16, ""));
    ASSERT_EQ(element.GetInputs().size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(element.GetInputs()[static_cast<std::size_t>(i)]->GetNumber(), i + 1);
    // Three inputs push the height from 6 to 3 × 9 + 6 = 33.
    EXPECT_EQ(element.GetHeight(), 33);
    EXPECT_TRUE(element.RemoveContact(2));
    // Removal leaves the other numbers alone, so from here on the index is no longer the number
    // less one.
    EXPECT_EQ(element.GetInputs()[1]->GetNumber(), 3);
}

TEST(CFBDElementTest, OnlineValuesReachExistingOutputsOnly) {
    PlainElement element(Style(), 1, 2);
    element.SetOutputValue(1, "3");
    element.SetOutputValue(1, "5");
    EXPECT_EQ(element.GetOutputs()[0]->GetCurrentValue(), "5");
    EXPECT_EQ(element.GetOutputs()[0]->GetPreviousValue(), "3");
    for (const int32_t number : {0, 3, -1})
        element.SetOutputValue(number, "7");
    EXPECT_EQ(element.GetOutputs()[0]->GetCurrentValue(), "5");
    EXPECT_EQ(element.GetOutputs()[1]->GetCurrentValue(), "");
    // Input 1 shares its number with the output that was written, and still stays empty.
    EXPECT_EQ(element.GetInputs()[0]->GetCurrentValue(), "");
}

TEST(CFBDElementTest, ABreakpointIsEnabledOnlyWhileItIsSet) {
    PlainElement element(Style(), 0, 0);
    // Enabling needs a breakpoint that is already set. Setting one also enables it, and once it is
    // cleared a later enable call has no effect.
    element.EnableBreakpoint(true);
    EXPECT_FALSE(element.IsBreakpointEnabled());
    element.SetBreakpoint();
    EXPECT_TRUE(element.HasBreakpoint());
    EXPECT_TRUE(element.IsBreakpointEnabled());
    element.EnableBreakpoint(false);
    EXPECT_FALSE(element.IsBreakpointEnabled());
    element.ClearBreakpoint();
    element.EnableBreakpoint(true);
    EXPECT_FALSE(element.HasBreakpoint());
    EXPECT_FALSE(element.IsBreakpointEnabled());
}

TEST(CFBDElementTest, ACopyHasNoIdNoLinesAndContactsOfItsOwn) {
    PlainElement source(Style(), 2, 1);
    source.SetId(17);
    source.SetBounds(5, 6, 70, 40);
    source.SetContainer(fbdformat::FbdConditionalOpKind, 3, 1);
    source.SetLinePen({Rgb(1, 2, 3), 2, 0});
    source.SetCommented(true);
    source.SetSelected(true);
    source.SetRunOrder(4);
    source.SetBreakpoint();
    int line = 0;
    source.AttachConnection(reinterpret_cast<CFBDConnection*>(&line), 1, true);
    source.SetOutputValue(1, "9");

    // The copy keeps the rectangle, container, pen and commented state. It does not take over the
    // id, lines, selection, run order, breakpoint or online values.
    const PlainElement copy(Style(), source);
    EXPECT_EQ(copy.GetId(), 0);
    EXPECT_EQ(copy.GetRect(), source.GetRect());
    EXPECT_EQ(copy.GetOwnerKind(), fbdformat::FbdConditionalOpKind);
    EXPECT_EQ(copy.GetOwnerSection(), 1);
    EXPECT_EQ(copy.GetLinePen(), source.GetLinePen());
    EXPECT_TRUE(copy.IsCommented());
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ(copy.GetRunOrder(), 0);
    EXPECT_FALSE(copy.HasBreakpoint());
    EXPECT_TRUE(copy.GetConnections().empty());
    ASSERT_EQ(copy.GetInputs().size(), 2u);
    ASSERT_EQ(copy.GetOutputs().size(), 1u);
    EXPECT_NE(copy.GetInputs()[0].get(), source.GetInputs()[0].get());
    EXPECT_EQ(copy.GetInputs()[0]->GetOwner(), &copy);
    EXPECT_FALSE(copy.GetInputs()[0]->IsConnected());
    EXPECT_EQ(copy.GetOutputs()[0]->GetCurrentValue(), "");
    EXPECT_EQ(Tops(copy.GetInputs()), Tops(source.GetInputs()));
}

TEST(CFBDElementTest, StoredGeometryIsTruncatedTowardZero) {
    struct Case {
        float stored;
        int32_t units;
    };
    // Converting a NaN or an out-of-range float to an integer is undefined in C++, so such values
    // need handling of their own: NaN becomes 0, and huge or infinite values stop at the
    // coordinate limit of their sign.
    const Case cases[] = {
        {10.9f, 10},
        {-3.7f, -3},
        {0.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e30f, MaxSchemeCoordinate},
        {-std::numeric_limits<float>::infinity(), -MaxSchemeCoordinate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToSchemeUnits(c.stored), c.units) << c.stored;

    FbdRecord record(fbdformat::SchemeTable(fbdformat::FbdFunctionKind));
    record.SetInt(FbdField::RecordID, 8);
    record.SetFloat(FbdField::FBDLeft, 10.9f);
    record.SetFloat(FbdField::FBDTop, -3.7f);
    record.SetFloat(FbdField::FBDWidth, 75.99f);
    record.SetFloat(FbdField::FBDHeight, 30.5f);
    const PlainElement element(Style(), record);
    EXPECT_EQ(element.GetId(), 8);
    // Position and size are truncated separately before they are added: 10 + 75 = 85. Adding
    // first, 10.9 + 75.99, would give 86.
    EXPECT_EQ(element.GetRect(), (FbdRect{10, -3, 85, 27}));
}

TEST(CFBDElementTest, TheCommonFieldsRoundTrip) {
    FbdRecord record(fbdformat::SchemeTable(fbdformat::FbdFunctionKind));
    record.SetInt(FbdField::RecordID, 21);
    record.SetInt(FbdField::FBDLevel, 3);
    record.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdSequenceOpKind);
    record.SetInt(FbdField::FBDOwnerNumber, 9);
    record.SetInt(FbdField::FBDOwnerSection, 1);
    record.SetFloat(FbdField::FBDLeft, 100);
    record.SetFloat(FbdField::FBDTop, 200);
    record.SetFloat(FbdField::FBDWidth, 80);
    record.SetFloat(FbdField::FBDHeight, 30);
    record.SetInt(FbdField::FBDLineColor, Rgb(10, 20, 30));
    record.SetInt(FbdField::FBDLineWidth, 2);
    record.SetInt(FbdField::FBDLineStyle, -1);
    record.SetInt(FbdField::FBDFillColor, Rgb(40, 50, 60));
    record.SetInt(FbdField::FBDFillStyle, 3);
    record.SetInt(FbdField::FBDContLineColor, Rgb(70, 80, 90));
    record.SetInt(FbdField::FBDContLineWidth, 1);
    record.SetInt(FbdField::FBDContLineStyle, 0);
    record.SetInt(FbdField::FBDContFillColor, Rgb(1, 1, 1));
    record.SetInt(FbdField::FBDContFillStyle, 6);
    record.SetBool(FbdField::FBDComment, true);
    record.SetInt(FbdField::FBDRunOrder, 12);

    PlainElement element(Style(), record);
    EXPECT_EQ(element.GetLevel(), 3);
    EXPECT_EQ(element.GetOwnerId(), 9);
    EXPECT_EQ(element.GetLinePen(), (FbdPen{Rgb(10, 20, 30), 2, -1}));
    EXPECT_EQ(element.GetContactFill(), (FbdBrush{Rgb(1, 1, 1), 6}));
    EXPECT_TRUE(element.IsCommented());
    EXPECT_EQ(element.GetRunOrder(), 12);
    // The record's pens win over the style's; the commented colours are the style's.
    EXPECT_EQ(element.GetCommentedLineColor(), Rgb(220, 220, 220));
    EXPECT_EQ(element.MakeRecord().Bytes(), record.Bytes());

    FbdRecord other(fbdformat::SchemeTable(fbdformat::FbdVariableKind));
    EXPECT_THROW(element.ToRecord(other), CFBDElement::RecordKindError);
    EXPECT_THROW({ PlainElement read(Style(), other); }, CFBDElement::RecordKindError);
}

TEST(CFBDElementTest, TheContactRecordByteForByte) {
    PlainElement owner(Style(), 0, 0);
    owner.SetId(7);
    CFBDContact contact(&owner, true, 3, FbdInteger32, "Вход");
    contact.SetId(12);
    FbdRecord record(fbdformat::SchemeTable(fbdformat::FbdContactKind));
    contact.ToRecord(record);

    // The row has three integers, 64 bytes of name from offset 12, then type, side and number at
    // 76, 80 and 84. The name takes one byte for each of its four letters, and the rest of the
    // field is zero.
    std::vector<uint8_t> expected(88, 0);
    const uint8_t head[] = {12, 0, 0, 0, 0x2D, 0x01, 0, 0, 7, 0, 0, 0, 0xC2, 0xF5, 0xEE, 0xE4};
    std::copy(std::begin(head), std::end(head), expected.begin());
    expected[76] = 8;
    expected[80] = 1;
    expected[84] = 3;
    EXPECT_EQ(record.Bytes(), expected);

    const CFBDContact read(&owner, record);
    EXPECT_EQ(read.GetId(), 12);
    EXPECT_TRUE(read.IsInput());
    EXPECT_EQ(read.GetNumber(), 3);
    EXPECT_EQ(read.GetDataType(), FbdInteger32);
    EXPECT_EQ(read.GetName(), "Вход");
    EXPECT_EQ(read.GetKind(), 315);
    // The position is not part of the row, so a contact read back has its 9 × 9 size at the
    // origin.
    EXPECT_EQ(read.GetRect(), (FbdRect{0, 0, 9, 9}));

    // Only 1 marks an input.
    record.SetInt(FbdField::FBDContType, 2);
    EXPECT_FALSE(CFBDContact(&owner, record).IsInput());
    record.SetText(FbdField::FBDText, std::string(80, 'x'));
    // The 64-byte field keeps room for a closing zero, so 63 of the 80 characters survive.
    EXPECT_EQ(CFBDContact(&owner, record).GetName(), std::string(63, 'x'));
}

TEST(CFBDElementTest, TheKindCodesOfElementsAndContainers) {
    struct Case {
        int32_t kind;
        bool element;
        bool container;
        std::string_view block;
    };
    // A kind that is no element has an empty block name here, and the container kinds are elements
    // as well. The gaps at 313, 315 and 318 lie inside the range, so a plain test from 301 to 325
    // would not do.
    const Case cases[] = {
        {300, false, false, ""},
        {301, true, false, "Function"},
        {308, true, true, "SequenceOp"},
        {309, true, false, "DataArray"},
        {311, true, true, "ConditionalOp"},
        {312, true, true, "BlockOrder"},
        {313, false, false, ""},
        {315, false, false, ""},
        {318, false, false, ""},
        {324, true, false, "Break"},
        {325, true, false, "Expression"},
        {326, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsElementKind(c.kind), c.element) << c.kind;
        EXPECT_EQ(IsContainerKind(c.kind), c.container) << c.kind;
        EXPECT_EQ(StyleBlockName(c.kind), c.block) << c.kind;
    }
}

} // namespace
