/*
 * Exercises the editing commands of an FBD document: moving, deleting, resizing, inverting lines,
 * commenting out, moving section dividers, and undo and redo. A test puts elements, calls Open,
 * then selects something and issues a command through the document. It compares return codes,
 * coordinates, ownership and lines with what is expected, and uses the text from Picture to show
 * that a refused edit changed nothing. Undo rebuilds the scheme and empties the selection, so
 * element pointers are fetched again by kind and id, and the selection is made again, before the
 * next command.
 */
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"

namespace studio::testing {
namespace {

using namespace fbdformat;

class DocumentMoveTest : public EditFixture {
protected:
    // Selects only the element (and, for a container, what lies in it).
    void SelectOnly(CFBDElement* element) {
        // Selecting with true adds to what is already selected, as the two-element and two-line
        // selections further down rely on, so the earlier selection has to go first.
        document->Selection().Clear();
        document->Selection().Select(element, true);
    }
};

// One snapped offset serves the whole selection: the leftmost element is brought onto a grid line
// and the others shift by the same amount, keeping their distances. The second variable has its
// top at 95, above the reference at 100, so the vertical cases also show that the leftmost element
// is the reference and not the topmost.
TEST_F(DocumentMoveTest, WithTheGridOnTheMoveBringsTheLeftmostElementOntoAGridLine) {
    const int32_t reference = Put(FbdVariableKind, {20, 100, 80, 120});
    const int32_t other = Put(FbdVariableKind, {300, 95, 360, 115});
    Open();
    host.attachToGrid = true;
    // The results follow from rounding the reference's new position, not the offset. From x = 20,
    // an offset of 13 gives 33, which snaps to 30, a move of 10; an offset of -4 gives 16, which
    // snaps back to 20, so nothing shifts. From y = 100, 24 gives 124 and snaps to 120, while 25
    // gives the halfway value 125 and goes up to 130.
    const struct {
        FbdPoint offset;
        FbdPoint moved;
    } cases[] = {
        {{13, 0}, {10, 0}},  {{16, 0}, {20, 0}}, {{-4, 0}, {0, 0}},
        {{-6, 0}, {-10, 0}}, {{0, 24}, {0, 20}}, {{0, 25}, {0, 30}},
    };
    for (const auto& c : cases) {
        document->Selection().Clear();
        // The selection is built afresh in each pass because the Undo at the end of the previous
        // one emptied it and replaced the elements.
        document->Selection().Select(Element(FbdVariableKind, reference), true);
        document->Selection().Select(Element(FbdVariableKind, other), true);
        ASSERT_EQ(document->Moves().MoveSelection({3000, 3000}, c.offset), 1);
        EXPECT_EQ(Element(FbdVariableKind, reference)->GetX(), 20 + c.moved.x) << c.offset.x << ',' << c.offset.y;
        EXPECT_EQ(Element(FbdVariableKind, reference)->GetY(), 100 + c.moved.y) << c.offset.x << ',' << c.offset.y;
        EXPECT_EQ(Element(FbdVariableKind, other)->GetX(), 300 + c.moved.x);
        // Puts the reference back at (20, 100), the position from which the next case's numbers
        // are calculated.
        document->Undo();
    }
    // Without the grid the offset is applied as given, so 20 + 13 stays 33.
    host.attachToGrid = false;
    SelectOnly(Element(FbdVariableKind, reference));
    ASSERT_EQ(document->Moves().MoveSelection({3000, 3000}, {13, 0}), 1);
    EXPECT_EQ(Element(FbdVariableKind, reference)->GetX(), 33);
}

// Ownership after a move depends on the drop point, while the rectangle shifted by the offset
// decides whether the element fits there. A data array may travel with its loop or move inside it,
// but may not leave it by itself, whereas a variable may change container freely if it fits.
TEST_F(DocumentMoveTest, MovesFollowTheContainerRules) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t array = Put(FbdDataArrayKind, {200, 200, 300, 240}, {FbdSequenceOpKind, loop});
    const int32_t member = Put(FbdVariableKind, {400, 200, 500, 240}, {FbdSequenceOpKind, loop});
    const int32_t top = Put(FbdVariableKind, {1000, 100, 1100, 140});
    const int32_t block = Put(FbdConditionalOpKind, {1000, 1000, 1800, 1800}, {}, 0, FbdReal32, 1400);
    Open();
    // An empty owner means the top level, which is level 1; a direct member of a container there
    // has level 2. The last owner field picks the section, 1 being the one below the divider. In
    // refused cases the owner and level are placeholders that are not compared. Examples: with its
    // divider at 1400, the block refuses a variable spanning 1390 to 1430, and an offset of -995
    // from x = 1000 is refused because the left edge would be at 5.
    const struct {
        const char* what;
        int32_t kind;
        int32_t id;
        FbdPoint drop;
        FbdPoint offset;
        bool moved;
        FbdOwner owner;
        int32_t level;
    } cases[] = {
        {"the loop with its data array", FbdSequenceOpKind, loop, {3000, 3000}, {2000, 0}, true, {}, 1},
        {"the data array alone to the top level", FbdDataArrayKind, array, {3000, 3000}, {2000, 2000}, false, {}, 0},
        {"the data array within its loop",
         FbdDataArrayKind,
         array,
         {250, 500},
         {0, 300},
         true,
         {FbdSequenceOpKind, loop, 0},
         2},
        {"the data array into an IF at the top level",
         FbdDataArrayKind,
         array,
         {1100, 1500},
         {900, 1300},
         false,
         {},
         0},
        {"a variable out of the loop", FbdVariableKind, member, {3000, 3000}, {2500, 2500}, true, {}, 1},
        {"a variable into the lower section",
         FbdVariableKind,
         top,
         {1100, 1500},
         {100, 1400},
         true,
         {FbdConditionalOpKind, block, 1},
         2},
        {"a variable across the divider", FbdVariableKind, top, {1100, 1390}, {100, 1290}, false, {}, 0},
        {"a variable onto a sibling", FbdVariableKind, top, {3000, 3000}, {-550, 100}, false, {}, 0},
        {"a variable onto the loop, another container's element",
         FbdVariableKind,
         top,
         {3000, 3000},
         {-50, 0},
         true,
         {},
         1},
        {"a variable out of the drawing area", FbdVariableKind, top, {3000, 3000}, {-995, 0}, false, {}, 0},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        CFBDElement* element = Element(c.kind, c.id);
        // Copied before the move, since the element's own rectangle changes with it and the
        // expected result is calculated from the old one.
        const FbdRect from = element->GetRect();
        SelectOnly(element);
        ASSERT_EQ(document->Moves().MoveSelection(c.drop, c.offset), c.moved ? 1 : 0) << c.what;
        // A refused move adds no undo step, so the one-step check below must be skipped; comparing
        // the pictures shows that no partial change was left behind.
        if (!c.moved) {
            EXPECT_EQ(Picture(), before) << c.what;
            continue;
        }
        element = Element(c.kind, c.id);
        EXPECT_EQ(element->GetRect(), FbdPlacement::Shifted(from, c.offset)) << c.what;
        EXPECT_EQ(FbdPlacement::OwnerOf(*element), c.owner) << c.what;
        EXPECT_EQ(element->GetLevel(), c.level) << c.what;
        // The data array is not moved by itself here: it has to shift by the loop's offset and
        // still name the loop as its owner, although the loop has changed place.
        if (c.kind == FbdSequenceOpKind) {
            const CFBDElement* moved = Element(FbdDataArrayKind, array);
            EXPECT_EQ(moved->GetX(), 200 + c.offset.x) << c.what;
            EXPECT_EQ(FbdPlacement::OwnerOf(*moved), (FbdOwner{FbdSequenceOpKind, loop, 0})) << c.what;
        }
        // Checks that the edit can be taken back as a single step with this caption. The scheme
        // must be back in its earlier state afterwards, because the remaining cases use the
        // original coordinates.
        ExpectOneStep(before, FbdEditTexts::MoveElements);
    }
}

// A line can't join an element at the top level to one inside the loop, so moving one end out
// removes the line. That removal belongs to the same undo step as the move, which means that one
// undo brings back both the position and the line.
TEST_F(DocumentMoveTest, AnElementLeavingItsContainerTakesItsLineToAMemberLeftInsideAlong) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t leaving = Put(FbdVariableKind, {200, 400, 300, 440}, {FbdSequenceOpKind, loop});
    const int32_t staying = Put(FbdVariableKind, {500, 400, 600, 440}, {FbdSequenceOpKind, loop});
    Open();
    ASSERT_NE(Connect(Element(FbdVariableKind, leaving), Element(FbdVariableKind, staying)), nullptr);
    const std::string before = Picture();
    SelectOnly(Element(FbdVariableKind, leaving));
    ASSERT_EQ(document->Moves().MoveSelection({2000, 2000}, {1800, 1600}), 1);
    const CFBDElement* moved = Element(FbdVariableKind, leaving);
    EXPECT_EQ(FbdPlacement::OwnerOf(*moved), FbdOwner{});
    EXPECT_EQ(moved->GetLevel(), 1);
    // The line has to vanish from three places: the scheme's map, the connections of the element
    // that left, and the input contact of the one that stayed. A leftover in either element would
    // refer to a line that no longer exists.
    EXPECT_TRUE(Scheme().GetConnectionMap().empty());
    EXPECT_TRUE(moved->GetConnections().empty());
    EXPECT_FALSE(Element(FbdVariableKind, staying)->IsContactConnected(1, true));
    ExpectOneStep(before, FbdEditTexts::MoveElements);

    // Moved within the loop, the line follows.
    SelectOnly(Element(FbdVariableKind, leaving));
    ASSERT_EQ(document->Moves().MoveSelection({250, 700}, {0, 300}), 1);
    // The line is present again because the step above was undone. Both ends are now in the loop,
    // the moved one at y 700 to 740, so the line survives and its first point must sit on the
    // output contact's new position.
    ASSERT_EQ(Scheme().GetConnectionMap().size(), 1u);
    const CFBDConnection& line = *Scheme().GetConnectionMap().begin()->second;
    EXPECT_EQ((FbdPoint{line.GetPoints().front().x, line.GetPoints().front().y}),
              Element(FbdVariableKind, leaving)->GetContactPoint(1, false));
}

// Deleting the loop takes both members with it, along with the line between them and the line that
// enters the loop from outside. Of the five elements, the condition and the unconnected variable
// remain, and the condition must not keep a reference to the removed line.
TEST_F(DocumentMoveTest, DeletingAContainerRemovesItsMembersAndEveryLineOfThemInOneStep) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t a = Put(FbdVariableKind, {200, 400, 300, 440}, {FbdSequenceOpKind, loop});
    const int32_t b = Put(FbdVariableKind, {500, 400, 600, 440}, {FbdSequenceOpKind, loop});
    const int32_t condition = Put(FbdVariableKind, {1000, 100, 1100, 140}, {}, 0, FbdLogical);
    const int32_t outside = Put(FbdVariableKind, {1000, 300, 1100, 340});
    Open();
    ASSERT_NE(Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b)), nullptr);
    ASSERT_NE(Connect(Element(FbdVariableKind, condition), Element(FbdSequenceOpKind, loop)), nullptr);

    // Nothing selected: nothing to undo afterwards.
    const std::string caption = Scheme().GetUndoCaption();
    EXPECT_EQ(document->GetDeleteState(), (FbdCommandState{0, 0, 0}));
    EXPECT_EQ(document->DeleteSelection(), 1);
    EXPECT_EQ(Scheme().GetUndoCaption(), caption);

    const std::string before = Picture();
    SelectOnly(Element(FbdSequenceOpKind, loop));
    EXPECT_EQ(document->GetDeleteState(), (FbdCommandState{1, 0, 0}));
    ASSERT_EQ(document->DeleteSelection(), 1);
    EXPECT_TRUE(document->Selection().GetElements().empty());
    EXPECT_TRUE(Scheme().GetConnectionMap().empty());
    ASSERT_EQ(Scheme().GetElementMap().size(), 2u);
    EXPECT_NE(Element(FbdVariableKind, condition), nullptr);
    EXPECT_NE(Element(FbdVariableKind, outside), nullptr);
    EXPECT_TRUE(Element(FbdVariableKind, condition)->GetConnections().empty());
    ExpectOneStep(before, FbdEditTexts::Delete);
    // Undoing the deletion brings the elements back but does not select them again.
    EXPECT_TRUE(document->Selection().GetElements().empty());
}

// A resize is refused if it would cut off a member, run into a neighbour or leave the drawing
// area. When it is accepted, the lines on the element are drawn again to its contacts.
TEST_F(DocumentMoveTest, AResizeKeepsTheMembersInsideAndTheLinesOnTheContacts) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    Put(FbdVariableKind, {700, 700, 800, 740}, {FbdSequenceOpKind, loop});
    const int32_t source = Put(FbdVariableKind, {1000, 100, 1100, 140});
    const int32_t target = Put(FbdVariableKind, {1400, 300, 1500, 340});
    Put(FbdVariableKind, {1000, 1000, 1100, 1040});
    Open();
    ASSERT_NE(Connect(Element(FbdVariableKind, source), Element(FbdVariableKind, target)), nullptr);
    // The handle is the corner that is dragged, and the change is added to that corner. The
    // member's right edge is at 800, so pulling the loop's corner from 900 to 750 fails and to 850
    // succeeds. Pushing it out to 1050 runs into elements that begin at x = 1000.
    const struct {
        const char* what;
        int32_t kind;
        int32_t id;
        FbdPoint handle;
        FbdPoint change;
        bool resized;
    } cases[] = {
        {"the loop past its member", FbdSequenceOpKind, loop, {900, 900}, {-150, -150}, false},
        {"the loop around its member", FbdSequenceOpKind, loop, {900, 900}, {-50, -50}, true},
        {"the loop onto a neighbour", FbdSequenceOpKind, loop, {900, 900}, {150, 150}, false},
        {"the loop out of the drawing area", FbdSequenceOpKind, loop, {100, 100}, {-95, 0}, false},
        {"the target, its line following", FbdVariableKind, target, {1400, 300}, {-40, -20}, true},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        CFBDElement* element = Element(c.kind, c.id);
        SelectOnly(element);
        FbdElementRef ref;
        // ResizeElement is given no handle, only the element and the change, so the corner has to
        // be hit before the query and the resize.
        ASSERT_EQ(document->HitResizeHandle(c.handle.x, c.handle.y, ref), 1) << c.what;
        ASSERT_EQ(ref.element, element);
        // The query made while dragging and the command itself must agree in each case, or the
        // user would be shown a resize that is then refused.
        EXPECT_EQ(document->CanResizeElement(ref, c.change), c.resized ? 1 : 0) << c.what;
        ASSERT_EQ(document->ResizeElement(element, c.change, true), c.resized ? 1 : 0) << c.what;
        if (!c.resized) {
            EXPECT_EQ(Picture(), before) << c.what;
            continue;
        }
        if (c.id == target) {
            const CFBDConnection& line = *Scheme().GetConnectionMap().begin()->second;
            // The target is the receiving end, so the line's last point is compared with its input
            // contact.
            EXPECT_EQ((FbdPoint{line.GetPoints().back().x, line.GetPoints().back().y}),
                      element->GetContactPoint(1, true));
        }
        ExpectOneStep(before, FbdEditTexts::Resize);
    }
}

// Inversion is offered for exactly one selected line that carries a logical value. If the output
// has no type of its own, the type of the input it feeds decides.
TEST_F(DocumentMoveTest, TheInversionCommandFollowsTheTypesOfTheSelectedLine) {
    const int32_t real = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t realTarget = Put(FbdVariableKind, {400, 100, 500, 140});
    const int32_t logical = Put(FbdVariableKind, {100, 300, 200, 340}, {}, 0, FbdLogical);
    const int32_t logicalTarget = Put(FbdVariableKind, {400, 300, 500, 340}, {}, 0, FbdLogical);
    Open();
    CFBDConnection* realLine = Connect(Element(FbdVariableKind, real), Element(FbdVariableKind, realTarget));
    CFBDConnection* logicalLine = Connect(Element(FbdVariableKind, logical), Element(FbdVariableKind, logicalTarget));
    ASSERT_TRUE(realLine && logicalLine);
    // The id is kept because the undos below rebuild the scheme, after which the pointer can no
    // longer be used.
    const int32_t logicalId = logicalLine->GetId();

    // The first value of the state tells whether the command is available and the second whether
    // it is switched on, here meaning that the line is already inverted.
    EXPECT_EQ(document->GetInvertState(), (FbdCommandState{0, 0, 0})) << "nothing selected";
    document->Selection().SelectConnection(realLine, true);
    EXPECT_EQ(document->GetInvertState(), (FbdCommandState{0, 0, 0})) << "a real output";
    document->Selection().SelectConnection(logicalLine, true);
    EXPECT_EQ(document->GetInvertState(), (FbdCommandState{0, 0, 0})) << "two lines";
    document->Selection().Clear();
    document->Selection().SelectConnection(logicalLine, true);
    EXPECT_EQ(document->GetInvertState(), (FbdCommandState{1, 0, 0})) << "a logical output";

    // From an output of unset type, as the input takes it.
    FbdElementRef any;
    FunctionCallTemplate call;
    call.FunctionName = "F";
    call.Inputs[0] = {1, FbdAnyType, "a"};
    call.Outputs[0] = {1, FbdAnyType, "q"};
    ASSERT_EQ(document->Insertion().InsertFunction(any, 100, 500, call), 1);
    const struct {
        const char* what;
        int32_t inputType;
        FbdCommandState state;
    } unset[] = {
        {"unset into logical", FbdLogical, {1, 0, 0}},
        {"unset into real", FbdReal32, {0, 0, 0}},
    };
    int32_t top = 500;
    for (const auto& c : unset) {
        CFBDElemVariable::Parameters variable;
        variable.valueType = c.inputType;
        variable.pattern = 3;
        variable.name = "x";
        FbdElementRef input;
        // The position is advanced within the call, so the variables go in at y = 600 and y = 700,
        // below the function at 500.
        ASSERT_EQ(document->Insertion().InsertVariable(input, 400, top += 100, variable), 1) << c.what;
        CFBDConnection* unsetLine = Connect(any.element, input.element);
        ASSERT_NE(unsetLine, nullptr) << c.what;
        document->Selection().Clear();
        document->Selection().SelectConnection(unsetLine, true);
        EXPECT_EQ(document->GetInvertState(), c.state) << c.what;
        // Two undos, one for the line and one for the variable, leave just the function for the
        // next case. Its pointer is then looked up again by id, because the rebuilt scheme holds a
        // new object.
        document->Undo();
        document->Undo();
        any.element = Scheme().GetElementMap().find({FbdFunctionKind, any.id})->second.get();
    }
    logicalLine = Scheme().GetConnectionMap().at(logicalId).get();
    document->Selection().SelectConnection(logicalLine, true);

    const std::string before = Picture();
    ASSERT_EQ(document->InvertConnection(), 1);
    EXPECT_TRUE(logicalLine->IsInputInverted());
    EXPECT_EQ(document->GetInvertState(), (FbdCommandState{1, 1, 0})) << "inverted";
    ExpectOneStep(before, FbdEditTexts::InvertLine);
}

// Commenting out needs at least one selected element that is not itself a comment. A comment
// selected alongside does not block the command, but a comment or a line alone does not enable it.
TEST_F(DocumentMoveTest, CommentingTakesSelectedElementsOutAndTheCommandNeedsOneThatIsNoComment) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {400, 100, 500, 140});
    Open();
    FbdElementRef note;
    ASSERT_EQ(document->Insertion().InsertComment(note, 100, 400, "Пояснение"), 1);
    CFBDConnection* line = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    ASSERT_NE(line, nullptr);
    CFBDElement* comment = Scheme().FindElement(326, note.id);

    document->Selection().Select(comment, true);
    EXPECT_EQ(document->GetCommentState(), (FbdCommandState{0, 0, 0})) << "a comment only";
    document->Selection().Clear();
    document->Selection().SelectConnection(line, true);
    EXPECT_EQ(document->GetCommentState(), (FbdCommandState{0, 0, 0})) << "a line only";
    EXPECT_EQ(document->GetUncommentState(), (FbdCommandState{0, 0, 0}));
    document->Selection().Clear();
    document->Selection().Select(Element(FbdVariableKind, a), true);
    document->Selection().Select(comment, true);
    EXPECT_EQ(document->GetCommentState(), (FbdCommandState{1, 0, 0})) << "a variable and a comment";

    const std::string before = Picture();
    ASSERT_EQ(document->CommentSelection(), 1);
    EXPECT_TRUE(Element(FbdVariableKind, a)->IsCommented());
    EXPECT_FALSE(Element(FbdVariableKind, b)->IsCommented());
    // The line was not selected, yet it is commented out because one of its ends is, while the
    // variable at its other end stays active.
    EXPECT_TRUE(line->IsCommented());
    EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::Comment);
    // This works without selecting again, so the selection has to survive the commenting.
    ASSERT_EQ(document->UncommentSelection(), 1);
    EXPECT_FALSE(Element(FbdVariableKind, a)->IsCommented());
    EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::Uncomment);
    // Takes back the uncommenting first, so that the latest step is the commenting, the one that
    // the saved picture and the caption belong to.
    document->Undo();
    ExpectOneStep(before, FbdEditTexts::Comment);
}

// The lower section keeps its height: the divider, the block's bottom edge and the lower members
// all shift by the same amount, while the top edge and the upper members stay where they are.
TEST_F(DocumentMoveTest, TheDividerOfAnIfBlockMovesWithItsLowerSectionAsOneStep) {
    const int32_t block = Put(FbdConditionalOpKind, {100, 100, 600, 700}, {}, 0, FbdReal32, 400);
    const int32_t upper = Put(FbdVariableKind, {150, 150, 250, 190}, {FbdConditionalOpKind, block, 0});
    const int32_t lower = Put(FbdVariableKind, {150, 500, 250, 540}, {FbdConditionalOpKind, block, 1});
    Put(FbdVariableKind, {150, 800, 250, 840});
    Open();
    // The upper member ends at 190. Moving the divider from 400 by -209 puts it at 191, which is
    // allowed; -210 puts it at 190, and touching the edge already counts as a collision.
    // Downwards, 101 takes the block's bottom from 700 to 801, past the element that begins at
    // 800.
    const struct {
        const char* what;
        int32_t dy;
        bool moved;
    } cases[] = {
        {"down", 50, true},
        {"up to just below the upper member", -209, true},
        {"up onto the upper member", -210, false},
        {"down onto an element below the block", 101, false},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        SelectOnly(Element(FbdConditionalOpKind, block));
        EXPECT_EQ(document->Moves().CanMoveSectionDivider({0, c.dy}), c.moved ? 1 : 0) << c.what;
        ASSERT_EQ(document->Moves().MoveSectionDivider({0, c.dy}), c.moved ? 1 : 0) << c.what;
        if (!c.moved) {
            EXPECT_EQ(Picture(), before) << c.what;
            continue;
        }
        const auto* moved = static_cast<const CFBDElemConditionalOp*>(Element(FbdConditionalOpKind, block));
        EXPECT_EQ(moved->GetDividerY(), 400 + c.dy) << c.what;
        EXPECT_EQ(moved->GetRect(), (FbdRect{100, 100, 600, 700 + c.dy})) << c.what;
        EXPECT_EQ(Element(FbdVariableKind, lower)->GetY(), 500 + c.dy) << c.what;
        EXPECT_EQ(Element(FbdVariableKind, upper)->GetY(), 150) << c.what;
        // Unlike an undo, the move itself leaves the block selected, so this is checked before the
        // one-step check.
        EXPECT_TRUE(document->Selection().GetElements().contains(Element(FbdConditionalOpKind, block)));
        ExpectOneStep(before, FbdEditTexts::MoveSectionDivider);
    }
}

// The lower section's contents must be able to follow the divider; otherwise nothing moves at all.
TEST_F(DocumentMoveTest, ADividerMoveThatWouldPushTheLowerSectionOutOfTheDrawingAreaIsRefusedWhole) {
    const int32_t block = Put(FbdConditionalOpKind, {100, 11000, 600, 11900}, {}, 0, FbdReal32, 11400);
    Put(FbdVariableKind, {150, 11850, 250, 11895}, {FbdConditionalOpKind, block, 1});
    Open();
    const std::string caption = Scheme().GetUndoCaption();
    const std::string before = Picture();
    SelectOnly(Element(FbdConditionalOpKind, block));
    // With 97 the block would end at 11997 and its member at 11992, which is too far; with 90 they
    // end at 11990 and 11985 and the move goes through. The picture taken at the start still
    // serves for the accepted move, because the refused one changed nothing.
    EXPECT_EQ(document->Moves().CanMoveSectionDivider({0, 97}), 0);
    EXPECT_EQ(document->Moves().MoveSectionDivider({0, 97}), 0);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Scheme().GetUndoCaption(), caption);
    EXPECT_EQ(document->Moves().MoveSectionDivider({0, 90}), 1);
    ExpectOneStep(before, FbdEditTexts::MoveSectionDivider);
}

TEST_F(DocumentMoveTest, UndoAndRedoRebuildTheSchemeAndEmptyTheSelection) {
    Open();
    // Opening a document must not itself leave anything to undo or redo.
    EXPECT_EQ(document->GetUndoState(), (FbdCommandState{0, 0, 0}));
    EXPECT_EQ(document->GetRedoState(), (FbdCommandState{0, 0, 0}));
    FbdElementRef ref;
    ASSERT_EQ(document->Insertion().InsertSequenceOp(ref, 100, 100), 1);
    const std::string inserted = Picture();
    document->Selection().Select(ref.element, true);
    EXPECT_EQ(document->GetUndoState(), (FbdCommandState{1, 0, 0}));

    // The inserted element was selected, and undoing removes it, so the selection has to be
    // emptied or it would keep pointing at an element that is gone. The pointer in ref is not used
    // from here on either.
    EXPECT_EQ(document->Undo(), 1);
    EXPECT_TRUE(Scheme().GetElementMap().empty());
    EXPECT_TRUE(document->Selection().GetElements().empty());
    EXPECT_EQ(document->GetRedoState(), (FbdCommandState{1, 0, 0}));
    EXPECT_EQ(document->Redo(), 1);
    EXPECT_EQ(Picture(), inserted);
    EXPECT_EQ(document->GetRedoState(), (FbdCommandState{0, 0, 0}));
    // Redo restores the caption along with the contents, so the step can be undone again under the
    // same name.
    EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::InsertSequenceOp);
}

TEST_F(DocumentMoveTest, ALineSegmentAndAVerticalShiftAreOneStepEach) {
    const int32_t block = Put(FbdConditionalOpKind, {1000, 100, 1600, 900}, {}, 0, FbdReal32, 500);
    const int32_t member = Put(FbdVariableKind, {1100, 600, 1200, 640}, {FbdConditionalOpKind, block, 1});
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Open();
    CFBDConnection* line = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    ASSERT_NE(line, nullptr);
    std::string before = Picture();
    document->Selection().SelectConnection(line, true);
    const auto& points = line->GetPoints();
    ASSERT_GE(points.size(), 2u);
    // The midpoint of the first two points lies on the first segment. The points are read before
    // the move, as the reference looks into the line itself.
    const FbdPoint middle{(points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2};
    ASSERT_TRUE(line->HitSegment(middle.x, middle.y));
    // The call takes just an offset, so the line must be selected and its segment hit beforehand.
    ASSERT_EQ(document->Moves().MoveConnectionSegment({0, 20}), 1);
    EXPECT_NE(Picture(), before);
    ExpectOneStep(before, FbdEditTexts::MoveLineSegment);

    before = Picture();
    SelectOnly(Element(FbdVariableKind, member));
    // In a vertical shift the horizontal part of the offset is dropped: with {50, 100} the member
    // goes from y = 600 to 700 and x stays at 1100. It must also remain in its own section, which
    // runs from 500 to 900.
    ASSERT_EQ(document->Moves().ShiftSelection({50, 100}, true), 1);
    EXPECT_EQ(Element(FbdVariableKind, member)->GetRect(), (FbdRect{1100, 700, 1200, 740}));
    EXPECT_EQ(FbdPlacement::OwnerOf(*Element(FbdVariableKind, member)), (FbdOwner{FbdConditionalOpKind, block, 1}));
    ExpectOneStep(before, FbdEditTexts::MoveElements);
    SelectOnly(Element(FbdVariableKind, member));
    // Starting from 600 again, the member would cover 900 to 940, below the block's bottom edge,
    // so the shift is refused instead of moving it out of the block.
    EXPECT_EQ(document->Moves().ShiftSelection({0, 300}, true), 0) << "out of its section";
}

} // namespace
} // namespace studio::testing
