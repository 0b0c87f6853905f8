/*
 * Writes small schemes to the fixture's path, opens them as documents and checks what a document
 * derives from its rows: where lines from one output part, what a selection carries along, how
 * deep an element lies, and which pages and views are asked for. Each scheme goes through the same
 * order: the writer adds elements, then lines that name their ids, then Save, then Open. The ids
 * returned while writing are the only link between the rows and the loaded objects. The selection
 * tests share one nested scheme, built afresh by SetUp.
 */
#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriter;
using Route = std::vector<FbdPoint>;

constexpr int32_t Variable = fbdformat::FbdVariableKind;
constexpr int32_t Loop = fbdformat::FbdSequenceOpKind;
constexpr int32_t If = fbdformat::FbdConditionalOpKind;

// A variable of the 32-bit real type, whose lines the loading keeps.
int32_t AddVariable(FbdSchemeWriter& writer, FbdRect place, int32_t ownerKind = 0, int32_t ownerId = 0) {
    return writer.AddElement(
        Variable, 0,
        [&](FbdRecord& record) {
            record.SetInt(FbdField::FBDValueType, 1);
            record.SetFloat(FbdField::FBDLeft, static_cast<float>(place.left));
            record.SetFloat(FbdField::FBDTop, static_cast<float>(place.top));
            // Rows hold a size instead of the far corner, so {100, 100, 160, 120} is stored as
            // width 60 and height 20.
            record.SetFloat(FbdField::FBDWidth, static_cast<float>(place.right - place.left));
            record.SetFloat(FbdField::FBDHeight, static_cast<float>(place.bottom - place.top));
        },
        ownerKind, ownerId);
}

// A line from output 1 of the one variable to input 1 of the other along the route.
int32_t AddLine(FbdSchemeWriter& writer, int32_t source, int32_t destination, const Route& route) {
    // The line comes before its points because each point row needs the id returned here.
    const int32_t id = writer.AddLine(Variable, source, 1, Variable, destination, 1);
    // Points are numbered from 1 in the order of the route.
    int32_t number = 1;
    for (const FbdPoint& point : route)
        writer.AddLinePoint(id, number++, point.x, point.y);
    return id;
}

// An id that the scheme doesn't hold makes at() throw, so a lost line fails the test instead of
// giving a null reference.
const CFBDConnection& Line(const CFBDEditorDoc& document, int32_t id) {
    return *document.GetSchemeBuilder()->GetConnectionMap().at(id);
}

using DocumentBranchPointsTest = DocumentFixture;

// Both lines must keep the same single point, the end of the stretch they share. In the first case
// both turn down at x 200 and the first leaves at y 200, which gives (200, 200). In the second
// both run along y 110 and the second turns off at x 220, which gives (220, 110).
TEST_F(DocumentBranchPointsTest, LinesFromOneOutputEachGetTheirPartingPointAndALineAloneNone) {
    const struct {
        const char* what;
        Route first;
        Route second;
        FbdPoint parting;
    } cases[] = {
        {"parting at point 3, across",
         {{160, 110}, {200, 110}, {200, 200}, {300, 200}},
         {{160, 110}, {200, 110}, {200, 300}, {300, 300}},
         {200, 200}},
        {"parting at point 2, along",
         {{160, 110}, {260, 110}, {260, 200}, {300, 200}},
         {{160, 110}, {220, 110}, {220, 300}, {300, 300}},
         {220, 110}},
    };
    for (const auto& c : cases) {
        FbdSchemeWriter writer(Path(), 1);
        const int32_t source = AddVariable(writer, {100, 100, 160, 120});
        const int32_t a = AddVariable(writer, {300, 190, 360, 210});
        const int32_t b = AddVariable(writer, {300, 290, 360, 310});
        const int32_t lone = AddVariable(writer, {500, 500, 560, 520});
        const int32_t first = AddLine(writer, source, a, c.first);
        const int32_t second = AddLine(writer, source, b, c.second);
        // This line ends at the same input point (300, 200) as the first one but starts at another
        // output, so sharing a destination must not count as parting.
        const int32_t alone = AddLine(writer, lone, a, {{560, 510}, {580, 510}, {580, 200}, {300, 200}});
        writer.Save();
        auto document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
        EXPECT_EQ(Line(*document, first).GetBranchPoints(), std::vector{c.parting}) << c.what;
        EXPECT_EQ(Line(*document, second).GetBranchPoints(), std::vector{c.parting}) << c.what;
        EXPECT_TRUE(Line(*document, alone).GetBranchPoints().empty()) << c.what;
        // Recomputing starts afresh rather than adding to what was found.
        document->UpdateBranchPoints();
        EXPECT_EQ(Line(*document, first).GetBranchPoints().size(), 1u) << c.what;
    }
}

TEST_F(DocumentBranchPointsTest, DeletingALineLeavesTheOtherWithoutItsBranchPoint) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t source = AddVariable(writer, {100, 100, 160, 120});
    const int32_t a = AddVariable(writer, {300, 190, 360, 210});
    const int32_t b = AddVariable(writer, {300, 290, 360, 310});
    const int32_t first = AddLine(writer, source, a, {{160, 110}, {200, 110}, {200, 200}, {300, 200}});
    const int32_t second = AddLine(writer, source, b, {{160, 110}, {200, 110}, {200, 300}, {300, 300}});
    writer.Save();
    auto document = MakeDocument();
    ASSERT_TRUE(document->Open(Path(), false));
    // The line is selected first so that deleting it also has to take it out of the selection. The
    // cast is needed because Line hands out a const reference.
    document->Selection().SelectConnection(const_cast<CFBDConnection*>(&Line(*document, second)), true);
    document->DeleteConnection(const_cast<CFBDConnection*>(&Line(*document, second)));
    // From here the deleted line is named only by its id, since the object behind it may be gone.
    EXPECT_FALSE(document->GetSchemeBuilder()->GetConnectionMap().contains(second));
    EXPECT_TRUE(document->Selection().GetConnections().empty());
    EXPECT_TRUE(Line(*document, first).GetBranchPoints().empty());
}

// A loop block holding an IF block that holds a variable, a variable beside them and a line between the two
// variables.
class DocumentSelectionTest : public DocumentFixture {
protected:
    // Owners are written before their members, because a member's row names its owner by kind and
    // id. The nesting is loop, then IF block, then inner variable, while the outer variable has no
    // owner.
    void SetUp() override {
        FbdSchemeWriter writer(Path(), 1);
        loop = AddElement(writer, Loop, {100, 100, 600, 600});
        ifBlock = AddElement(writer, If, {150, 150, 500, 500}, Loop, loop);
        inner = AddVariable(writer, {200, 200, 260, 220}, If, ifBlock);
        outer = AddVariable(writer, {700, 200, 760, 220});
        line = AddLine(writer, inner, outer, {{260, 210}, {700, 210}});
        writer.Save();
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }
    // Looks the element up anew on each call, so the tests keep ids and not pointers.
    CFBDElement* Element(int32_t kind, int32_t id) const { return document->FindElement(kind, id); }
    bool IsSelected(int32_t kind, int32_t id) const {
        return document->Selection().GetElements().contains(Element(kind, id));
    }

    int32_t loop = 0;
    int32_t ifBlock = 0;
    int32_t inner = 0;
    int32_t outer = 0;
    int32_t line = 0;
    std::unique_ptr<CFBDEditorDoc> document;
};

TEST_F(DocumentSelectionTest, ABlockIsSelectedWithEverythingInItAndALineOnceBothItsEndsAre) {
    document->Selection().Select(Element(Loop, loop), true);
    EXPECT_TRUE(IsSelected(If, ifBlock));
    EXPECT_TRUE(IsSelected(Variable, inner));
    const CFBDConnection& connection = *document->GetSchemeBuilder()->GetConnectionMap().at(line);
    // The source is the inner variable, carried along by the loop, and the destination lies
    // outside. Such a line follows at one end only and isn't part of the selection yet.
    EXPECT_TRUE(connection.IsSourceFollowing());
    EXPECT_FALSE(connection.IsDestinationFollowing());
    EXPECT_TRUE(document->Selection().GetConnections().empty());

    // With false the element joins the selection without being marked as selected itself: it maps
    // to 0 and counts as moving. That is still enough to complete the line's two ends.
    document->Selection().Select(Element(Variable, outer), false);
    EXPECT_EQ(document->Selection().GetConnections().size(), 1u);
    EXPECT_EQ(document->Selection().GetElements().at(Element(Variable, outer)), 0);
    EXPECT_FALSE(Element(Variable, outer)->IsSelected());
    EXPECT_TRUE(Element(Variable, outer)->IsMoving());

    // Clearing has to reset the flags kept on the elements and lines as well as empty the two
    // collections.
    document->Selection().Clear();
    EXPECT_TRUE(document->Selection().GetElements().empty());
    EXPECT_TRUE(document->Selection().GetConnections().empty());
    EXPECT_FALSE(Element(Loop, loop)->IsSelected());
    EXPECT_FALSE(connection.IsInSelection());
    EXPECT_FALSE(connection.IsSourceFollowing());
}

// Only one level is undone: the loop takes the IF block with it, but the variable inside the IF
// block stays selected although both blocks around it no longer are.
TEST_F(DocumentSelectionTest, DeselectingABlockTakesOnlyItsDirectMembersWithIt) {
    document->Selection().Select(Element(Loop, loop), true);
    document->Selection().DeselectContainer(Element(Loop, loop));
    EXPECT_FALSE(IsSelected(Loop, loop));
    EXPECT_FALSE(IsSelected(If, ifBlock));
    EXPECT_TRUE(IsSelected(Variable, inner));
}

TEST_F(DocumentSelectionTest, ARectangleSelectsAndDeselectsWhatLiesInIt) {
    document->Selection().SelectInRect({650, 150, 800, 250});
    EXPECT_TRUE(IsSelected(Variable, outer));
    EXPECT_FALSE(IsSelected(Variable, inner));
    // Passing true adds to the selection, so now both ends of the line are in it and the rectangle
    // has to remove just one.
    document->Selection().Select(Element(Variable, inner), true);
    document->Selection().DeselectInRect({650, 150, 800, 250});
    EXPECT_FALSE(IsSelected(Variable, outer));
    EXPECT_TRUE(IsSelected(Variable, inner));
    // Deselecting the outer variable must also release the line's end that followed it.
    EXPECT_FALSE(document->GetSchemeBuilder()->GetConnectionMap().at(line)->IsDestinationFollowing());
}

// The level is one plus the number of blocks around the element: the inner variable lies in the IF
// block and the loop, which gives 3. An unknown id also gives 1, so the level can't tell a missing
// element from one at the top.
TEST_F(DocumentSelectionTest, TheLevelCountsTheBlocksAroundAnElement) {
    EXPECT_EQ(FbdPlacement::ElementLevel(*document->GetSchemeBuilder(), Variable, inner), 3);
    EXPECT_EQ(FbdPlacement::ElementLevel(*document->GetSchemeBuilder(), If, ifBlock), 2);
    EXPECT_EQ(FbdPlacement::ElementLevel(*document->GetSchemeBuilder(), Variable, outer), 1);
    EXPECT_EQ(FbdPlacement::ElementLevel(*document->GetSchemeBuilder(), Variable, 999), 1);
    // The search passes over the IF block, which is the direct owner, and goes on outwards to the
    // loop.
    EXPECT_EQ(FbdPlacement::FindEnclosingSequenceOp(*document->GetSchemeBuilder(), *Element(Variable, inner)),
              Element(Loop, loop));
    EXPECT_EQ(FbdPlacement::FindEnclosingSequenceOp(*document->GetSchemeBuilder(), *Element(Variable, outer)), nullptr);
}

TEST_F(DocumentSelectionTest, TheRunOrderClearsTheLoopMarksUnlessLoopsAreShown) {
    CFBDConnection& connection = *document->GetSchemeBuilder()->GetConnectionMap().at(line);
    // The scheme has a single line and no cycle, so the mark set by hand is one that the run order
    // would not find itself.
    connection.SetClosesLoop(true);
    ASSERT_TRUE(document->UpdateRunOrder(0));
    EXPECT_FALSE(connection.ClosesLoop());
    EXPECT_EQ(document->GetLoopDisplayFlag(), 0);
    ASSERT_TRUE(document->UpdateRunOrder(1));
    EXPECT_EQ(document->GetLoopDisplayFlag(), 1);
}

TEST_F(DocumentSelectionTest, AnElementShownIsSelectedAloneInTheMiddleOfTheView) {
    // The view is centred only while this flag is set, which the last step shows by clearing it.
    windows.scheme = true;
    document->Selection().Select(Element(Variable, outer), true);
    document->ShowElement(Variable, inner);
    // The variable has widened to its least width as it was loaded.
    const FbdRect place = Element(Variable, inner)->GetRect();
    // The width is read back from the loaded element, while the height is still the written 20, so
    // the middle is 10 below the top.
    EXPECT_EQ(windows.centres, (std::vector<FbdPoint>{{place.left + (place.right - place.left) / 2, place.top + 10}}));
    EXPECT_EQ(document->Selection().GetElements().size(), 1u);
    EXPECT_TRUE(IsSelected(Variable, inner));
    // An id that no element has must not move the view, so the count of centres stays at one.
    document->ShowElement(Variable, 999);
    EXPECT_EQ(windows.centres.size(), 1u);
    windows.scheme = false;
    document->ShowElement(Variable, outer);
    EXPECT_EQ(windows.centres.size(), 1u);
}

// The pages double from table to table: 320 gives 1024, 321 gives 2048 and so on up to 8192 for
// 323.
TEST_F(DocumentSelectionTest, ADictionaryRowIsShownOnThePageOfItsTableAndTheDocumentsPageStays) {
    const struct {
        int table;
        int32_t page;
    } cases[] = {{320, 1024}, {321, 2048}, {322, 4096}, {323, 8192}};
    for (const auto& c : cases) {
        // The recorded calls are emptied on each pass so that the comparisons can demand exactly
        // one page and one row.
        windows.shownPages.clear();
        windows.selectedRows.clear();
        document->ShowDictionaryItem(c.table, 7);
        EXPECT_EQ(windows.shownPages, (std::vector<FrameState>{{FbdDocument, FrameState::Program, c.page}}));
        EXPECT_EQ(windows.selectedRows, (std::vector<std::pair<int, int>>{{c.table, 7}}));
        // Only the window is told of the page; the document's own frame state keeps category 0.
        EXPECT_EQ(document->GetFrameState().category, 0);
    }
    windows.shownPages.clear();
    // Table 301 has no page here, so nothing may be shown.
    document->ShowDictionaryItem(301, 7);
    EXPECT_TRUE(windows.shownPages.empty());
}

} // namespace
} // namespace studio::testing
