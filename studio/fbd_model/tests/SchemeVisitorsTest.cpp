/*
 * Checks three visitors over scheme elements: one finds the caption, one comments elements and
 * lines out or takes them back, and one moves elements. The two fixtures build a small scheme in
 * memory that serves the visitor both as its document and as the place it writes to. Each test
 * sets the visitor's mode, offset or owner first, since these stay in force from visit to visit,
 * and then sends the visitor through Accept. The results are read from the objects and from the
 * text of the recorded calls, whose order counts as well.
 */
#include "ElementTestSupport.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDGetCaptionVisitor.h"
#include "studio/fbd_model/CFBDMoveElementVisitor.h"
#include "studio/fbd_model/CFbdElementsCommenting.h"
#include "studio/fbd_model/tests/RecordingScheme.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;
using Calls = std::vector<std::string>;

// The map keys of the inputs run from 0 but the numbers in the entries from 1: two inputs give
// keys 0 and 1 with numbers 1 and 2. The tests connect lines by the numbers from 1.
std::unique_ptr<CFBDElemFunction> Block(int32_t id, int32_t inputs) {
    FunctionCallTemplate call;
    call.FunctionName = "СЛОЖ";
    for (int32_t i = 0; i < inputs; ++i)
        call.Inputs[static_cast<uint32_t>(i)] = {i + 1, FbdReal32, ""};
    call.Outputs[0] = {1, FbdReal32, ""};
    auto block = CFBDElemFunction::CreateNew(Style(), call);
    block->SetId(id);
    return block;
}

// The variable number is 12 for every variable made here, which is where the digits of the
// expected caption "АВ12" come from.
std::unique_ptr<CFBDElemVariable> Variable(int32_t pattern, int32_t type, std::string name, std::string index) {
    CFBDElemVariable::Parameters parameters;
    parameters.pattern = pattern;
    parameters.variableType = type;
    parameters.variableNumber = 12;
    parameters.name = std::move(name);
    parameters.index = std::move(index);
    parameters.valueType = FbdReal32;
    return CFBDElemVariable::CreateNew(Style(), parameters);
}

TEST(SchemeVisitorsTest, TheCaptionIsTheTextAnElementShows) {
    struct Case {
        std::unique_ptr<CFBDElement> element;
        std::string caption;
    };
    // Filled by push_back because a case owns its element through a unique_ptr, and an initializer
    // list could only copy its entries.
    std::vector<Case> cases;
    cases.push_back({Block(1, 1), "СЛОЖ"});
    CFBDElemMessage::Parameters message;
    // A text is set so that the empty caption expected below shows the message's text is not taken
    // for one.
    message.text = "Авария";
    cases.push_back({CFBDElemMessage::CreateNew(Style(), message), ""});
    cases.push_back({CFBDElemProcedureCall::CreateNew(Style(), {"Пуск", 1}), "Пуск"});
    cases.push_back({CFBDElemConstant::CreateNew(Style(), {"МАКС", FbdInteger16, 0, "100"}), "МАКС"});
    cases.push_back({CFBDElemExpression::CreateNew(Style(), {"a & b", FbdLogical, 0, ""}), "a & b"});
    cases.push_back({CFBDElemDataArray::CreateNew(Style(), "Д1"), "Д1"});
    CFBDElemVariableDA::Parameters member;
    member.dataArrayName = "Д1";
    member.variableName = "Т1";
    cases.push_back({CFBDElemVariableDA::CreateNew(Style(), member), "Т1"});
    // With pattern 1 the caption is made from the type and the number, here type 2 and number 12.
    // Type 9 further down gives no caption, and the name "X" does not stand in for it.
    cases.push_back({Variable(1, 2, "", ""), "АВ12"});
    cases.push_back({Variable(3, 0, "Уровень", ""), "Уровень"});
    cases.push_back({Variable(4, 0, "М", "i"), "М[i]"});
    cases.push_back({Variable(1, 9, "X", ""), ""});
    cases.push_back({CFBDElemBlockOrder::CreateNew(Style()), ""});
    cases.push_back({CFBDElemConditionalOp::CreateNew(Style()), ""});
    cases.push_back({CFBDElemSequenceOp::CreateNew(Style()), ""});
    cases.push_back({CFBDElemExit::CreateNew(Style()), ""});
    cases.push_back({CFBDElemBreak::CreateNew(Style()), ""});
    cases.push_back({CFBDElemComment::CreateNew(Style(), "заметка"), ""});
    // One visitor serves every element in turn: each visit replaces what the one before found.
    CFBDGetCaptionVisitor visitor;
    for (const Case& c : cases) {
        c.element->Accept(visitor);
        EXPECT_EQ(visitor.GetCaption(), c.caption) << c.element->GetKind();
        // Puts "СЛОЖ" back into the visitor after every case. Without this, an empty caption
        // expected next could pass merely because the visitor already held an empty one.
        cases.front().element->Accept(visitor);
    }
    // A line with no element at either end. The visitor still holds "СЛОЖ" from the loop, so the
    // visit must clear it.
    CFBDConnection line(Style(), CFBDConnection::Ends{});
    line.Accept(visitor);
    EXPECT_EQ(visitor.GetCaption(), "");
}

// Three function blocks with lines between them, as the editor and the storage leave them.
class CommentingTest : public ::testing::Test {
protected:
    // The first block gets two inputs, so that a line can run from its output to its own second
    // input while the first stays free for another line.
    CommentingTest() : a(scheme.Add(Block(1, 2))), b(scheme.Add(Block(2, 1))), c(scheme.Add(Block(3, 1))) {
        visitor.SetDocument(&scheme);
    }

    // The mode is set anew for every visit, so one test can comment and uncomment with the same
    // visitor.
    template <typename Object> void Visit(Object& object, int32_t mode) {
        visitor.SetMode(mode);
        object.Accept(visitor);
    }

    // Must be declared before the references: members are initialized in this order, and the
    // references are bound to elements the scheme already owns.
    RecordingScheme scheme;
    CFBDElement& a;
    CFBDElement& b;
    CFBDElement& c;
    CFbdElementsCommenting visitor;
};

TEST_F(CommentingTest, CommentingAnElementCommentsItsLines) {
    scheme.Connect(10, a, 1, b, 1);
    // Already commented before the visit, so it needs no change and must not show up among the
    // writes.
    scheme.Connect(11, c, 1, a, 1).SetCommented(true);
    Visit(a, CFbdElementsCommenting::Comment);
    EXPECT_TRUE(a.IsCommented());
    EXPECT_TRUE(scheme.Connection(10).IsCommented());
    // Kind 301 is the function block and 313 the line; the element is written before its lines.
    EXPECT_EQ(scheme.calls, (Calls{"update 301 1 1", "update 313 10 1"}));
}

TEST_F(CommentingTest, UncommentingAnElementTakesBackTheLinesIntoTheProgram) {
    a.SetCommented(true);
    c.SetCommented(true);
    scheme.Connect(10, a, 1, b, 1).SetCommented(true);
    // To an element that stays commented: the line stays commented, but is written all the same.
    scheme.Connect(11, a, 1, c, 1).SetCommented(true);
    // From the element to itself.
    scheme.Connect(12, a, 1, a, 2).SetCommented(true);
    // Not commented to begin with, so uncommenting the element passes it over and no write for 13
    // is expected.
    scheme.Connect(13, b, 1, a, 1);
    Visit(a, CFbdElementsCommenting::Uncomment);
    EXPECT_FALSE(a.IsCommented());
    EXPECT_FALSE(scheme.Connection(10).IsCommented());
    EXPECT_TRUE(scheme.Connection(11).IsCommented());
    EXPECT_TRUE(scheme.Connection(12).IsCommented());
    EXPECT_EQ(scheme.calls, (Calls{"update 301 1 1", "update 313 10 1", "update 313 11 1", "update 313 12 1"}));
}

TEST_F(CommentingTest, ALineComesBackOnlyBetweenElementsInTheProgram) {
    CFBDConnection& line = scheme.Connect(10, a, 1, b, 1);
    Visit(line, CFbdElementsCommenting::Comment);
    EXPECT_TRUE(line.IsCommented());
    EXPECT_EQ(scheme.calls, (Calls{"update 313 10 1"}));

    scheme.calls.clear();
    // Set directly and not through the visitor, so the line is untouched and no call is recorded;
    // only the state of the line's end changes.
    b.SetCommented(true);
    Visit(line, CFbdElementsCommenting::Uncomment);
    // The second reason to refuse, tried by itself: the source is missing while the destination is
    // back in the program.
    line.SetSource(nullptr);
    b.SetCommented(false);
    Visit(line, CFbdElementsCommenting::Uncomment);
    EXPECT_TRUE(line.IsCommented());
    EXPECT_TRUE(scheme.calls.empty());

    // With both ends present and uncommented the same request now succeeds, and this is the only
    // write since the calls were cleared.
    line.SetSource(&a);
    Visit(line, CFbdElementsCommenting::Uncomment);
    EXPECT_FALSE(line.IsCommented());
    EXPECT_EQ(scheme.calls, (Calls{"update 313 10 1"}));
}

TEST_F(CommentingTest, WithoutADocumentOrOnACommentNothingChanges) {
    auto& note = scheme.Add(CFBDElemComment::CreateNew(Style(), "заметка"));
    CFBDConnection& line = scheme.Connect(10, a, 1, b, 1);
    // Visited while the document is still set, so that it is the kind of the element, and not a
    // missing document, that leaves it unchanged.
    Visit(note, CFbdElementsCommenting::Comment);
    EXPECT_FALSE(note.IsCommented());
    visitor.SetDocument(nullptr);
    Visit(a, CFbdElementsCommenting::Comment);
    Visit(line, CFbdElementsCommenting::Comment);
    EXPECT_FALSE(a.IsCommented());
    EXPECT_FALSE(line.IsCommented());
    EXPECT_TRUE(scheme.calls.empty());
}

// An IF block (311, id 1) at (100, 100) holding two function blocks in its upper section; a third function
// block on the scheme itself.
class MoveTest : public ::testing::Test {
protected:
    MoveTest()
        : block(scheme.Add(Placed(CFBDElemConditionalOp::CreateNew(Style()), 1, 100, 100))),
          moved(scheme.Add(Placed(Block(2, 2), 120, 120))), stays(scheme.Add(Placed(Block(3, 1), 200, 120))),
          outside(scheme.Add(Placed(Block(4, 1), 500, 300))) {
        // The last argument is the section, 0 being the upper one. Only the container's kind and
        // id are stored here; the positions were already given in scheme coordinates.
        moved.SetContainer(fbdformat::FbdConditionalOpKind, 1, 0);
        stays.SetContainer(fbdformat::FbdConditionalOpKind, 1, 0);
        visitor.SetDocument(&scheme);
    }

    // Returns the concrete element type, so the result can go straight into the scheme's Add. This
    // form is for elements that already have their id, as those from Block do.
    template <typename Element>
    static std::unique_ptr<Element> Placed(std::unique_ptr<Element> element, int32_t x, int32_t y) {
        element->MoveTo(x, y);
        return element;
    }
    template <typename Element>
    static std::unique_ptr<Element> Placed(std::unique_ptr<Element> element, int32_t id, int32_t x, int32_t y) {
        element->SetId(id);
        return Placed(std::move(element), x, y);
    }

    RecordingScheme scheme;
    // Bound in this order after the scheme above, which owns the elements; the references are
    // valid only while the elements stay in its map.
    CFBDElement& block;
    CFBDElement& moved;
    CFBDElement& stays;
    CFBDElement& outside;
    CFBDMoveElementVisitor visitor;
};

TEST_F(MoveTest, MovingOutOfAnIfBlockDeletesTheLinesBackIntoIt) {
    scheme.Connect(10, stays, 1, moved, 1).SetDestinationFollowing(true);
    scheme.Connect(11, stays, 1, moved, 2).SetDestinationFollowing(true);
    CFBDConnection& onward = scheme.Connect(12, moved, 1, outside, 1);
    onward.SetSourceFollowing(true);
    // Copied before the move, because the visitor shifts the line's own points and the old start
    // is needed for the comparison.
    const FbdPoint start{onward.GetPoints().front().x, onward.GetPoints().front().y};
    moved.SetSelected(true);

    // No owner is set on the visitor, so the drop is onto the scheme itself. The block goes from
    // (120, 120) to (420, 270) and its owner kind becomes 0.
    visitor.SetOffset({300, 150});
    moved.Accept(visitor);
    EXPECT_EQ(moved.GetX(), 420);
    EXPECT_EQ(moved.GetY(), 270);
    EXPECT_EQ(moved.GetLastMove(), (FbdPoint{300, 150}));
    EXPECT_EQ(moved.GetOwnerKind(), 0);
    // Each line once, though the ones before it were deleted; the element's own row is the editor's to write.
    EXPECT_EQ(scheme.calls, (Calls{"remove 313 10", "remove 313 11", "update 313 12 3"}));
    EXPECT_EQ(scheme.GetConnectionMap().size(), 1u);
    // A deleted line must be detached from the element at its other end as well, or that element
    // would keep a pointer to a destroyed line.
    EXPECT_TRUE(stays.GetConnections().empty());
    ASSERT_EQ(moved.GetConnections().size(), 1u);
    EXPECT_FALSE(moved.IsContactConnected(1, true));
    EXPECT_EQ(onward.GetPoints().front().x, start.x + 300);
    EXPECT_EQ(onward.GetPoints().front().y, start.y + 150);
    // The shifted start still lies on output 1 of the moved block, so line and contact moved by
    // the same amount.
    EXPECT_EQ(onward.GetPoints().front().x, moved.GetContactPoint(1, false).x);
}

TEST_F(MoveTest, AnElementKeepsItsContainerWhileTheContainerMovesWithIt) {
    scheme.Connect(10, stays, 1, moved, 1);
    // Selecting the IF block is what makes the scheme report it as moving, and so keeps the
    // function block in it despite the owner set below.
    block.SetSelected(true);
    moved.SetSelected(true);
    visitor.SetOwnerKind(fbdformat::FbdSequenceOpKind);
    // The scheme holds no element 9; the test only looks at whether the visitor hands this number
    // on.
    visitor.SetOwnerId(9);
    visitor.SetOffset({5, 5});
    moved.Accept(visitor);
    EXPECT_EQ(moved.GetOwnerKind(), fbdformat::FbdConditionalOpKind);
    EXPECT_EQ(moved.GetOwnerId(), 1);
    // The line from the neighbour in the same container is updated, not deleted, because the block
    // has not left that container.
    EXPECT_EQ(scheme.calls, (Calls{"update 313 10 3"}));

    // The IF block itself lies on the scheme, which does not move: it joins the drop's container, and its row
    // is written at once.
    scheme.calls.clear();
    // Read before the visit, since the divider is expected to move down with its block by the 5
    // units of the offset.
    const int32_t divider = dynamic_cast<CFBDElemConditionalOp&>(block).GetDividerY();
    block.Accept(visitor);
    EXPECT_EQ(block.GetOwnerKind(), fbdformat::FbdSequenceOpKind);
    EXPECT_EQ(block.GetOwnerId(), 9);
    EXPECT_EQ(dynamic_cast<CFBDElemConditionalOp&>(block).GetDividerY(), divider + 5);
    EXPECT_EQ(scheme.calls, (Calls{"update 311 1 1"}));
}

TEST_F(MoveTest, AVerticalMoveKeepsEveryContainerAndWritesEachElement) {
    visitor.SetVerticalOnly(true);
    // The 7 in x must be dropped: the last move is expected as (0, 20) and both x values stay as
    // they were.
    visitor.SetOffset({7, 20});
    const int32_t divider = dynamic_cast<CFBDElemConditionalOp&>(block).GetDividerY();
    block.Accept(visitor);
    moved.Accept(visitor);
    EXPECT_EQ(block.GetX(), 100);
    EXPECT_EQ(block.GetY(), 120);
    EXPECT_EQ(dynamic_cast<CFBDElemConditionalOp&>(block).GetDividerY(), divider + 20);
    EXPECT_EQ(moved.GetX(), 120);
    // 120 + 20 from the element's own visit. Had the IF block's visit carried its contents along
    // as well, this would be 160.
    EXPECT_EQ(moved.GetY(), 140);
    EXPECT_EQ(moved.GetLastMove(), (FbdPoint{0, 20}));
    EXPECT_EQ(block.GetOwnerKind(), 0);
    EXPECT_EQ(moved.GetOwnerKind(), fbdformat::FbdConditionalOpKind);
    // Unlike in a free move out of a container, the function block's own row is written here too.
    EXPECT_EQ(scheme.calls, (Calls{"update 311 1 1", "update 301 2 1"}));
}

TEST_F(MoveTest, LinesOfTheSelectionOrWithAMissingEndAreNotWritten) {
    scheme.Connect(10, moved, 1, outside, 1).SetInSelection(true);
    CFBDConnection& loose = scheme.Connect(11, stays, 1, moved, 1);
    // Connect has already attached the line to the block's input 1, so the block still has to cope
    // with a line that lacks its source.
    loose.SetSource(nullptr);
    visitor.SetOffset({1, 1});
    moved.Accept(visitor);
    EXPECT_TRUE(scheme.calls.empty());
    EXPECT_FALSE(moved.IsContactConnected(1, true));
    ASSERT_EQ(moved.GetConnections().size(), 1u);
    EXPECT_EQ(moved.GetConnections()[0].line, &scheme.Connection(10));

    visitor.SetDocument(nullptr);
    moved.Accept(visitor);
    // Still 120 + 1 from the first visit. Without a document the second visit moves nothing;
    // otherwise x would be 122.
    EXPECT_EQ(moved.GetX(), 121);
}

} // namespace
