/*
 * Checks copying, cutting and pasting of scheme elements: what the buffer takes, where a paste is
 * allowed, and what it leaves in the document and its undo history. CopySelection and Cut fill the
 * one shared CFBDBuffer, and PasteAt builds new elements and lines from it, moved so that the
 * buffer's origin lands on the given point. Because the buffer is shared, each test fills it
 * before relying on its content. Changes are found by comparing key and line id sets taken before
 * and after, and a refused paste must leave Picture() as it was.
 */
#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemVariable.h"

#include <algorithm>
#include <set>

namespace studio::testing {
namespace {

using namespace fbdformat;

// A loop block holding a data array and two variables joined by a line, and two variables joined at the top level.
class DocumentPasteTest : public EditFixture {
protected:
    // The elements are put into the scheme before Open, while the lines need the opened document's
    // live elements and so come after it. Target is an empty second loop, 1000 wide and high, that
    // receives pastes.
    void SetUp() override {
        loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
        array = Put(FbdDataArrayKind, {200, 200, 300, 240}, {FbdSequenceOpKind, loop});
        a = Put(FbdVariableKind, {400, 200, 500, 240}, {FbdSequenceOpKind, loop});
        b = Put(FbdVariableKind, {600, 400, 700, 440}, {FbdSequenceOpKind, loop});
        top = Put(FbdVariableKind, {1000, 100, 1100, 140});
        other = Put(FbdVariableKind, {1300, 300, 1400, 340});
        target = Put(FbdSequenceOpKind, {2000, 100, 3000, 1100});
        Open();
        ASSERT_NE(Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b)), nullptr);
        ASSERT_NE(Connect(Element(FbdVariableKind, top), Element(FbdVariableKind, other)), nullptr);
    }

    // Clears first, since selecting with true adds to what is already selected.
    void SelectOnly(std::initializer_list<CFBDElement*> elements) {
        document->Selection().Clear();
        for (CFBDElement* element : elements)
            document->Selection().Select(element, true);
    }

    // Returns a copy of the keys, which stays valid as a snapshot while later pastes change the
    // scheme's map.
    std::set<FbdObjectKey> Keys() const {
        std::set<FbdObjectKey> keys;
        for (const auto& [key, element] : Scheme().GetElementMap())
            keys.insert(key);
        return keys;
    }

    std::set<int32_t> LineIds() const {
        std::set<int32_t> ids;
        for (const auto& [id, line] : Scheme().GetConnectionMap())
            ids.insert(id);
        return ids;
    }

    int32_t loop = 0, array = 0, a = 0, b = 0, top = 0, other = 0, target = 0;
};

TEST_F(DocumentPasteTest, CopyingNothingEmptiesTheBufferAndDisablesPaste) {
    SelectOnly({Element(FbdVariableKind, top)});
    EXPECT_EQ(document->CopyPaste().GetCopyState(), (FbdCommandState{1, 0, 0}));
    ASSERT_EQ(document->CopyPaste().CopySelection(), 1);
    EXPECT_EQ(document->CopyPaste().GetPasteState(), (FbdCommandState{1, 0, 0}));
    // The origin is the top left corner of what was copied, here that of the single variable.
    // PasteAt measures its shift from it.
    EXPECT_EQ(CFBDBuffer::Instance().GetOrigin(), (FbdPoint{1000, 100}));

    document->Selection().Clear();
    document->Selection().SelectConnection(Scheme().GetConnectionMap().begin()->second.get(), true);
    EXPECT_EQ(document->CopyPaste().GetCopyState(), (FbdCommandState{0, 0, 0})) << "a line alone is nothing to copy";
    EXPECT_EQ(document->CopyPaste().GetCopyState(), (FbdCommandState{0, 0, 0}));
    document->Selection().Clear();
    // Copying with nothing selected still succeeds, and it replaces the earlier content with
    // nothing. That is what turns the paste command off again.
    ASSERT_EQ(document->CopyPaste().CopySelection(), 1);
    EXPECT_TRUE(CFBDBuffer::Instance().IsEmpty());
    EXPECT_EQ(CFBDBuffer::Instance().GetOrigin(), FbdPoint{});
    EXPECT_EQ(document->CopyPaste().GetPasteState(), (FbdCommandState{0, 0, 0}));
    FbdElementRef ref;
    const std::string before = Picture();
    // Pasting from an empty buffer reports 0 and leaves the document as it was.
    EXPECT_EQ(document->CopyPaste().PasteAt(ref, {3000, 3000}), 0);
    EXPECT_EQ(Picture(), before);
}

TEST_F(DocumentPasteTest, EachPasteMakesNewElementsAndLinesWithTheirOwnIdsAndLeavesThemSelected) {
    SelectOnly({Element(FbdSequenceOpKind, loop)});
    ASSERT_EQ(document->CopyPaste().CopySelection(), 1);
    const CFBDBuffer& buffer = CFBDBuffer::Instance();
    // Selecting the loop alone brings its data array, both variables and the line between them.
    ASSERT_EQ(buffer.GetElements().size(), 4u);
    ASSERT_EQ(buffer.GetLines().size(), 1u);
    EXPECT_EQ(buffer.GetOrigin(), (FbdPoint{100, 100}));

    std::set<FbdObjectKey> seen = Keys();
    std::set<int32_t> seenLines = LineIds();
    // The copy is 800 high, so the first place ends at y 1800 and starts below the original loop,
    // whose bottom is at 900. The second is clear of both.
    const FbdPoint places[] = {{100, 1000}, {1000, 3000}};
    for (const FbdPoint place : places) {
        FbdElementRef ref;
        ASSERT_EQ(document->CopyPaste().PasteAt(ref, place), 1);
        std::set<FbdObjectKey> added;
        for (const FbdObjectKey& key : Keys()) {
            if (!seen.contains(key))
                added.insert(key);
        }
        // The set seen grows after each paste, so the difference holds just the four elements of
        // the latest one.
        ASSERT_EQ(added.size(), 4u);
        std::set<int32_t> addedLines;
        for (const int32_t id : LineIds()) {
            if (!seenLines.contains(id))
                addedLines.insert(id);
        }
        ASSERT_EQ(addedLines.size(), 1u);
        EXPECT_EQ(document->Selection().GetElements().size(), 4u);
        EXPECT_EQ(document->Selection().GetConnections().size(), 1u);

        // The new loop lies where asked, its members inside it and the line between the new variables.
        CFBDElement* pastedLoop = nullptr;
        for (const FbdObjectKey& key : added) {
            if (key.kind == FbdSequenceOpKind)
                pastedLoop = Element(key.kind, key.id);
        }
        ASSERT_NE(pastedLoop, nullptr);
        // The sides of 800 come from the original rectangle, 900 - 100 both ways; a paste moves
        // the loop without resizing it.
        EXPECT_EQ(pastedLoop->GetRect(), (FbdRect{place.x, place.y, place.x + 800, place.y + 800}));
        EXPECT_EQ(pastedLoop->GetLevel(), 1);
        for (const FbdObjectKey& key : added) {
            const CFBDElement* element = Element(key.kind, key.id);
            EXPECT_TRUE(document->Selection().GetElements().contains(const_cast<CFBDElement*>(element)));
            if (element == pastedLoop)
                continue;
            // The members belong to the pasted loop and not to the one they were copied from, and
            // lie one level below it.
            EXPECT_EQ(FbdPlacement::OwnerOf(*element), (FbdOwner{FbdSequenceOpKind, pastedLoop->GetId(), 0}));
            EXPECT_EQ(element->GetLevel(), 2);
        }
        const CFBDConnection& line = *Scheme().GetConnectionMap().at(*addedLines.begin());
        // Both ends have to be among the new keys; a line that kept its old ids would tie the copy
        // to the original variables.
        EXPECT_TRUE(added.contains({line.GetSourceKind(), line.GetSourceId()}));
        EXPECT_TRUE(added.contains({line.GetDestinationKind(), line.GetDestinationId()}));
        EXPECT_EQ(line.GetSource(), Element(line.GetSourceKind(), line.GetSourceId()));
        EXPECT_TRUE(line.GetDestination()->IsContactConnected(1, true));
        // The route was shifted together with the elements, so it still begins exactly at the
        // output of its new source.
        EXPECT_EQ((FbdPoint{line.GetPoints().front().x, line.GetPoints().front().y}),
                  line.GetSource()->GetContactPoint(1, false));
        EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::Paste);
        seen = Keys();
        seenLines = LineIds();
    }
    // The buffer still holds the copies of the first scheme.
    EXPECT_NE(buffer.FindElement(FbdSequenceOpKind, loop), nullptr);
    // The paste places new elements and leaves those in the buffer where they were. Had it moved
    // them, the next paste would start from a wrong origin.
    EXPECT_EQ(buffer.FindElement(FbdSequenceOpKind, loop)->GetRect(), (FbdRect{100, 100, 900, 900}));
    EXPECT_EQ(buffer.GetOrigin(), (FbdPoint{100, 100}));

    const std::string before = Picture();
    FbdElementRef ref;
    ASSERT_EQ(document->CopyPaste().PasteAt(ref, {4000, 100}), 1);
    ExpectOneStep(before, FbdEditTexts::Paste);
}

TEST_F(DocumentPasteTest, PastedElementsJoinTheContainerUnderThePointUnlessTheirsCameAlong) {
    // The variables are 100 by 40, which decides several rows: at x 2950 one would reach 3050,
    // past the target's edge at 3000, and at {1020, 110} it covers part of top. A data array needs
    // a loop around it, either one under the point or one copied with it. The smallest allowed
    // left edge is 10. In refused rows owner and level are fillers that are not checked.
    const struct {
        const char* what;
        std::vector<FbdObjectKey> copied;
        FbdPoint at;
        bool pasted;
        FbdOwner owner;
        int32_t level;
    } cases[] = {
        {"a member to the top level", {{FbdVariableKind, a}}, {1000, 1000}, true, {}, 1},
        {"a member into another loop", {{FbdVariableKind, a}}, {2100, 200}, true, {FbdSequenceOpKind, target, 0}, 2},
        {"a data array alone to the top level", {{FbdDataArrayKind, array}}, {1000, 1000}, false, {}, 0},
        {"a data array alone into another loop",
         {{FbdDataArrayKind, array}},
         {2100, 200},
         true,
         {FbdSequenceOpKind, target, 0},
         2},
        {"a loop with its data array into another loop",
         {{FbdSequenceOpKind, loop}},
         {2050, 150},
         true,
         {FbdSequenceOpKind, target, 0},
         2},
        {"onto a variable of the top level", {{FbdVariableKind, a}}, {1020, 110}, false, {}, 0},
        {"with its left edge at 9", {{FbdVariableKind, a}}, {9, 1000}, false, {}, 0},
        {"with its left edge at 10", {{FbdVariableKind, a}}, {10, 1000}, true, {}, 1},
        {"sticking out of the loop under the point", {{FbdVariableKind, a}}, {2950, 200}, false, {}, 0},
    };
    for (const auto& c : cases) {
        document->Selection().Clear();
        for (const FbdObjectKey& key : c.copied)
            document->Selection().Select(Element(key.kind, key.id), true);
        ASSERT_EQ(document->CopyPaste().CopySelection(), 1);
        const std::string before = Picture();
        const std::set<FbdObjectKey> seen = Keys();
        FbdElementRef ref;
        ASSERT_EQ(document->CopyPaste().PasteAt(ref, c.at), c.pasted ? 1 : 0) << c.what;
        if (!c.pasted) {
            EXPECT_EQ(Picture(), before) << c.what;
            // After a refused paste nothing is selected, not even the elements that were copied.
            EXPECT_TRUE(document->Selection().GetElements().empty()) << c.what;
            continue;
        }
        // Serves for its kind alone. Copying a loop adds four new elements, and the kind picks the
        // loop out of them; its owner is the one under the point, while its members keep belonging
        // to it.
        const FbdObjectKey first{c.copied.front().kind, 0};
        const CFBDElement* element = nullptr;
        for (const FbdObjectKey& key : Keys()) {
            if (!seen.contains(key) && key.kind == first.kind)
                element = Element(key.kind, key.id);
        }
        ASSERT_NE(element, nullptr) << c.what;
        EXPECT_EQ(element->GetX(), c.at.x) << c.what;
        EXPECT_EQ(FbdPlacement::OwnerOf(*element), c.owner) << c.what;
        EXPECT_EQ(element->GetLevel(), c.level) << c.what;
        ExpectOneStep(before, FbdEditTexts::Paste);
    }
}

TEST_F(DocumentPasteTest, ALineToAnElementLeftBehindIsNotPasted) {
    SelectOnly({Element(FbdVariableKind, top)});
    // With one end selected the line is not taken along by itself, so it is selected by hand to
    // get it into the buffer.
    for (const auto& [id, line] : Scheme().GetConnectionMap()) {
        if (line->GetSourceId() == top)
            document->Selection().SelectConnection(line.get(), true);
    }
    ASSERT_EQ(document->CopyPaste().CopySelection(), 1);
    // The buffer does take the line although its other end was not copied. It is the paste that
    // drops it, having no new element to connect that end to.
    ASSERT_EQ(CFBDBuffer::Instance().GetLines().size(), 1u);
    const std::set<int32_t> lines = LineIds();
    FbdElementRef ref;
    ASSERT_EQ(document->CopyPaste().PasteAt(ref, {1000, 2000}), 1);
    EXPECT_EQ(LineIds(), lines);
    EXPECT_TRUE(document->Selection().GetConnections().empty());
    EXPECT_TRUE(ref.element->GetConnections().empty());
}

// The routes of the pasted lines stay in the drawing area as the elements do.
TEST_F(DocumentPasteTest, APasteThatWouldTakeALineOutOfTheDrawingAreaIsRefused) {
    CFBDElemVariable::Parameters variable;
    variable.valueType = FbdReal32;
    variable.pattern = 3;
    variable.name = "x";
    FbdElementRef first;
    FbdElementRef second;
    ASSERT_EQ(document->Insertion().InsertVariable(first, 200, 1300, variable), 1);
    ASSERT_EQ(document->Insertion().InsertVariable(second, 200, 1500, variable), 1);
    CFBDConnection* line = Connect(first.element, second.element);
    ASSERT_NE(line, nullptr);
    // A vertical segment of the route taken out to x 20.
    const auto& points = line->GetPoints();
    // Looks for the first two neighbouring points with the same x. Starting at 1 keeps the index
    // of the earlier point valid, and reaching the end means that the route has no vertical part.
    std::size_t vertical = 1;
    while (vertical < points.size() && points[vertical - 1].x != points[vertical].x)
        ++vertical;
    ASSERT_LT(vertical, points.size());
    const int32_t x = points[vertical].x;
    // Hitting the middle of the segment tells the line which of its segments the following move is
    // for.
    ASSERT_TRUE(line->HitSegment(x, (points[vertical - 1].y + points[vertical].y) / 2));
    document->Selection().Clear();
    document->Selection().SelectConnection(line, true);
    // Shifting by 20 - x brings the segment to x 20 whatever route was chosen, far to the left of
    // the variables at x 200.
    ASSERT_EQ(document->Moves().MoveConnectionSegment({20 - x, 0}), 1);
    ASSERT_EQ(std::ranges::min(line->GetPoints(), {}, &CFBDConnection::RoutePoint::x).x, 20);

    SelectOnly({first.element, second.element});
    // Selecting both ends selects the line between them as well.
    ASSERT_EQ(document->Selection().GetConnections().size(), 1u);
    ASSERT_EQ(document->CopyPaste().CopySelection(), 1);
    FbdElementRef ref;
    const std::string before = Picture();
    // The shift is measured from the variables at x 200, not from the route's leftmost point.
    // Pasting at 185 moves everything by -15 and the segment from 20 to 5, below the limit of 10,
    // although the variables themselves would fit. At 190 the shift is -10 and the segment lies
    // exactly on 10, which is accepted.
    EXPECT_EQ(document->CopyPaste().PasteAt(ref, {185, 2000}), 0) << "the route would pass x 10";
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(document->CopyPaste().PasteAt(ref, {190, 2000}), 1);
}

TEST_F(DocumentPasteTest, CutIsOneDeletionStepAndItsPasteAnother) {
    const std::string before = Picture();
    SelectOnly({Element(FbdSequenceOpKind, loop)});
    // The loop takes its members with it, out of the scheme and into the buffer, all in a single
    // undo step.
    ASSERT_EQ(document->Cut(), 1);
    EXPECT_EQ(Element(FbdSequenceOpKind, loop), nullptr);
    EXPECT_EQ(Element(FbdVariableKind, a), nullptr);
    EXPECT_EQ(CFBDBuffer::Instance().GetElements().size(), 4u);
    const std::string cut = Picture();
    FbdElementRef ref;
    // The original place can be used again because the cut has freed it.
    ASSERT_EQ(document->CopyPaste().PasteAt(ref, {100, 100}), 1);
    // The steps are checked from the newest back: the paste leads to the picture after the cut,
    // and the deletion to the one before it.
    ExpectOneStep(cut, FbdEditTexts::Paste);
    ExpectOneStep(before, FbdEditTexts::Delete);
}

} // namespace
} // namespace studio::testing
