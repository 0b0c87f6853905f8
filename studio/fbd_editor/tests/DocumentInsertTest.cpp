/*
 * Tests how a diagram document takes in new elements and lines, and how it finds and selects what
 * is already there. A test writes its starting scheme with Put, calls Open to load it, and then
 * drives the document through Insertion, HitTests and Selection. Cases sit in tables that a loop
 * runs against one open document, so the state one case leaves behind is what the next one meets.
 * A refusal is checked by comparing Picture with the one taken before the call, and a success by
 * ExpectOneStep with the undo caption. Undo rebuilds elements, so pointers taken before it have to
 * be looked up again by kind and id.
 */
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"

#include <limits>

namespace studio::testing {
namespace {

using namespace fbdformat;

constexpr FbdContactType Real = FbdReal32;

// Each variable gets the name x. The line tests place several of them in one scheme, so they rely
// on insertion accepting repeated names.
CFBDElemVariable::Parameters VariableOf(int32_t valueType) {
    CFBDElemVariable::Parameters variable;
    variable.valueType = valueType;
    variable.pattern = 3;
    variable.name = "x";
    return variable;
}

// A new variable at a point, and whether it is placed there.
struct PlacementCase {
    const char* what;
    FbdPoint at;
    bool placed;
};

// Adds short insertion helpers to EditFixture. They return the new element itself, and that
// pointer is good only until an undo takes the element away.
class DocumentInsertTest : public EditFixture {
protected:
    // A new variable of the type at (x, y); null when refused.
    CFBDElement* InsertVariable(int32_t x, int32_t y, int32_t valueType = Real) {
        // The reference goes in without a target, so the point alone decides which container
        // receives the variable. On success the insertion has filled in the new element.
        FbdElementRef ref;
        return document->Insertion().InsertVariable(ref, x, y, VariableOf(valueType)) != 0 ? ref.element : nullptr;
    }

    // Works like InsertVariable, null on refusal included, but the call template supplies the name
    // and the types of the inputs and the output.
    CFBDElement* InsertFunction(int32_t x, int32_t y, const FunctionCallTemplate& call) {
        FbdElementRef ref;
        return document->Insertion().InsertFunction(ref, x, y, call) != 0 ? ref.element : nullptr;
    }

    // Measures a variable that is built from the scheme's properties and never added to the
    // scheme, so the picture and the undo history stay as they were. Call it after Open, because
    // it reads the open scheme. The tests use the size to work out where a new variable's right
    // and bottom edges will fall.
    FbdPoint VariableSize() const {
        const auto probe = CFBDElemVariable::CreateNew(Scheme().GetSchemeProperties(), VariableOf(Real));
        return {probe->GetWidth(), probe->GetHeight()};
    }
};

// The allowed area runs from 10 to 5990 across and from 10 to 11990 down, limits included. Right
// and bottom are the click plus the size of the element: at x = 5990 - size.x the right edge is
// exactly 5990 and the variable is placed, while one unit further it is refused.
TEST_F(DocumentInsertTest, ANewElementMustLieWithinTheDrawingAreaAndEachOneIsOneUndoStep) {
    Open();
    const FbdPoint size = VariableSize();
    const PlacementCase cases[] = {
        {"left at 9", {9, 100}, false},
        {"left at 10", {10, 100}, true},
        {"top at 9", {100, 9}, false},
        {"top at 10", {100, 10}, true},
        {"right at 5991", {5991 - size.x, 200}, false},
        {"right at 5990", {5990 - size.x, 200}, true},
        {"bottom at 11991", {300, 11991 - size.y}, false},
        {"bottom at 11990", {300, 11990 - size.y}, true},
        {"far outside", {-50, 100}, false},
    };
    for (const auto& c : cases) {
        // Has to be taken before the insertion, since it serves both outcomes: a refusal must
        // leave this picture, and ExpectOneStep needs it as the state before the step.
        const std::string before = Picture();
        CFBDElement* element = InsertVariable(c.at.x, c.at.y);
        EXPECT_EQ(element != nullptr, c.placed) << c.what;
        if (element == nullptr) {
            EXPECT_EQ(Picture(), before) << c.what;
            continue;
        }
        EXPECT_EQ(element->GetRect(), (FbdRect{c.at.x, c.at.y, c.at.x + size.x, c.at.y + size.y})) << c.what;
        // Level 1 is the top level. Each enclosing block adds one, which is why the later tests
        // expect 2 inside a loop and 3 inside an IF within a loop.
        EXPECT_EQ(element->GetLevel(), 1);
        EXPECT_TRUE(document->IsModified());
        ExpectOneStep(before, FbdEditTexts::InsertVariable);
    }
}

// The IF block spans y 100 to 500 with its divider at 300. The y of the click picks the section, 0
// above the divider and 1 from the divider on, and the whole element must then fit into that
// section. A click at 299 picks section 0, but the variable would reach past 300, so it is
// refused.
TEST_F(DocumentInsertTest, AnElementDroppedOnAnIfBlockLandsInTheSectionUnderTheClick) {
    const int32_t block = Put(FbdConditionalOpKind, {100, 100, 600, 500}, {}, 0, Real, 300);
    Open();
    const FbdPoint size = VariableSize();
    // The block's bottom edge is a strict limit, unlike the edge of the drawing area: a variable
    // starting at 500 - size.y would end exactly on 500 and is refused.
    const struct {
        const char* what;
        int32_t y;
        bool placed;
        int32_t section;
    } cases[] = {
        {"at the divider", 300, true, 1},
        {"below the divider", 400, true, 1},
        {"above, ending before the divider", 300 - size.y - 1, true, 0},
        {"above, crossing the divider", 299, false, 0},
        {"below, crossing the bottom", 500 - size.y, false, 0},
    };
    for (const auto& c : cases) {
        CFBDElement* element = InsertVariable(150, c.y);
        ASSERT_EQ(element != nullptr, c.placed) << c.what;
        if (element == nullptr)
            continue;
        EXPECT_EQ(FbdPlacement::OwnerOf(*element), (FbdOwner{FbdConditionalOpKind, block, c.section})) << c.what;
        EXPECT_EQ(element->GetLevel(), 2) << c.what;
        // Empties the block again, so that no variable from an earlier case can get in the way of
        // the next one.
        document->Undo();
    }
}

// Overlap counts only between elements of the same container, and rectangles that merely share an
// edge do not overlap. The sibling ends at x = 200, so a variable starting at 200 fits beside it.
// At (1300, 1300) the new variable covers the loop block, but that block is its container and not
// its sibling.
TEST_F(DocumentInsertTest, ANewElementMayOnlyOverlapElementsOfOtherContainers) {
    const FbdRect sibling{100, 100, 200, 140};
    Put(FbdVariableKind, sibling);
    const int32_t loop = Put(FbdSequenceOpKind, {1000, 1000, 1600, 1400});
    Put(FbdVariableKind, {1100, 1100, 1200, 1140}, {FbdSequenceOpKind, loop});
    Open();
    const FbdPoint size = VariableSize();
    const PlacementCase cases[] = {
        {"over a sibling at the top level", {150, 120}, false},
        {"sharing the sibling's right edge", {200, 100}, true},
        {"sharing the sibling's bottom edge", {100, 140}, true},
        {"ending on the sibling's left edge", {100 - size.x, 100}, true},
        {"over a member of the loop block", {1150, 1120}, false},
        {"inside the loop block, over the block itself only", {1300, 1300}, true},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        CFBDElement* element = InsertVariable(c.at.x, c.at.y);
        EXPECT_EQ(element != nullptr, c.placed) << c.what;
        if (element != nullptr)
            document->Undo();
        // Covers both outcomes: a refused insertion changed nothing, and a placed one has just
        // been undone.
        EXPECT_EQ(Picture(), before) << c.what;
    }
}

// These insertions need a target block in the reference as well as a point, and the point must lie
// in that target. The target has to be a loop or have a loop around it: the IF inside the first
// loop accepts a variable, a constant and a break is accepted by a loop, while the IF at the top
// level refuses all that are tried on it.
TEST_F(DocumentInsertTest, ElementsOfDataArraysGoOnlyWhereALoopBlockLiesAround) {
    const int32_t first = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t second = Put(FbdSequenceOpKind, {1000, 100, 1800, 900});
    const int32_t outerIf = Put(FbdConditionalOpKind, {2000, 100, 2800, 900}, {}, 0, Real, 500);
    // Lies inside the first loop, with its divider at y = 500. A click at y = 600 therefore lands
    // in section 1 and one at y = 200 in section 0, both at level 3.
    const int32_t innerIf = Put(FbdConditionalOpKind, {150, 150, 850, 850}, {FbdSequenceOpKind, first}, 2, Real, 500);
    Open();
    CFBDElement* firstLoop = Element(FbdSequenceOpKind, first);
    CFBDElement* secondLoop = Element(FbdSequenceOpKind, second);
    CFBDElement* topIf = Element(FbdConditionalOpKind, outerIf);
    CFBDElement* loopIf = Element(FbdConditionalOpKind, innerIf);
    CFBDElemVariableDA::Parameters indexed;
    indexed.valueType = Real;
    indexed.dataArrayName = "Д1";
    // A named null pointer, because the cases store the address of the variable that holds the
    // target and so need a variable for "no target" too.
    CFBDElement* const none = nullptr;
    CFBDValueElement::Parameters arrayConstant{"К", Real, 4, "1"};
    using Insert = std::function<int(FbdElementRef&, FbdPoint)>;
    // The table keeps references to these function objects, so they are declared before it and
    // must live as long as it does.
    const Insert dataArray = [&](FbdElementRef& ref, FbdPoint at) {
        return document->Insertion().InsertDataArray(ref, at.x, at.y, "Д1");
    };
    const Insert variable = [&](FbdElementRef& ref, FbdPoint at) {
        return document->Insertion().InsertVariableDA(ref, at.x, at.y, indexed);
    };
    const Insert breakElement = [&](FbdElementRef& ref, FbdPoint at) {
        return document->Insertion().InsertBreak(ref, at.x, at.y);
    };
    const Insert constant = [&](FbdElementRef& ref, FbdPoint at) {
        return document->Insertion().InsertConstant(ref, at.x, at.y, arrayConstant);
    };
    const struct {
        const char* what;
        const Insert& insert;
        // The variable holding the target: an undo builds the elements anew.
        CFBDElement* const* target;
        FbdPoint at;
        // Null means that the insertion must be refused. The owner and level of such a case are
        // placeholders that the loop does not read.
        const char* caption;
        FbdOwner owner;
        int32_t level;
    } cases[] = {
        {"data array into the selected loop",
         dataArray,
         &secondLoop,
         {1100, 700},
         FbdEditTexts::InsertDataArray,
         {FbdSequenceOpKind, second, 0},
         2},
        {"data array into another loop", dataArray, &firstLoop, {1100, 700}, nullptr, {}, 0},
        {"data array at the top level", dataArray, &secondLoop, {3000, 3000}, nullptr, {}, 0},
        {"data array without a target", dataArray, &none, {1100, 700}, nullptr, {}, 0},
        {"data-array variable into an IF at the top level", variable, &topIf, {2100, 600}, nullptr, {}, 0},
        {"data-array variable into an IF inside a loop",
         variable,
         &loopIf,
         {200, 600},
         FbdEditTexts::InsertDataArray,
         {FbdConditionalOpKind, innerIf, 1},
         3},
        {"data-array variable into a loop",
         variable,
         &secondLoop,
         {1100, 700},
         FbdEditTexts::InsertDataArray,
         {FbdSequenceOpKind, second, 0},
         2},
        {"data-array variable at the top level", variable, &none, {3000, 3000}, nullptr, {}, 0},
        {"break into a loop",
         breakElement,
         &secondLoop,
         {1100, 700},
         FbdEditTexts::InsertBreak,
         {FbdSequenceOpKind, second, 0},
         2},
        {"break into an IF at the top level", breakElement, &topIf, {2100, 600}, nullptr, {}, 0},
        {"break without a target", breakElement, &none, {1100, 700}, nullptr, {}, 0},
        {"data-array constant into an IF inside a loop",
         constant,
         &loopIf,
         {200, 200},
         FbdEditTexts::InsertConstant,
         {FbdConditionalOpKind, innerIf, 0},
         3},
        {"data-array constant into an IF at the top level", constant, &topIf, {2100, 200}, nullptr, {}, 0},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        FbdElementRef ref;
        // The reference works in both directions: it carries the target block in, and after a
        // success it holds the new element. The target is read through the pointer here, at the
        // time of the call, so the case gets the block as last looked up.
        ref.element = *c.target;
        const int done = c.insert(ref, c.at);
        ASSERT_EQ(done, c.caption != nullptr ? 1 : 0) << c.what;
        if (done == 0) {
            EXPECT_EQ(Picture(), before) << c.what;
            continue;
        }
        EXPECT_EQ(FbdPlacement::OwnerOf(*ref.element), c.owner) << c.what;
        EXPECT_EQ(ref.element->GetLevel(), c.level) << c.what;
        ExpectOneStep(before, c.caption);
        // The undo built the objects anew.
        firstLoop = Element(FbdSequenceOpKind, first);
        // All four blocks are looked up again, not just the one used, because a later case may
        // target any of them. Refused cases skip this, as they have no step to undo.
        secondLoop = Element(FbdSequenceOpKind, second);
        topIf = Element(FbdConditionalOpKind, outerIf);
        loopIf = Element(FbdConditionalOpKind, innerIf);
    }
}

// All kinds are inserted at the same point, (3000, 3000). That works because ExpectOneStep takes
// each insertion back, so the next one finds the place free.
TEST_F(DocumentInsertTest, EachKindIsInsertedUnderItsOwnCaption) {
    Open();
    const struct {
        const char* caption;
        std::function<int(FbdElementRef&, int32_t, int32_t)> insert;
    } cases[] = {
        {FbdEditTexts::InsertFunction,
         [&](FbdElementRef& r, int32_t x, int32_t y) {
             return document->Insertion().InsertFunction(r, x, y, CallOf("F", {1}, 1));
         }},
        {FbdEditTexts::InsertConstant,
         [&](FbdElementRef& r, int32_t x, int32_t y) {
             return document->Insertion().InsertConstant(r, x, y, {"K", Real, 1, "1"});
         }},
        {FbdEditTexts::InsertExpression,
         [&](FbdElementRef& r, int32_t x, int32_t y) {
             return document->Insertion().InsertExpression(r, x, y, {"a+b", Real, 0, ""});
         }},
        {FbdEditTexts::InsertComment,
         [&](FbdElementRef& r, int32_t x, int32_t y) {
             return document->Insertion().InsertComment(r, x, y, "Пояснение");
         }},
        {FbdEditTexts::InsertExit,
         [&](FbdElementRef& r, int32_t x, int32_t y) { return document->Insertion().InsertExit(r, x, y); }},
        {FbdEditTexts::InsertMessage,
         [&](FbdElementRef& r, int32_t x, int32_t y) { return document->Insertion().InsertMessage(r, x, y, {}); }},
        {FbdEditTexts::InsertProcedureCall,
         [&](FbdElementRef& r, int32_t x, int32_t y) {
             return document->Insertion().InsertProcedureCall(r, x, y, {"Проц", 0});
         }},
        {FbdEditTexts::InsertSequenceOp,
         [&](FbdElementRef& r, int32_t x, int32_t y) { return document->Insertion().InsertSequenceOp(r, x, y); }},
        {FbdEditTexts::InsertConditionalOp,
         [&](FbdElementRef& r, int32_t x, int32_t y) { return document->Insertion().InsertConditionalOp(r, x, y); }},
        {FbdEditTexts::InsertBlockOrder,
         [&](FbdElementRef& r, int32_t x, int32_t y) { return document->Insertion().InsertBlockOrder(r, x, y); }},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        FbdElementRef ref;
        ASSERT_EQ(c.insert(ref, 3000, 3000), 1) << c.caption;
        ASSERT_NE(ref.element, nullptr) << c.caption;
        // The kind and id reported in the reference must lead back to the very object it points
        // to, not just to an equal one.
        EXPECT_EQ(Element(ref.kind == FbdCommentKind ? 326 : ref.kind, ref.id), ref.element) << c.caption;
        ExpectOneStep(before, c.caption);
    }
}

TEST_F(DocumentInsertTest, ANewFunctionIsMadeWideEnoughForItsName) {
    Open();
    // The width a function gets without any caption measurement, read from one that is built
    // outside the scheme. The cases are set relative to it and so do not depend on its actual
    // value.
    const int32_t styleWidth =
        CFBDElemFunction::CreateNew(Scheme().GetSchemeProperties(), CallOf("F", {1}, 1))->GetWidth();
    // The result is the larger of the two widths: needing 37 more than the style width widens the
    // function by 37, while needing 10 less leaves it at the style width.
    const struct {
        const char* what;
        int32_t needed;
        int32_t width;
    } cases[] = {
        {"a long name", styleWidth + 37, styleWidth + 37},
        {"a short name", styleWidth - 10, styleWidth},
    };
    int32_t y = 100;
    for (const auto& c : cases) {
        std::vector<std::string> measured;
        // The callback refers to locals of this iteration, so each case installs its own before it
        // inserts. Recording the names lets the test check that the caption is measured exactly
        // once, with the function's own name.
        document->Insertion().SetCaptionWidth([&](const CFBDElement& function) {
            measured.push_back(function.GetText());
            return c.needed;
        });
        const std::string before = Picture();
        CFBDElement* function = InsertFunction(100, y, CallOf("Среднее", {Real, Real}, Real));
        ASSERT_NE(function, nullptr) << c.what;
        EXPECT_EQ(measured, std::vector<std::string>{"Среднее"}) << c.what;
        EXPECT_EQ(function->GetWidth(), c.width) << c.what;
        // Widening moves only the right edge; the left one stays at the click.
        EXPECT_EQ(function->GetRect().left, 100) << c.what;
        // The outputs must be laid out from the final width. The contact lies 4 units inside the
        // right edge, so with the left edge at 100 it is at 100 + width - 4.
        EXPECT_EQ(function->GetOutputs()[0]->GetX(), 100 + c.width - 4) << c.what << ": the output on the right edge";
        ExpectOneStep(before, FbdEditTexts::InsertFunction);
        y += 100;
    }
}

// The new number is the highest run order among the blocks that are not commented out, plus one.
// With 2 active and 5 commented out it is 3, and with no blocks it is 1. When the highest is
// already the largest int32_t there is no next number, so the insertion is refused with a message.
TEST_F(DocumentInsertTest, ANewOrderBlockRunsAfterTheLastOneThatIsNotCommentedOut) {
    const auto runOrder = [](int32_t number) {
        // Captures the number by value, because the returned function is called after runOrder has
        // returned.
        return [number](FbdRecord& record) { record.SetInt(FbdField::FBDRunOrder, number); };
    };
    const struct {
        const char* what;
        std::vector<std::pair<int32_t, bool>> blocks;
        // Zero stands for a refusal, which is possible because a number that is given out is at
        // least 1.
        int32_t expected;
    } cases[] = {
        {"the first", {}, 1},
        {"after 2, a commented 5 left out", {{2, false}, {5, true}}, 3},
        {"none left", {{std::numeric_limits<int32_t>::max(), false}}, 0},
    };
    for (const auto& c : cases) {
        // Each case starts a new scheme at the same path, so blocks written for the previous case
        // do not count towards the highest number.
        writer = std::make_unique<testing_peers::FbdSchemeWriter>(Path(), 1);
        int32_t left = 100;
        for (const auto& [number, commented] : c.blocks) {
            Put(FbdBlockOrderKind, {left, 100, left + 200, 300}, {}, 0, Real, 0, [&](FbdRecord& record) {
                runOrder(number)(record);
                record.SetBool(FbdField::FBDComment, commented);
            });
            left += 300;
        }
        Open();
        // Drops whatever was shown up to this point, so the checks below see only the boxes of
        // this insertion.
        messages.shown.clear();
        FbdElementRef ref;
        const int done = document->Insertion().InsertBlockOrder(ref, 3000, 3000);
        EXPECT_EQ(done, c.expected != 0 ? 1 : 0) << c.what;
        if (done != 0) {
            EXPECT_EQ(ref.element->GetRunOrder(), c.expected) << c.what;
            EXPECT_TRUE(messages.shown.empty()) << c.what;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(messages.shown[0].text, FbdEditTexts::RunOrderExhausted);
            EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
            // The refusal comes without an undo step, so the user has nothing to take back.
            EXPECT_FALSE(Scheme().CanUndo());
        }
        // Closes the document before the next round writes a new scheme to the same path.
        document.reset();
    }
}

// A line needs a free input, matching types and both ends in one container, while an output may
// feed several lines. The loop member fails only on the container: its type and its free input
// would do.
TEST_F(DocumentInsertTest, ALineJoinsAnOutputToAFreeInputOfACompatibleTypeInTheSameContainer) {
    const int32_t loop = Put(FbdSequenceOpKind, {2000, 100, 2800, 900});
    const int32_t inLoop = Put(FbdVariableKind, {2100, 200, 2200, 240}, {FbdSequenceOpKind, loop});
    Open();
    CFBDElement* real = InsertVariable(100, 100, Real);
    CFBDElement* realTarget = InsertVariable(400, 100, Real);
    CFBDElement* otherTarget = InsertVariable(400, 200, Real);
    CFBDElement* logical = InsertVariable(100, 300, FbdLogical);
    CFBDElement* logicalTarget = InsertVariable(400, 300, FbdLogical);
    CFBDElement* numbered = InsertFunction(700, 100, CallOf("F", {Real, Real}, Real, true));
    ASSERT_TRUE(real && realTarget && otherTarget && logical && logicalTarget && numbered);
    CFBDElement* member = Element(FbdVariableKind, inLoop);

    const std::string firstBefore = Picture();
    // The last argument asks for an inverted line. The source is real, so the line must still be
    // made, but without the inversion.
    CFBDConnection* line = Connect(real, realTarget, 1, 1, true);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->IsInputInverted()) << "a real output carries no inversion";
    EXPECT_FALSE(line->IsOutputInverted());
    EXPECT_TRUE(realTarget->IsContactConnected(1, true));
    ExpectOneStep(firstBefore, FbdEditTexts::InsertLine);

    real = Scheme().GetElementMap().find({FbdVariableKind, real->GetId()})->second.get();
    realTarget = Scheme().GetElementMap().find({FbdVariableKind, realTarget->GetId()})->second.get();
    otherTarget = Scheme().GetElementMap().find({FbdVariableKind, otherTarget->GetId()})->second.get();
    logical = Scheme().GetElementMap().find({FbdVariableKind, logical->GetId()})->second.get();
    logicalTarget = Scheme().GetElementMap().find({FbdVariableKind, logicalTarget->GetId()})->second.get();
    numbered = Scheme().GetElementMap().find({FbdFunctionKind, numbered->GetId()})->second.get();
    member = Element(FbdVariableKind, inLoop);

    // ExpectOneStep took the first line back. It is drawn again here so that the first case meets
    // an occupied input and the second an output that already has a line.
    ASSERT_NE(Connect(real, realTarget), nullptr);
    const struct {
        const char* what;
        CFBDElement* source;
        CFBDElement* destination;
        int32_t input;
        bool joined;
    } cases[] = {
        {"a second line into a connected input", logical, realTarget, 1, false},
        {"a second line from the same output", real, otherTarget, 1, true},
        {"logical into real", logical, numbered, 2, false},
        {"into input 1 of a numbered call", real, numbered, 1, false},
        {"into input 2 of a numbered call", real, numbered, 2, true},
        {"into a member of a loop block", real, member, 1, false},
        {"logical into logical", logical, logicalTarget, 1, true},
    };
    // Joined lines are not undone, so they pile up from case to case. The logical pair must stay
    // last, because the check after the loop looks at the newest line.
    for (const auto& c : cases) {
        const std::string before = Picture();
        CFBDConnection* joined = Connect(c.source, c.destination, c.input, 1, true);
        EXPECT_EQ(joined != nullptr, c.joined) << c.what;
        if (joined == nullptr)
            EXPECT_EQ(Picture(), before) << c.what;
        else
            EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::InsertLine) << c.what;
    }
    // The map is ordered by key, so its last entry is the line joined by the last case.
    EXPECT_TRUE(Scheme().GetConnectionMap().rbegin()->second->IsInputInverted())
        << "a logical output keeps the inversion asked for";
    // Two cases lead a logical output to a real input, yet only one notice appears. The occupied
    // input is refused without a type notice, and the free input 2 of the numbered call gives the
    // one pair expected here. None of the refusals opens a message box.
    EXPECT_EQ(windows.typeNotices, (std::vector<std::pair<int, int>>{{FbdLogical, Real}}));
    EXPECT_TRUE(messages.shown.empty());
}

// The first line to an explicitly typed input ties the output to that type. After the integer line
// a second integer is accepted, but a real input or another unset one is refused.
TEST_F(DocumentInsertTest, AnOutputOfUnsetTypeFeedsOnlyInputsOfOneExplicitType) {
    Open();
    CFBDElement* any = InsertFunction(100, 100, CallOf("F", {FbdAnyType}, FbdAnyType));
    CFBDElement* anyTarget = InsertFunction(400, 100, CallOf("F", {FbdAnyType}, FbdAnyType));
    CFBDElement* integerA = InsertVariable(400, 300, FbdInteger16);
    CFBDElement* integerB = InsertVariable(400, 400, FbdInteger16);
    CFBDElement* realTarget = InsertVariable(400, 500, Real);
    ASSERT_TRUE(any && anyTarget && integerA && integerB && realTarget);
    // The order matters. The same unset pair appears twice and gives a different message each
    // time: first while the output has no lines, then after the two integer lines exist.
    const struct {
        const char* what;
        CFBDElement* destination;
        bool joined;
        const char* message;
    } cases[] = {
        {"unset into unset, no line yet", anyTarget, false, FbdEditTexts::UnsetTypes},
        {"unset into integer", integerA, true, nullptr},
        {"unset into a second integer", integerB, true, nullptr},
        {"unset into unset, the output has lines", anyTarget, false, FbdEditTexts::UnsetTypeOutput},
        {"unset into real after integers", realTarget, false, FbdEditTexts::UnsetTypeOutput},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        EXPECT_EQ(Connect(any, c.destination) != nullptr, c.joined) << c.what;
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.shown.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].text, c.message) << c.what;
        EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Exclamation);
    }
    // Only the two integer lines remain, so no refused attempt left a line behind.
    EXPECT_EQ(Scheme().GetConnectionMap().size(), 2u);
}

// The blocks are nested: a loop, an IF inside it and a variable in the lower section of the IF.
// HitElement finds the variable but reports nothing for a point on bare block area, which
// FindContainerAt answers with the innermost block there.
TEST_F(DocumentInsertTest, HitTestsFindElementsLinesAndTheInnermostContainer) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t block = Put(FbdConditionalOpKind, {200, 200, 800, 800}, {FbdSequenceOpKind, loop}, 2, Real, 500);
    const int32_t member = Put(FbdVariableKind, {300, 600, 400, 640}, {FbdConditionalOpKind, block, 1}, 3);
    Open();
    const struct {
        const char* what;
        FbdPoint at;
        int32_t element;
        int32_t container;
        // The level an element dropped at the point would get: 2 directly in the loop, 3 in the
        // IF. Outside every block the reference stays at zero.
        int32_t level;
        int32_t section;
    } cases[] = {
        {"on the member", {350, 620}, member, block, 3, 1},
        {"in the upper section", {300, 300}, 0, block, 3, 0},
        {"in the loop beside the IF", {150, 150}, 0, loop, 2, 0},
        {"outside everything", {1000, 1000}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        FbdElementRef hit;
        EXPECT_EQ(document->HitTests().HitElement(c.at.x, c.at.y, hit, true), c.element != 0 ? 1 : 0) << c.what;
        EXPECT_EQ(hit.id, c.element) << c.what;
        FbdElementRef container;
        EXPECT_EQ(document->HitTests().FindContainerAt(c.at.x, c.at.y, container, true), c.container != 0 ? 1 : 0)
            << c.what;
        EXPECT_EQ(container.id, c.container) << c.what;
        EXPECT_EQ(container.level, c.level) << c.what;
        EXPECT_EQ(container.section, c.section) << c.what;
    }
    // A selected container is passed over unless asked for.
    document->Selection().Select(Element(FbdConditionalOpKind, block), true);
    FbdElementRef container;
    ASSERT_EQ(document->HitTests().FindContainerAt(300, 300, container, false), 1);
    // With the IF passed over, the search goes on outwards and ends at the loop around it.
    EXPECT_EQ(container.id, loop);
    FbdElementRef hit;
    // Only the IF was selected, yet its member is passed over as well: selecting a block takes in
    // what it contains.
    EXPECT_EQ(document->HitTests().HitElement(350, 620, hit, false), 0);
}

// The variables differ in height on the scheme, so the line has to bend, and the test looks for a
// horizontal stretch instead of assuming where it runs.
TEST_F(DocumentInsertTest, HitTestsFindLinesAndContactsAndSelectingAllTakesEverything) {
    const int32_t a = Put(FbdVariableKind, {100, 100, 200, 140});
    const int32_t b = Put(FbdVariableKind, {400, 300, 500, 340});
    Open();
    CFBDConnection* line = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    ASSERT_NE(line, nullptr);
    // The middle of the first horizontal segment.
    const auto& points = line->GetPoints();
    // Two neighbouring points with equal y bound a horizontal segment. Starting at 1 keeps segment
    // - 1 valid, and reaching the number of points means that none was found, which the assertion
    // below catches.
    std::size_t segment = 1;
    while (segment < points.size() && points[segment - 1].y != points[segment].y)
        ++segment;
    ASSERT_LT(segment, points.size());
    const FbdPoint along{(points[segment - 1].x + points[segment].x) / 2, points[segment].y};
    const FbdPoint output = Element(FbdVariableKind, a)->GetContactPoint(1, false);

    FbdElementRef hit;
    // A hit allows some distance: 2 units off the line still counts and 10 units does not. The
    // exact limit between the two is left open.
    ASSERT_EQ(document->HitTests().HitConnection(along.x, along.y + 2, hit, false), 1);
    EXPECT_EQ(hit.kind, FbdConnectionKind);
    EXPECT_EQ(hit.line, line);
    EXPECT_EQ(document->HitTests().HitConnection(along.x, along.y + 10, hit, false), 0);
    CFBDContact* contact = nullptr;
    ASSERT_EQ(document->HitTests().HitContact(output.x - 2, output.y, contact, false), 1);
    EXPECT_EQ(contact, Element(FbdVariableKind, a)->GetOutputs().front().get());
    EXPECT_EQ(document->HitTests().HitContact(3000, 3000, contact, false), 0);

    document->Selection().SelectAll();
    EXPECT_EQ(document->Selection().GetElements().size(), 2u);
    EXPECT_EQ(document->Selection().GetConnections().size(), 1u);
    // Both ends follow because the elements at both ends are selected, so the line would move
    // along with them.
    EXPECT_TRUE(line->IsSourceFollowing() && line->IsDestinationFollowing() && line->IsInSelection());
    EXPECT_TRUE(document->Selection().IsElementMoving(FbdVariableKind, a));
    // Selected objects are passed over unless asked for.
    EXPECT_EQ(document->HitTests().HitConnection(along.x, along.y, hit, false), 0);
    EXPECT_EQ(document->HitTests().HitConnection(along.x, along.y, hit, true), 1);
    // The variable that owns this contact is now selected, so the same point that gave a hit above
    // gives none.
    EXPECT_EQ(document->HitTests().HitContact(output.x - 2, output.y, contact, false), 0);
    document->Selection().Clear();
    EXPECT_FALSE(document->Selection().IsElementMoving(FbdVariableKind, a));
}

} // namespace
} // namespace studio::testing
