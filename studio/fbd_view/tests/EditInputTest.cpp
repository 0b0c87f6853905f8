/*
 * Drives the diagram editor's mouse and keyboard handling and checks the state, the scheme, the
 * selection and the undo history after each gesture. Most tests feed scheme coordinates straight
 * into an FbdEditInput, which works on the fixture's document and reads the scheme and the IDE
 * mode through a small view host. A second fixture shows a real view and sends Qt events to it, so
 * that coordinate mapping, cursors, painting and scrolling take part too. Elements are put in
 * first, then Open() makes the document and the input, and only then can gestures run. One test
 * needs no document: it checks the autoscroll arithmetic on its own.
 */
#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_paint/tests/RecordingPainter.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdAutoScroll.h"
#include "studio/fbd_view/FbdEditInput.h"
#include "studio/fbd_view/FbdViewHost.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QScrollBar>
#include <QTest>
#include <regex>

namespace studio::testing {
namespace {

using namespace fbdformat;
using State = FbdEditInput::State;

// Typed as the flag set rather than the single Qt enum value, so that they fit the case tables and
// the parameters of Press, Move, Release and Key without conversion.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;

// Gives the input what it asks of its view, without a view. It refers to the fixture's document
// pointer and not to the document, because it is built with the fixture, before Open() has run.
// Each call therefore sees the current document, or reports no scheme while there is none, and a
// change of host.ideMode takes effect at once.
class DocumentViewHost : public FbdViewHost {
public:
    DocumentViewHost(const std::unique_ptr<CFBDEditorDoc>& document, const ScriptedHost& host)
        : document_(document), host_(host) {}
    FbdScheme* GetScheme() const override { return document_ ? document_->GetSchemeBuilder() : nullptr; }
    int GetIdeMode() const override { return host_.ideMode; }

private:
    const std::unique_ptr<CFBDEditorDoc>& document_;
    const ScriptedHost& host_;
};

// Makes one entry for the pending list of InsertVariables. The value type is Real32, so a placed
// variable can be told by its type from the string and logical ones some tests put in.
CFBDElemVariable::Parameters VariableNamed(const std::string& name) {
    CFBDElemVariable::Parameters variable;
    variable.valueType = FbdReal32;
    variable.pattern = 3;
    variable.name = name;
    return variable;
}

// Adds an input and its recorded callbacks to the editing fixture. The helpers speak in scheme
// units and in pairs of kind and id, so a test can look an element up again after an undo or redo
// instead of keeping a pointer to it.
class EditInputTest : public EditFixture {
protected:
    // Hides the base Open() and calls it first, since the input takes a reference to the document.
    // Of the three hooks, the first counts requests to refresh positions, the middle one, which
    // reports an element pressed in debugging, is left empty, and the last collects the reasons
    // for refusals.
    void Open() {
        EditFixture::Open();
        input = std::make_unique<FbdEditInput>(
            viewHost, *document,
            FbdEditInput::ViewHooks{[this] { ++positionRefreshes; },
                                    {},
                                    [this](const std::string& reason) { refusals.push_back(reason); }});
    }

    // A press and a release at the point, the mouse not moved between.
    void Click(FbdPoint point, Qt::KeyboardModifiers modifiers = None) {
        input->Press(point, modifiers);
        input->Release(point, modifiers);
    }

    // Goes through the midpoint before the end, so a gesture gets one move to begin it and another
    // to follow the mouse. From 150,120 to 250,170 the stop is 200,145. The release is at the
    // place of the last move.
    void Drag(FbdPoint from, FbdPoint to, Qt::KeyboardModifiers modifiers = None) {
        input->Press(from, modifiers);
        input->Move({(from.x + to.x) / 2, (from.y + to.y) / 2}, modifiers);
        input->Move(to, modifiers);
        input->Release(to, modifiers);
    }

    // The picture without the lines' ids, which an undone line does not give back.
    std::string Drawing() const { return std::regex_replace(Picture(), std::regex("line [0-9]+ "), "line "); }

    // The selection is keyed by element pointer, so the element must be looked up in the present
    // scheme, usually with Element().
    bool Selected(CFBDElement* element) const { return document->Selection().GetElements().contains(element); }
    FbdPoint Where(int32_t kind, int32_t id) const {
        const CFBDElement* element = Element(kind, id);
        return {element->GetX(), element->GetY()};
    }
    // Just left of the contact, where a click still hits it.
    FbdPoint Contact(int32_t id, bool inputContact) const {
        // Contact 1 of the variable, shifted by 2 units: to the right for an input, to the left
        // for an output. The element must exist, as the result of the lookup is used unchecked.
        const FbdPoint point = Element(FbdVariableKind, id)->GetContactPoint(1, inputContact);
        return {inputContact ? point.x + 2 : point.x - 2, point.y};
    }

    // Declared before the input, which refers to it, so that it is still there when the input is
    // destroyed.
    DocumentViewHost viewHost{document, host};
    std::unique_ptr<FbdEditInput> input;
    int positionRefreshes = 0;
    // What the status bar was told, in order.
    std::vector<std::string> refusals;
};

// Three variables wait and each press places one, leaving 2, 1 and 0 pending. While some are left
// the state stays InsertVariables, even after the release. The press that places the last one goes
// on as an ordinary press on that element, so moving without letting go drags it.
TEST_F(EditInputTest, PendingVariablesArePlacedOnePerClickAndTheLastOneFollowsTheDrag) {
    Open();
    input->ArmInsertion(FbdEditInput::InsertVariables, {VariableNamed("a"), VariableNamed("b"), VariableNamed("c")});
    const std::vector<FbdPoint> clicks{{100, 100}, {100, 300}, {100, 500}};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        input->Press(clicks[i], None);
        const bool last = i + 1 == clicks.size();
        EXPECT_EQ(input->GetState(), last ? FbdEditInput::Pressed : FbdEditInput::InsertVariables) << i;
        EXPECT_EQ(input->PendingCount(), clicks.size() - i - 1);
        ASSERT_EQ(document->Selection().GetElements().size(), 1u) << "the new one alone is selected";
        if (!last) {
            input->Release(clicks[i], None);
            EXPECT_EQ(input->GetState(), FbdEditInput::InsertVariables) << "the list goes on at the next press";
        }
    }
    CFBDElement* placed = document->Selection().GetElements().begin()->first;
    // The id is kept because Where() finds the element by kind and id once the drag is over.
    const int32_t id = placed->GetId();
    const FbdPoint before{placed->GetX(), placed->GetY()};
    EXPECT_EQ(before.x, 101) << "placed at the click, moved by one unit";
    // The last press was at 100,500, so this is a drag by 50,40. Both are whole grid steps of 10,
    // which makes the expected place the same with or without snapping.
    input->Move({150, 540}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::Moving);
    input->Release({150, 540}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    EXPECT_EQ(Where(FbdVariableKind, id), (FbdPoint{before.x + 50, before.y + 40}));
    EXPECT_EQ(document->CountElements(FbdVariableKind, true), 3);
    EXPECT_EQ(positionRefreshes, 3) << "each placed variable may carry a database position";
}

// Placing an element and shifting it afterwards must reach the undo history as a single step. The
// click at 103,97 gives 104,98 without the grid, which is the click plus one unit each way, and
// 100,100 with it.
TEST_F(EditInputTest, AnInsertionIsOneUndoStepWithTheMoveThatPutsItOnTheGrid) {
    Open();
    const struct {
        bool snap;
        FbdPoint placed;
    } cases[] = {{true, {100, 100}}, {false, {104, 98}}};
    for (const auto& c : cases) {
        host.attachToGrid = c.snap;
        const std::string before = Drawing();
        input->ArmInsertion(FbdEditInput::InsertVariables, {VariableNamed("a")});
        Click({103, 97});
        ASSERT_EQ(document->Selection().GetElements().size(), 1u) << c.snap;
        const CFBDElement* placed = document->Selection().GetElements().begin()->first;
        EXPECT_EQ((FbdPoint{placed->GetX(), placed->GetY()}), c.placed) << c.snap;
        EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::InsertVariable) << c.snap;
        // Were the insertion and the shift two steps, this single undo would leave the element
        // standing at its unshifted place, and the drawing would differ from the one before.
        document->Undo();
        EXPECT_EQ(Drawing(), before) << c.snap << ": one undo takes the new element away";
        document->Redo();
        ASSERT_EQ(document->CountElements(FbdVariableKind, true), 1) << c.snap;
        // The element is fetched from the map again instead of through the earlier pointer, as
        // that one was taken before the undo. The count just checked makes it safe to take the
        // first entry.
        const CFBDElement* redone = Scheme().GetElementMap().begin()->second.get();
        EXPECT_EQ((FbdPoint{redone->GetX(), redone->GetY()}), c.placed) << c.snap << ": redone where it was put";
        // Leaves the scheme empty again, so the next case can place at the same spot without
        // finding it occupied.
        document->Undo();
    }
}

// Three ways to end up idle with nothing inserted: an empty list never arms the state, a press
// outside the area fails, and an entry that does not fit the state is turned down.
TEST_F(EditInputTest, AnInsertThatFailsOrHasNothingLeftToPlaceLeavesTheViewIdle) {
    Open();
    input->ArmInsertion(FbdEditInput::InsertVariables, {});
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle) << "a picker that chose nothing";

    input->ArmInsertion(FbdEditInput::InsertVariables, {VariableNamed("a"), VariableNamed("b")});
    // One failed placement drops the whole list: the second variable is not kept for another try,
    // hence the pending count of 0 below.
    input->Press({-50, 100}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle) << "outside the drawing area";
    EXPECT_EQ(input->PendingCount(), 0u);
    EXPECT_TRUE(document->Selection().GetElements().empty());
    EXPECT_EQ(document->CountElements(FbdVariableKind, true), 0);

    // An entry of the wrong kind for the state is refused, not misread.
    input->ArmInsertion(FbdEditInput::InsertConstants, {VariableNamed("a")});
    Click({100, 100});
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    EXPECT_EQ(document->CountElements(FbdConstantKind, true), 0);
}

// These blocks need no parameters, so the pending list holds one empty entry. It can't be left
// out, because arming with an empty list leaves the input idle.
TEST_F(EditInputTest, BlocksAreInsertedByOneClickEach) {
    Open();
    const std::vector<std::pair<State, int32_t>> cases{
        {FbdEditInput::InsertSequenceOp, FbdSequenceOpKind},
        {FbdEditInput::InsertConditionalOp, FbdConditionalOpKind},
        {FbdEditInput::InsertBlockOrder, FbdBlockOrderKind},
    };
    int32_t x = 100;
    for (const auto& [state, kind] : cases) {
        input->ArmInsertion(state, {std::monostate{}});
        EXPECT_EQ(input->GetState(), state);
        input->Press({x, 100}, None);
        EXPECT_EQ(input->GetState(), FbdEditInput::Pressed) << state;
        input->Release({x, 100}, None);
        EXPECT_EQ(document->CountElements(kind, true), 1) << state;
        // Places the blocks at x 100, 1600 and 3100, well apart, since a placement on an occupied
        // spot is refused.
        x += 1500;
    }
}

// A press on a member of a larger selection can't yet know whether a click or a drag follows, so
// it must leave the selection alone. The release without a move narrows it to the one element. A
// drag by 100,50 carries both: a goes to 200,150 and b to 200,350.
TEST_F(EditInputTest, ClickingOneOfASelectionKeepsOnlyItButDraggingItMovesThemAll) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {100, 300, 200, 340});
    Open();
    document->Selection().SelectAll();
    Click({150, 120});
    EXPECT_TRUE(Selected(Element(FbdVariableKind, a)));
    EXPECT_FALSE(Selected(Element(FbdVariableKind, b)));

    document->Selection().SelectAll();
    Drag({150, 120}, {250, 170});
    EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{200, 150}));
    EXPECT_EQ(Where(FbdVariableKind, b), (FbdPoint{200, 350}));
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
}

// With Ctrl held the same drag leaves the originals and adds copies at the offset. From 150,120 to
// 550,120 the offset is 400,0, so copies of the elements at 100,100 and 100,300 are expected at
// 500,100 and 500,300. The move on the way, at 300,150, only shows the state and the cursor and
// has no effect on the result.
TEST_F(EditInputTest, CtrlDragCopiesTheSelectionAndLeavesItInPlace) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {100, 300, 200, 340});
    Open();
    document->Selection().SelectAll();
    input->Press({150, 120}, Ctrl);
    input->Move({300, 150}, Ctrl);
    EXPECT_EQ(input->GetState(), FbdEditInput::Copying);
    EXPECT_EQ(input->Cursor(), Qt::DragCopyCursor);
    input->Move({550, 120}, Ctrl);
    input->Release({550, 120}, Ctrl);
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{100, 100}));
    EXPECT_EQ(Where(FbdVariableKind, b), (FbdPoint{100, 300}));
    ASSERT_EQ(document->CountElements(FbdVariableKind, true), 4);
    std::vector<FbdPoint> copies;
    for (const auto& [key, element] : Scheme().GetElementMap()) {
        if (key.id != a && key.id != b)
            copies.push_back({element->GetX(), element->GetY()});
    }
    // Sorted from top to bottom, so the comparison does not rest on the ids the copies were given.
    std::sort(copies.begin(), copies.end(), [](FbdPoint l, FbdPoint r) { return l.y < r.y; });
    EXPECT_EQ(copies, (std::vector<FbdPoint>{{500, 100}, {500, 300}}));
    EXPECT_EQ(CFBDBuffer::Instance().GetElements().size(), 2u) << "the buffer holds the dragged elements";
}

// The outer block holds a variable and an inner block, and the inner block holds another variable.
// Deselecting the outer one takes its direct children along but does not go down further: the
// inner block is deselected while the variable within it stays selected. The click at 1350,1350
// lies in the outer block, which ends at 1500, and beyond the inner one, which ends at 1200.
TEST_F(EditInputTest, ShiftClickOnALoopBlockDeselectsItAndOnlyWhatLiesDirectlyInIt) {
    const int32_t outer = Put(FbdSequenceOpKind, {100, 100, 1500, 1500});
    const int32_t direct = Put(FbdVariableKind, {200, 200, 300, 240}, {FbdSequenceOpKind, outer});
    const int32_t inner = Put(FbdSequenceOpKind, {400, 400, 1200, 1200}, {FbdSequenceOpKind, outer}, 2);
    const int32_t nested = Put(FbdVariableKind, {500, 500, 600, 540}, {FbdSequenceOpKind, inner}, 3);
    const int32_t outside = Put(FbdVariableKind, {2000, 200, 2100, 240});
    Open();
    document->Selection().SelectAll();
    // Inside the outer block, clear of everything in it.
    Click({1350, 1350}, Shift);
    EXPECT_FALSE(Selected(Element(FbdSequenceOpKind, outer)));
    EXPECT_FALSE(Selected(Element(FbdVariableKind, direct)));
    EXPECT_FALSE(Selected(Element(FbdSequenceOpKind, inner)));
    EXPECT_TRUE(Selected(Element(FbdVariableKind, nested)));
    EXPECT_TRUE(Selected(Element(FbdVariableKind, outside)));
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);

    // Shift-clicking an element not in the selection adds it.
    Click({250, 220}, Shift);
    EXPECT_TRUE(Selected(Element(FbdVariableKind, direct)));
    EXPECT_TRUE(Selected(Element(FbdVariableKind, outside)));
}

// An arrow moves by 10 units with the grid on and by 1 with it off. Alt makes the step 1 unit in
// either setting, so unlike in a mouse drag it does not switch snapping on when the grid is off.
TEST_F(EditInputTest, ArrowsStepByTheGridAndAltArrowsByOneUnitUnsnapped) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    Open();
    struct Case {
        bool snap;
        int key;
        Qt::KeyboardModifiers modifiers;
        FbdPoint moved;
    };
    const std::vector<Case> cases{
        {true, Qt::Key_Right, None, {10, 0}}, {true, Qt::Key_Left, None, {-10, 0}}, {true, Qt::Key_Down, None, {0, 10}},
        {true, Qt::Key_Up, None, {0, -10}},   {true, Qt::Key_Right, Alt, {1, 0}},   {true, Qt::Key_Up, Alt, {0, -1}},
        {false, Qt::Key_Right, None, {1, 0}}, {false, Qt::Key_Down, Alt, {0, 1}},
    };
    for (const Case& c : cases) {
        host.attachToGrid = c.snap;
        // Selection and position are set afresh for each case: the element alone is selected here,
        // and the undo at the end of the loop takes it back to 100,100.
        document->Selection().Clear();
        document->Selection().Select(Element(FbdVariableKind, a), true);
        const FbdPoint before = Where(FbdVariableKind, a);
        EXPECT_TRUE(input->Key(c.key, c.modifiers));
        EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{before.x + c.moved.x, before.y + c.moved.y}))
            << c.snap << ' ' << c.key << ' ' << c.modifiers;
        document->Undo();
    }
    document->Selection().Clear();
    // The return value tells whether the key was used. With an empty selection an arrow is not,
    // and the caller learns so.
    EXPECT_FALSE(input->Key(Qt::Key_Right, None)) << "nothing selected, nothing moves";
    EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{100, 100}));
}

// The mouse travels from 150,120 to 173,137, an offset of 23,17. Snapped, the element lands at
// 120,120, so the contour offset is 20,20; unsnapped it is the raw 23,17. Alt reverses whichever
// setting the host has, and the contour shown during the drag must agree with the place of the
// drop.
TEST_F(EditInputTest, AMovedSelectionSnapsToTheGridWhereItsContourShowsAndAltTurnsTheSnapOver) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    Open();
    struct Case {
        bool snap;
        Qt::KeyboardModifiers modifiers;
        FbdPoint contour;
    };
    const std::vector<Case> cases{
        {true, None, {20, 20}},
        {true, Alt, {23, 17}},
        {false, None, {23, 17}},
        {false, Alt, {20, 20}},
    };
    for (const Case& c : cases) {
        host.attachToGrid = c.snap;
        document->Selection().Clear();
        input->Press({150, 120}, None);
        // The first move is made without Alt, because Alt held while a pressed element has not
        // begun to move cancels the drag. Once the state is Moving, Alt only affects the snap.
        input->Move({160, 125}, None);
        input->Move({173, 137}, c.modifiers);
        EXPECT_EQ(input->GetState(), FbdEditInput::Moving);
        EXPECT_EQ(input->GetMoveContourOffset(), c.contour) << c.snap << ' ' << c.modifiers;
        input->Release({173, 137}, c.modifiers);
        EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{100 + c.contour.x, 100 + c.contour.y}))
            << "dropped where its contour was: " << c.snap << ' ' << c.modifiers;
        document->Undo();
    }
}

// Only a selected element is given handles here, so it is selected before the pointer goes to its
// corners. Opposite corners share a cursor: 213 for top left and bottom right, 211 for the other
// two.
TEST_F(EditInputTest, AHandleOfASelectedElementResizesItAndShowsWhichWay) {
    const int32_t a = Put(FbdSequenceOpKind, {100, 100, 300, 200});
    Open();
    document->Selection().Select(Element(FbdSequenceOpKind, a), true);
    ASSERT_NE(Element(FbdSequenceOpKind, a), nullptr);
    struct Case {
        FbdPoint corner;
        int32_t cursor;
    };
    const std::vector<Case> cases{{{100, 100}, 213}, {{300, 100}, 211}, {{300, 200}, 213}, {{100, 200}, 211}};
    for (const Case& c : cases) {
        input->Move(c.corner, None);
        EXPECT_EQ(input->GetState(), FbdEditInput::OverHandle);
        EXPECT_EQ(input->GetCursorId(), c.cursor) << c.corner.x << ',' << c.corner.y;
        // A point inside the block but away from its corners, which must end the handle state
        // before the next corner is tried.
        input->Move({200, 150}, None);
        EXPECT_EQ(input->GetState(), FbdEditInput::Idle) << "the pointer left the handle";
    }
    input->Move({300, 200}, None);
    input->Press({300, 200}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::PressedOnHandle);
    input->Move({330, 220}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::Resizing);
    // The release is at another point than the last move, and it is the release that counts: the
    // corner ends at 340,240 and not at 330,220, while the opposite corner stays at 100,100.
    input->Release({340, 240}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    EXPECT_EQ(Element(FbdSequenceOpKind, a)->GetRect(), (FbdRect{100, 100, 340, 240}));
}

// After Escape the mouse button is still down, so a move and a release are yet to come. They are
// sent over an input contact that would accept the line, to show that the abandoned gesture can't
// be finished by them.
TEST_F(EditInputTest, EscMidLineLeavesTheSchemeUnchanged) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Open();
    const std::string before = Picture();
    input->ArmLine(false);
    input->Press(Contact(a, false), None);
    EXPECT_EQ(input->GetState(), FbdEditInput::LineFromOutput);
    input->Move({400, 200}, None);
    EXPECT_TRUE(input->IsDragging());
    EXPECT_TRUE(input->Key(Qt::Key_Escape, None));
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    input->Move(Contact(b, true), None);
    input->Release(Contact(b, true), None);
    EXPECT_EQ(Picture(), before);
}

// Whichever end the drag starts from, the line must come out with the same route and direction. No
// line tool is armed: a press on a contact starts a line by itself. The pictures are compared
// without line ids, as the second line gets a new one after the undo.
TEST_F(EditInputTest, ALineDrawnFromItsInputEqualsOneDrawnFromItsOutput) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Open();
    const std::string before = Drawing();
    Drag(Contact(a, false), Contact(b, true));
    const std::string forwards = Drawing();
    ASSERT_NE(forwards, before) << "the line was drawn";
    ASSERT_EQ(document->Selection().GetConnections().size(), 1u) << "the new line alone is selected";
    document->Undo();
    ASSERT_EQ(Drawing(), before);

    input->Press(Contact(b, true), None);
    EXPECT_EQ(input->GetState(), FbdEditInput::LineFromInput);
    input->Move(Contact(a, false), None);
    input->Release(Contact(a, false), None);
    EXPECT_EQ(Drawing(), forwards);
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
}

// One end is empty space and the other is an output, which can't take a line from an output. The
// picture is compared with ids included, since no line should have been made at all.
TEST_F(EditInputTest, ALineReleasedOverNothingOrTheWrongEndInsertsNothing) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Open();
    const std::string before = Picture();
    const std::vector<FbdPoint> ends{{900, 900}, Contact(b, false)};
    for (const FbdPoint end : ends) {
        Drag(Contact(a, false), end);
        EXPECT_EQ(Picture(), before);
        EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    }
}

// Every refused placement, line and move says why, and a done one says nothing.
TEST_F(EditInputTest, ARefusedPlacementLineOrMoveSaysWhy) {
    // The cases below run in order on one scheme. Variables are Real32 unless told otherwise, so
    // the string one provides the type mismatch, while c lends a free input to that case and a
    // second output to the one with the taken input.
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    const int32_t c = Put(FbdVariableKind, {500, 500, 600, 540});
    const int32_t text = Put(FbdVariableKind, {100, 500, 200, 540}, {}, 0, FbdString);
    Open();
    struct Case {
        std::function<void()> act;
        std::string reason;
    };
    const std::vector<Case> cases{
        {[&] {
             input->ArmInsertion(FbdEditInput::InsertVariables, {VariableNamed("x")});
             Click({120, 110});
         },
         FbdEditTexts::PlaceTaken},
        {[&] {
             input->ArmInsertion(FbdEditInput::InsertVariables, {VariableNamed("x")});
             Click({5980, 110});
         },
         FbdEditTexts::PlaceOutside},
        {[&] {
             Drag(Contact(a, false), {900, 900});
         },
         FbdEditTexts::LineNoContact},
        {[&] { Drag(Contact(a, false), Contact(b, false)); }, FbdEditTexts::LineWrongEnd},
        {[&] { Drag(Contact(text, false), Contact(c, true)); },
         FbdEditTexts::LineTypes(host.GetKeyWords().GetTypeShortName(FbdString),
                                 host.GetKeyWords().GetTypeShortName(FbdReal32))},
        {[&] {
             // This first line is accepted and says nothing, so the one reason collected comes
             // from the second line, which finds the input of b in use. The line stays in the
             // scheme for the case after this.
             Drag(Contact(a, false), Contact(b, true));
             Drag(Contact(c, false), Contact(b, true));
         },
         FbdEditTexts::LineInputTaken},
        {[&] {
             document->Selection().Clear();
             document->Selection().Select(Element(FbdVariableKind, a), true);
             // A drag by 400,200 would put a exactly on b at 500,300, so the move is turned down.
             Drag({150, 120}, {550, 320});
         },
         FbdEditTexts::MoveRefused},
    };
    for (const Case& refused : cases) {
        refusals.clear();
        refused.act();
        // Compares the whole list, so a reason given twice, or an extra one from a preparatory
        // step, fails as well.
        EXPECT_EQ(refusals, std::vector<std::string>{refused.reason});
        EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    }
    refusals.clear();
    input->ArmInsertion(FbdEditInput::InsertVariables, {VariableNamed("x")});
    Click({300, 700});
    EXPECT_TRUE(refusals.empty());
}

// The block reaches from 100 to 900 with its divider at 500. Presses at 497 to 502 take hold of
// the divider, while 496 and 503 count as a press on the block itself.
TEST_F(EditInputTest, APressNearTheDividerOfAnIfBlockMovesTheDividerNotTheBlock) {
    const int32_t block = Put(FbdConditionalOpKind, {100, 100, 900, 900}, {}, 0, FbdReal32, 500);
    Open();
    struct Case {
        int32_t dy;
        State state;
    };
    // The grip reaches 3 units above the divider and 2 below it.
    const std::vector<Case> cases{{-4, FbdEditInput::Pressed},
                                  {-3, FbdEditInput::PressedOnDivider},
                                  {0, FbdEditInput::PressedOnDivider},
                                  {2, FbdEditInput::PressedOnDivider},
                                  {3, FbdEditInput::Pressed}};
    for (const Case& c : cases) {
        input->Press({500, 500 + c.dy}, None);
        EXPECT_EQ(input->GetState(), c.state) << c.dy;
        input->Release({500, 500 + c.dy}, None);
    }
    // Takes hold one unit below the divider. The divider moves by the travel of the mouse and does
    // not jump to it: 500 plus 601 minus 501 gives 600.
    input->Press({500, 501}, None);
    input->Move({500, 560}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::MovingDivider);
    input->Release({500, 601}, None);
    const auto* moved = dynamic_cast<const CFBDElemConditionalOp*>(Element(FbdConditionalOpKind, block));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetDividerY(), 600);
    EXPECT_EQ(Where(FbdConditionalOpKind, block), (FbdPoint{100, 100})) << "the block stays";
}

// Without a modifier the band replaces the selection, with Shift it adds to it and with Alt it
// removes from it. In the last case b is inside the band but was not selected, and it must stay
// so. On empty ground Shift and Alt choose the kind of band, whereas on an element they hold back
// or cancel a drag.
TEST_F(EditInputTest, TheRubberBandSelectsAddsOrRemoves) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {100, 300, 200, 340});
    const int32_t c = Put(FbdVariableKind, {600, 100, 700, 140});
    Open();
    struct Case {
        std::vector<int32_t> before;
        Qt::KeyboardModifiers modifiers;
        std::vector<int32_t> after;
    };
    // The band is drawn from below right up to above left, around a and b.
    const std::vector<Case> cases{
        {{c}, None, {a, b}},
        {{c}, Shift, {a, b, c}},
        {{a, c}, Alt, {c}},
    };
    for (const Case& k : cases) {
        document->Selection().Clear();
        for (int32_t id : k.before)
            document->Selection().Select(Element(FbdVariableKind, id), true);
        input->Press({400, 400}, k.modifiers);
        input->Move({300, 300}, k.modifiers);
        EXPECT_EQ(input->GetState(), FbdEditInput::RubberBand);
        input->Move({50, 50}, k.modifiers);
        input->Release({50, 50}, k.modifiers);
        std::vector<int32_t> selected;
        for (const auto& [element, shown] : document->Selection().GetElements())
            selected.push_back(element->GetId());
        // The selection is keyed by pointer, so its order follows addresses. Sorting the ids makes
        // it comparable with the expected lists, which are in the order the elements were put in.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, k.after) << k.modifiers;
        EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    }
}

// With Shift held a pressed element does not start to move, and the state remains Pressed. The
// release over b then counts as a click there, which reduces the selection of two to b. Alt
// instead ends the gesture at the first move, so the release that follows finds nothing to drop.
TEST_F(EditInputTest, ShiftHoldsADragBackAndAltCancelsIt) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {100, 300, 200, 340});
    Open();
    document->Selection().SelectAll();
    input->Press({150, 120}, None);
    input->Move({250, 220}, Shift);
    EXPECT_EQ(input->GetState(), FbdEditInput::Pressed);
    input->Release({150, 320}, Shift);
    EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{100, 100}));
    EXPECT_TRUE(Selected(Element(FbdVariableKind, b))) << "only the element under the release";
    EXPECT_FALSE(Selected(Element(FbdVariableKind, a)));

    input->Press({150, 320}, None);
    input->Move({250, 420}, Alt);
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
    input->Release({250, 420}, Alt);
    EXPECT_EQ(Where(FbdVariableKind, b), (FbdPoint{100, 300}));
}

// Inversion needs three things at once: an input, a logical type and a line attached. Each of the
// first three clicks lacks one of them: c has no line, s is connected but Real32, and on a the
// click hits the output.
TEST_F(EditInputTest, ShiftClickOnAConnectedLogicalInputInvertsItsLine) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140}, {}, 0, FbdLogical);
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340}, {}, 0, FbdLogical);
    const int32_t c = Put(FbdVariableKind, {500, 500, 600, 540}, {}, 0, FbdLogical);
    const int32_t r = Put(FbdVariableKind, {100, 700, 200, 740});
    const int32_t s = Put(FbdVariableKind, {500, 700, 600, 740});
    Open();
    CFBDConnection* logical = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    ASSERT_NE(logical, nullptr);
    ASSERT_NE(Connect(Element(FbdVariableKind, r), Element(FbdVariableKind, s)), nullptr);
    const std::string before = Picture();
    Click(Contact(c, true), Shift);
    Click(Contact(s, true), Shift);
    Click(Contact(a, false), Shift);
    EXPECT_EQ(Picture(), before) << "unconnected, not logical or an output: nothing";
    Click(Contact(b, true), Shift);
    // Reads the first line in the map, which is the logical one, connected before the other.
    EXPECT_TRUE(Scheme().GetConnectionMap().begin()->second->IsInputInverted());
    EXPECT_EQ(input->GetState(), FbdEditInput::Idle);
}

// A press on a line selects it and takes hold of the segment under the pointer, and a drag then
// shifts that segment. The selection is cleared beforehand, so the one selected line can only come
// from the press.
TEST_F(EditInputTest, APressOnALineGrabsItAndADragMovesItsSegment) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Open();
    CFBDConnection* line = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    ASSERT_NE(line, nullptr);
    document->Selection().Clear();
    // A copy and not a reference, because the old points are compared with the route after the
    // move.
    const auto points = line->GetPoints();
    // A vertical segment: the one in the middle of the route.
    std::size_t segment = 1;
    // Segment i joins points i-1 and i, so equal x values mean that it is vertical. If none is
    // found the index runs to the end, and the assertion below stops the test before it is used.
    while (segment < points.size() && points[segment - 1].x != points[segment].x)
        ++segment;
    ASSERT_LT(segment, points.size());
    const FbdPoint along{points[segment].x, (points[segment - 1].y + points[segment].y) / 2};
    input->Press(along, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::PressedOnLine);
    EXPECT_EQ(document->Selection().GetConnections().size(), 1u);
    input->Move({along.x + 30, along.y}, None);
    EXPECT_EQ(input->GetState(), FbdEditInput::MovingSegment);
    input->Release({along.x + 40, along.y}, None);
    const auto& moved = Scheme().GetConnectionMap().begin()->second->GetPoints();
    EXPECT_EQ(moved[segment].x, points[segment].x + 40);
}

// Debugging mode still lets a press select, and it hands the pressed element to the second hook at
// once, before any move. The element can't be moved, though: Move reports that it did nothing, and
// the release only ends the press. A key is not used either, but it does end a line that was
// armed.
TEST_F(EditInputTest, InDebuggingTheMouseOnlySelectsAndKeysEndTheGesture) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    Open();
    host.ideMode = IdeModeDebug;
    std::vector<const CFBDElement*> dragged;
    // A second input on the same document, with a hook that records the pressed elements. The list
    // is declared before it because the hook refers to it.
    FbdEditInput debugging(viewHost, *document,
                           {{}, [&](const CFBDElement& element) { dragged.push_back(&element); }, {}});
    debugging.Press({150, 120}, None);
    EXPECT_EQ(debugging.GetState(), FbdEditInput::Pressed);
    EXPECT_TRUE(Selected(Element(FbdVariableKind, a)));
    EXPECT_EQ(dragged, (std::vector<const CFBDElement*>{Element(FbdVariableKind, a)}));
    EXPECT_FALSE(debugging.Move({400, 400}, None));
    debugging.Release({400, 400}, None);
    EXPECT_EQ(debugging.GetState(), FbdEditInput::Idle);
    EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{100, 100}));
    debugging.ArmLine(false);
    EXPECT_FALSE(debugging.Key(Qt::Key_Left, None));
    EXPECT_EQ(debugging.GetState(), FbdEditInput::Idle);
}

TEST_F(EditInputTest, EachStateShowsItsCursor) {
    Open();
    const std::vector<std::pair<State, int32_t>> cases{
        {FbdEditInput::Idle, 219},
        {FbdEditInput::InsertFunction, 114},
        {FbdEditInput::InsertVariables, 110},
        {FbdEditInput::InsertConstants, 120},
        {FbdEditInput::InsertComment, 122},
        {FbdEditInput::InsertSequenceOp, 224},
        {FbdEditInput::InsertConditionalOp, 225},
        {FbdEditInput::InsertVariablesDA, 226},
        {FbdEditInput::InsertDataArray, 227},
        {FbdEditInput::InsertExit, 234},
        {FbdEditInput::InsertProcedureCall, 235},
        {FbdEditInput::InsertBlockOrder, 301},
        {FbdEditInput::InsertMessage, 318},
        {FbdEditInput::InsertBreak, 352},
        {FbdEditInput::InsertExpressions, 391},
    };
    for (const auto& [state, cursor] : cases) {
        // Arms with one empty entry, as an empty list would fall back to idle and show the idle
        // cursor. Arming again replaces the former state, so no Escape is needed between the
        // cases.
        input->ArmInsertion(state, {std::monostate{}});
        EXPECT_EQ(input->GetCursorId(), cursor) << state;
    }
    input->ArmLine(true);
    EXPECT_EQ(input->GetCursorId(), 104);
    input->ArmPaste();
    EXPECT_EQ(input->GetCursorId(), 218);
}

// Checks the overlay drawn in the middle of a gesture, with exact coordinates, for the rubber
// band, a moved element, a line segment, a divider and a new line.
TEST_F(EditInputTest, EachGestureDrawsItsContourWhereTheMouseIs) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Put(FbdConditionalOpKind, {1000, 100, 1800, 900}, {}, 0, FbdReal32, 500);
    Open();
    CFBDConnection* line = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    ASSERT_NE(line, nullptr);
    document->Selection().Clear();
    const auto points = line->GetPoints();
    ASSERT_EQ(points.size(), 4u) << "out, across, down, in";
    const FbdPoint bend{points[1].x, (points[1].y + points[2].y) / 2};

    // Paints while the button is still down, then cancels with Escape before the release. The
    // scheme thus stays as it was, and the next gesture can count on the same coordinates.
    // Rectangles come first in the result and polylines after them, whatever order they were
    // painted in.
    const auto contour = [&](FbdPoint from, FbdPoint to) {
        input->Press(from, None);
        input->Move(from, None);
        input->Move(to, None);
        RecordingPainter painter;
        input->PaintOverlay(painter);
        input->Key(Qt::Key_Escape, None);
        input->Release(to, None);
        std::vector<std::string> shapes = Only(painter.calls, "Rectangle");
        for (const std::string& call : Only(painter.calls, "Polyline"))
            shapes.push_back(call);
        EXPECT_EQ(painter.Depth(), 0);
        return shapes;
    };
    const auto p = [](int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); };
    // Drawn upwards and to the left, yet the corners come out in order, with the smaller
    // coordinates first.
    EXPECT_EQ(contour({400, 400}, {50, 60}), std::vector<std::string>{"Rectangle 50,60,400,400"}) << "rubber band";
    EXPECT_EQ(contour({150, 120}, {250, 170}), std::vector<std::string>{"Rectangle 200,150,300,190"}) << "move";
    EXPECT_EQ(contour(bend, {bend.x + 40, bend.y + 25}),
              std::vector<std::string>{"Polyline " + p(points[1].x, points[1].y) + " " +
                                       p(points[1].x + 40, points[1].y) + " " + p(points[2].x + 40, points[2].y) + " " +
                                       p(points[2].x, points[2].y)})
        << "a vertical segment moves sideways only";
    // The divider's contour is a rectangle without height across the whole width of the block, at
    // 500 plus the 60 units travelled.
    EXPECT_EQ(contour({1400, 500}, {1400, 560}), std::vector<std::string>{"Rectangle 1000,560,1800,560"}) << "divider";
    // The input already has a line, but a new one can still be pulled from it and is drawn.
    // Whether it is allowed matters only at the release, which Escape forestalls here.
    const std::vector<std::string> route = contour(Contact(b, true), {300, 200});
    ASSERT_EQ(route.size(), 1u);
    EXPECT_TRUE(route[0].starts_with("Polyline 300,200")) << route[0] << ": runs from the mouse to the input";
    EXPECT_EQ(Picture().find("line 2"), std::string::npos) << "nothing drawn was kept";
}

// The two axes are judged separately, each giving -1, 0 or 1, so a pointer beyond a corner scrolls
// both ways at once. The zone reaches into the window: on the left, 29 still scrolls and 30 no
// longer does, while 380 of a width of 400 already scrolls to the right.
TEST(AutoScroll, EachSideThePointerIsBeyondOrNearScrollsOneLine) {
    const QRect client(0, 0, 400, 300);
    const std::vector<std::pair<QPoint, QPoint>> cases{
        {{200, 150}, {0, 0}}, {{-5, 150}, {-1, 0}}, {{29, 150}, {-1, 0}}, {{30, 150}, {0, 0}},   {{380, 150}, {1, 0}},
        {{500, 150}, {1, 0}}, {{200, -1}, {0, -1}}, {{200, 290}, {0, 1}}, {{-10, 400}, {-1, 1}}, {{450, -20}, {1, -1}},
    };
    for (const auto& [mouse, steps] : cases)
        EXPECT_EQ(FbdAutoScroll::Steps(client, mouse), steps) << mouse.x() << ',' << mouse.y();
}

// Runs the gestures through a shown widget. The view gets an input of its own without hooks, so
// the fixture's input stays idle and the lists of refusals and refreshes are not filled.
// ShowView() has to come after Open(), since it needs the document.
class EditViewTest : public EditInputTest {
protected:
    void ShowView() {
        view = std::make_unique<CFBDEditorView>(viewHost);
        view->SetInput(std::make_unique<FbdEditInput>(viewHost, *document));
        view->resize(640, 480);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Mouse events go to the viewport, as in any Qt scroll area, and it is also where the cursor
    // is set and the picture painted. Keys are sent to the view itself.
    QWidget* Port() const { return view->viewport(); }
    // The green pixels of the move contour along the top edge of the rectangle, as the screen shows them.
    int ContourDots(FbdRect rect) const {
        const QImage shot = Port()->grab().toImage();
        const QPoint from = At({rect.left, rect.top});
        const QPoint to = At({rect.right, rect.top});
        int dots = 0;
        // Walks along one row of pixels and counts the strongly green ones. White has high red and
        // blue and is not counted. The callers ask for more than 10, not for an exact number, so
        // the pattern of the contour does not matter.
        for (int x = from.x(); x <= to.x(); ++x) {
            const QColor colour = shot.pixelColor(x, from.y());
            dots += colour.green() > 100 && colour.red() < 60 && colour.blue() < 60;
        }
        return dots;
    }
    // Converts with the scroll position of the moment, so it must be called again after a scroll
    // and its result not kept.
    QPoint At(FbdPoint point) const { return view->ToDevice(point); }

    std::unique_ptr<CFBDEditorView> view;
};

// The drag by 100,100 takes the element from 100,100 to 200,200. The contour is looked for along
// the future top edge before the release and must have vanished from there after it, when the
// element itself is drawn in that place.
TEST_F(EditViewTest, TheMouseDragsAnElementToItsNewPlace) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    Open();
    ShowView();
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At({150, 120}));
    QTest::mouseMove(Port(), At({200, 160}));
    QTest::mouseMove(Port(), At({250, 220}));
    EXPECT_EQ(Port()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_GT(ContourDots({200, 200, 300, 240}), 10) << "the contour is drawn where the element will go";
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At({250, 220}));
    EXPECT_EQ(Where(FbdVariableKind, a), (FbdPoint{200, 200}));
    EXPECT_EQ(ContourDots({200, 200, 300, 240}), 0) << "and gone once dropped";
    EXPECT_EQ(Port()->cursor().shape(), Qt::ArrowCursor);
}

// The contour must be wiped at every step without harm to the drawing beneath. The second element
// is not part of the drag and serves as a mark: its colour is taken before the drag and looked for
// again after a scroll.
TEST_F(EditViewTest, EachStepOfADragShowsTheSchemeAsItIsWithOnlyTheLastContour) {
    Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t other = Put(FbdVariableKind, {400, 300, 500, 340});
    Open();
    ShowView();
    const QRgb fill = Port()->grab().toImage().pixel(At({450, 320}));
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At({150, 120}));
    QTest::mouseMove(Port(), At({200, 160}));
    QTest::mouseMove(Port(), At({250, 220}));
    EXPECT_GT(ContourDots({200, 200, 300, 240}), 10) << "the contour of this step";
    QTest::mouseMove(Port(), At({250, 420}));
    EXPECT_EQ(ContourDots({200, 200, 300, 240}), 0) << "the contour of the step before is gone";
    EXPECT_GT(ContourDots({200, 400, 300, 440}), 10);
    // The scheme beneath follows a scroll made during the drag.
    view->ScrollToPosition({0, 40});
    // At() now allows for the scroll, so the same scheme point must have the same colour at its
    // new place on the screen. The check after it finds bare white 38 pixels further down, where a
    // picture not redrawn since the scroll could leave a trace of the element.
    EXPECT_EQ(Port()->grab().toImage().pixel(At({450, 320})), fill);
    EXPECT_EQ(Port()->grab().toImage().pixel(At({450, 320}) + QPoint(0, 38)), qRgb(255, 255, 255));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At({250, 420}));
    EXPECT_EQ(Where(FbdVariableKind, other), (FbdPoint{400, 300}));
}

TEST_F(EditViewTest, EscapeFromTheKeyboardEndsALineUnfinished) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {500, 300, 600, 340});
    Open();
    ShowView();
    const std::string before = Picture();
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At(Contact(a, false)));
    QTest::mouseMove(Port(), At({400, 200}));
    EXPECT_EQ(Port()->cursor().shape(), Qt::CrossCursor);
    // Sent between the press and the release, so the release over the free input contact must not
    // complete the line.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At(Contact(b, true)));
    EXPECT_EQ(Picture(), before);
}

// A single mouse move is sent beyond the right edge, so the scrolling that follows has to go on by
// itself while the pointer rests there. The height of 100 lies clear of the upper and lower zones.
TEST_F(EditViewTest, ADragBeyondTheWindowScrollsItUntilThePointerComesBack) {
    Put(FbdVariableKind, {100, 100, 200, 140});
    Open();
    ShowView();
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At({150, 120}));
    QTest::mouseMove(Port(), QPoint(Port()->width() + 40, 100));
    // Waits for the effect rather than for a fixed time, with a generous limit for slow machines.
    ASSERT_TRUE(QTest::qWaitFor([this] { return view->horizontalScrollBar()->value() > 0; }, 60000));
    const int scrolled = view->horizontalScrollBar()->value();
    QTest::mouseMove(Port(), QPoint(Port()->width() / 2, 100));
    // Three periods are long enough for further steps to show if the scrolling had not stopped
    // when the pointer came back.
    QTest::qWait(FbdAutoScroll::PeriodMs * 3);
    EXPECT_EQ(view->horizontalScrollBar()->value(), scrolled);
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(Port()->width() / 2, 100));
}

} // namespace
} // namespace studio::testing
