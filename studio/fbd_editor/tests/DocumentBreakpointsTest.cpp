/*
 * Checks how a scheme document sets, disables, removes, receives and publishes breakpoints, and
 * how it marks the debugger's current position. The fixture writes a small scheme, opens it
 * through CFBDEditorDoc and keeps the ids the writer gave; tests find elements by kind and id,
 * because an undo replaces the objects. The toggle and disable commands act on the shown selection
 * and leave two traces: the marks on the elements, and a change list that is flattened to tuples
 * for comparison. DebugWindows stands for the frame and records the repaints and scrolls the
 * document asks for.
 */
#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/project/CProjectModel.h"

#include <tuple>

namespace studio::testing {
namespace {

using testing_peers::FbdSchemeWriter;
using namespace fbdformat;

using Entry = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;

// Tuples compare and print as a whole. In the change lists below the fourth number is 1 while the
// breakpoint exists and 0 when it was removed, and the fifth is 1 when it is enabled: {0, 302,
// variable, 1, 1, 0} is a breakpoint set on the variable, {0, 312, order, 1, 0, 0} one that stays
// but is disabled.
std::vector<Entry> Entries(const std::vector<BreakpointEntry>& list) {
    std::vector<Entry> entries;
    for (const BreakpointEntry& e : list)
        entries.emplace_back(e.line, e.elementType, e.elementNumber, e.reserved, e.state, e.extra);
    return entries;
}

// The scheme frame with the repaints and scrolls the document asks of it.
class DebugWindows : public ScriptedWindows {
public:
    void RedrawScheme() override { ++redraws; }
    // Keeps the kind and id, not the reference, so the record stays usable after the element is
    // deleted or rebuilt.
    void EnsureElementVisible(const CFBDElement& element) override {
        scrolledTo.emplace_back(element.GetKind(), element.GetId());
    }

    int redraws = 0;
    std::vector<std::pair<int32_t, int32_t>> scrolledTo;
};

// One element of each kind that matters here at the top level, a commented variable, and a data array in a loop
// block.
class DocumentBreakpointsTest : public DocumentFixture {
protected:
    // The ids come from the writer, so the scheme has to be written first, and saved before the
    // document can open it.
    void SetUp() override {
        FbdSchemeWriter writer(Path(), 1);
        function = AddElement(writer, FbdFunctionKind, {100, 100, 160, 160});
        variable = AddElement(writer, FbdVariableKind, {200, 100, 260, 120});
        // The two zeros are the owner's kind and id, meaning the top level; the last argument
        // makes the element a commented one.
        commented = AddElement(writer, FbdVariableKind, {300, 100, 360, 120}, 0, 0, true);
        comment = AddElement(writer, FbdCommentKind, {400, 100, 460, 120});
        order = AddElement(writer, FbdBlockOrderKind, {500, 100, 700, 300});
        loop = AddElement(writer, FbdSequenceOpKind, {100, 400, 600, 800});
        // The array needs its loop's id as owner, so the loop is added first; its rectangle also
        // lies inside the loop's.
        array = AddElement(writer, FbdDataArrayKind, {150, 450, 250, 500}, FbdSequenceOpKind, loop);
        expression = AddElement(writer, FbdExpressionKind, {800, 100, 860, 120});
        writer.Save();
        document = std::make_unique<CFBDEditorDoc>(&host, &debugWindows);
        document->SetPathName(Path());
        ASSERT_TRUE(document->Open(Path(), false));
        ASSERT_TRUE(document->Show());
    }

    // Comments are looked up under their table's type.
    CFBDElement& Element(int32_t kind, int32_t id) const {
        CFBDElement* element = document->FindElement(kind == FbdCommentKind ? 326 : kind, id);
        // ASSERT_NE cannot stand in a function that returns a value, so a missing element is
        // reported by its kind and id.
        EXPECT_NE(element, nullptr) << kind << " " << id;
        return *element;
    }
    // Replaces the selection with these elements, all selected as shown (the true); the breakpoint
    // commands pass over an element selected with false.
    void SelectOnly(const std::vector<std::pair<int32_t, int32_t>>& elements) {
        document->Selection().Clear();
        for (const auto& [kind, id] : elements)
            document->Selection().Select(&Element(kind, id), true);
    }
    // Breakpoint and enabled flag.
    std::pair<bool, bool> Mark(int32_t kind, int32_t id) const {
        // The flags are separate: (true, false) is a breakpoint that is kept but disabled, (false,
        // false) is none at all.
        const CFBDElement& element = Element(kind, id);
        return {element.HasBreakpoint(), element.IsBreakpointEnabled()};
    }
    // Walks the whole element map instead of asking one element, so a mark left behind on an
    // earlier position appears as an extra pair.
    std::vector<std::pair<int32_t, int32_t>> Marked() const {
        std::vector<std::pair<int32_t, int32_t>> marked;
        for (const auto& [key, element] : document->GetSchemeBuilder()->GetElementMap()) {
            if (element->IsCurrentPosition())
                marked.emplace_back(element->GetKind(), element->GetId());
        }
        return marked;
    }

    // Declared before the document, which holds a pointer to it: members are destroyed in reverse
    // order, so the windows outlive the document.
    DebugWindows debugWindows;
    std::unique_ptr<CFBDEditorDoc> document;
    int32_t function = 0, variable = 0, commented = 0, comment = 0, order = 0, loop = 0, array = 0, expression = 0;
};

// Each selected element is toggled by its own state, so one command removes the function's
// breakpoint and sets the variable's.
TEST_F(DocumentBreakpointsTest, ToggleRemovesAnEnabledBreakpointAndSetsTheOthers) {
    Element(FbdFunctionKind, function).SetBreakpoint();
    SelectOnly({{FbdFunctionKind, function}, {FbdVariableKind, variable}});
    const int redraws = debugWindows.redraws;
    document->ToggleBreakpoint();
    EXPECT_EQ(Entries(document->GetBreakpointChanges()),
              (std::vector<Entry>{{0, 301, function, 0, 0, 0}, {0, 302, variable, 1, 1, 0}}));
    EXPECT_EQ(Mark(FbdFunctionKind, function), std::make_pair(false, false));
    EXPECT_EQ(Mark(FbdVariableKind, variable), std::make_pair(true, true));
    // The command repaints once, not once for each of the two elements.
    EXPECT_EQ(debugWindows.redraws, redraws + 1);

    // A disabled breakpoint is enabled again, as a set entry.
    Element(FbdVariableKind, variable).EnableBreakpoint(false);
    SelectOnly({{FbdVariableKind, variable}});
    document->ToggleBreakpoint();
    // The function's entry from the first toggle is gone: each toggle starts the list anew.
    EXPECT_EQ(Entries(document->GetBreakpointChanges()), (std::vector<Entry>{{0, 302, variable, 1, 1, 0}}));
    EXPECT_EQ(Mark(FbdVariableKind, variable), std::make_pair(true, true));
}

// The commented variable is of a kind that otherwise takes breakpoints, so the refusal has to look
// at the element's own flag as well as at its kind.
TEST_F(DocumentBreakpointsTest, ElementsThatAreNeverExecutedTakeNoBreakpoint) {
    const struct {
        int32_t kind;
        int32_t id;
    } cases[] = {
        {FbdCommentKind, comment},
        {FbdBlockOrderKind, order},
        {FbdDataArrayKind, array},
        {FbdVariableKind, commented},
    };
    for (const auto& c : cases) {
        SelectOnly({{c.kind, c.id}});
        document->ToggleBreakpoint();
        EXPECT_TRUE(document->GetBreakpointChanges().empty()) << c.kind;
        EXPECT_FALSE(Element(c.kind, c.id).HasBreakpoint()) << c.kind;
    }
    // Only the shown selection counts, and the previous change list goes.
    SelectOnly({{FbdExpressionKind, expression}});
    // Leaves one entry in the list, so that the empty list expected below proves the next toggle
    // cleared it.
    document->ToggleBreakpoint();
    EXPECT_EQ(document->GetBreakpointChanges().size(), 1u);
    document->Selection().Clear();
    // Selected, but not as shown.
    document->Selection().Select(&Element(FbdVariableKind, variable), false);
    document->ToggleBreakpoint();
    EXPECT_TRUE(document->GetBreakpointChanges().empty());
    EXPECT_FALSE(Element(FbdVariableKind, variable).HasBreakpoint());
}

// The block order takes no breakpoint from a toggle, so it is marked directly; disabling does not
// filter by kind. The variable, already disabled, and the function, which has none, give no entry.
TEST_F(DocumentBreakpointsTest, DisableActsOnEveryKindThatCarriesAnEnabledBreakpoint) {
    Element(FbdBlockOrderKind, order).SetBreakpoint();
    Element(FbdVariableKind, variable).SetBreakpoint();
    Element(FbdVariableKind, variable).EnableBreakpoint(false);
    SelectOnly({{FbdBlockOrderKind, order}, {FbdVariableKind, variable}, {FbdFunctionKind, function}});
    document->DisableBreakpoints();
    EXPECT_EQ(Entries(document->GetBreakpointChanges()), (std::vector<Entry>{{0, 312, order, 1, 0, 0}}));
    EXPECT_EQ(Mark(FbdBlockOrderKind, order), std::make_pair(true, false));
    EXPECT_EQ(Mark(FbdFunctionKind, function), std::make_pair(false, false));
}

TEST_F(DocumentBreakpointsTest, TheWholeSchemeCommandsSpareCommentedElementsAndLeaveTheLists) {
    // The commented variable is marked directly, since a toggle would refuse it.
    for (int32_t id : {variable, commented})
        Element(FbdVariableKind, id).SetBreakpoint();
    Element(FbdFunctionKind, function).SetBreakpoint();
    SelectOnly({{FbdFunctionKind, function}});
    // Removes the function's breakpoint and so puts one entry in the change list; without it the
    // last check would compare two empty lists.
    document->ToggleBreakpoint();
    const auto changes = Entries(document->GetBreakpointChanges());

    document->DisableAllBreakpoints();
    EXPECT_EQ(Mark(FbdVariableKind, variable), std::make_pair(true, false));
    EXPECT_EQ(Mark(FbdVariableKind, commented), std::make_pair(true, true));
    document->RemoveAllBreakpoints();
    EXPECT_EQ(Mark(FbdVariableKind, variable), std::make_pair(false, false));
    EXPECT_EQ(Mark(FbdVariableKind, commented), std::make_pair(true, true));
    EXPECT_EQ(Entries(document->GetBreakpointChanges()), changes);
}

// The state decides the enabled flag: 1 gives an enabled breakpoint, while the second entry, left
// at its default, gives a disabled one.
TEST_F(DocumentBreakpointsTest, ReceivedBreakpointsMarkTheirElementsAndUnknownOnesAreKept) {
    std::vector<BreakpointEntry> received(3);
    received[0].elementType = FbdFunctionKind;
    received[0].elementNumber = function;
    received[0].state = 1;
    received[1].elementType = FbdVariableKind;
    received[1].elementNumber = variable;
    received[2].elementType = FbdFunctionKind;
    // No element has this number. The entry marks nothing, yet it must still be in the list read
    // back.
    received[2].elementNumber = 9999;
    received[2].state = 1;
    document->SetBreakpoints(received);
    EXPECT_EQ(Mark(FbdFunctionKind, function), std::make_pair(true, true));
    EXPECT_EQ(Mark(FbdVariableKind, variable), std::make_pair(true, false));
    EXPECT_EQ(Entries(document->GetBreakpoints()), Entries(received));
}

// The project keeps what the document publishes under the file's name, as it does for text programs; a scheme
// of another name changes no entry.
TEST_F(DocumentBreakpointsTest, PublishingHandsTheSchemesBreakpointsToTheProject) {
    CProjectModel project;
    // Added in another letter case than the one asked for below: the project finds a file's
    // breakpoints whatever the case of its name.
    project.AddFile("Scheme.DFB", {FbdDocument, FrameState::Program, 0});
    document->SetBreakpointSink([&](const std::string& name, const std::vector<BreakpointEntry>& list) {
        project.SetFileBreakpoints({{name, list}});
    });
    document->PublishBreakpoints();
    EXPECT_TRUE(project.GetFileBreakpoints("scheme.dfb").empty());

    Element(FbdVariableKind, variable).SetBreakpoint();
    Element(FbdVariableKind, commented).SetBreakpoint();
    Element(FbdExpressionKind, expression).SetBreakpoint();
    Element(FbdExpressionKind, expression).EnableBreakpoint(false);
    document->PublishBreakpoints();
    // The commented variable is left out although it carries a breakpoint; the disabled expression
    // is published with state 0.
    const std::vector<Entry> expected{{0, 302, variable, 1, 1, 0}, {0, 325, expression, 1, 0, 0}};
    EXPECT_EQ(Entries(project.GetFileBreakpoints("scheme.dfb")), expected);
    // Publishing also refills the document's own two lists with what was handed over.
    EXPECT_EQ(Entries(document->GetBreakpoints()), expected);
    EXPECT_EQ(Entries(document->GetBreakpointChanges()), expected);

    // Closing the last window publishes them too.
    Element(FbdVariableKind, variable).ClearBreakpoint();
    // The list is gathered from the elements again at closing: the variable's breakpoint, cleared
    // since the last publishing, is no longer in it.
    EXPECT_TRUE(document->CloseWindow({FrameState::CloseAllWindows, 0, 0}));
    EXPECT_EQ(Entries(project.GetFileBreakpoints("scheme.dfb")), (std::vector<Entry>{{0, 325, expression, 1, 0, 0}}));
}

// When the breakpoint is not set, the enabled flag has no effect: {false, true} leaves no
// breakpoint, just as {false, false} does.
TEST_F(DocumentBreakpointsTest, ARefusedBreakpointIsTakenBackOrDisabled) {
    const struct {
        bool set;
        bool enabled;
        std::pair<bool, bool> mark;
    } cases[] = {
        {false, false, {false, false}},
        {false, true, {false, false}},
        {true, false, {true, false}},
        {true, true, {true, true}},
    };
    for (const auto& c : cases) {
        // Set anew in each round, because the first two rounds take it away.
        Element(FbdFunctionKind, function).SetBreakpoint();
        document->SetBreakpointMark(FbdFunctionKind, function, c.set, c.enabled);
        EXPECT_EQ(Mark(FbdFunctionKind, function), c.mark) << c.set << c.enabled;
    }
    // An element the scheme lacks is passed over; the call only has to return.
    document->SetBreakpointMark(FbdFunctionKind, 9999, true, true);
}

TEST_F(DocumentBreakpointsTest, OnlyTheLastPositionShownIsMarked) {
    // The third argument asks for a scroll: the function is scrolled to, the variable below is
    // only marked.
    document->ShowPosition(FbdFunctionKind, function, true);
    document->ShowPosition(FbdVariableKind, variable, false);
    EXPECT_EQ(Marked(), (std::vector<std::pair<int32_t, int32_t>>{{FbdVariableKind, variable}}));
    EXPECT_EQ(debugWindows.scrolledTo, (std::vector<std::pair<int32_t, int32_t>>{{FbdFunctionKind, function}}));

    // An element the scheme lacks changes nothing.
    document->ShowPosition(FbdFunctionKind, 9999, true);
    EXPECT_EQ(Marked(), (std::vector<std::pair<int32_t, int32_t>>{{FbdVariableKind, variable}}));

    const int redraws = debugWindows.redraws;
    // Clearing takes the mark off without asking for a repaint, unlike showing a position.
    document->ClearPosition();
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(debugWindows.redraws, redraws);
}

// The frame scrolls only when the element is out of view; the mark is painted either way.
TEST_F(DocumentBreakpointsTest, APositionIsPaintedWhetherOrNotTheSchemeScrolls) {
    for (const bool scroll : {true, false}) {
        const int redraws = debugWindows.redraws;
        document->ShowPosition(FbdFunctionKind, function, scroll);
        EXPECT_EQ(debugWindows.redraws, redraws + 1) << scroll;
    }
}

TEST_F(DocumentBreakpointsTest, NoPositionIsShownWhileTheSchemeFrameIsClosed) {
    // The function exists and could be marked, so the closed frame alone is what stops it.
    debugWindows.scheme = false;
    document->ShowPosition(FbdFunctionKind, function, true);
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(debugWindows.scrolledTo.empty());
}

// The element of the last position may be deleted, or every element rebuilt by an undo, while editing between
// two debugging sessions; the next session's position must not reach the element that went.
TEST_F(DocumentBreakpointsTest, APositionSurvivesItsElementGoingBetweenSessions) {
    document->ShowPosition(FbdVariableKind, variable, false);
    // Ends the first session, so the variable is deleted while it carries no mark but was the last
    // position shown.
    document->ClearPosition();
    SelectOnly({{FbdVariableKind, variable}});
    ASSERT_EQ(document->DeleteSelection(), 1);
    ASSERT_EQ(document->FindElement(FbdVariableKind, variable), nullptr);
    document->ShowPosition(FbdFunctionKind, function, false);
    EXPECT_EQ(Marked(), (std::vector<std::pair<int32_t, int32_t>>{{FbdFunctionKind, function}}));
    document->ClearPosition();

    // The undo brings the variable back as a new object, the function too.
    document->Undo();
    document->ShowPosition(FbdVariableKind, variable, false);
    EXPECT_EQ(Marked(), (std::vector<std::pair<int32_t, int32_t>>{{FbdVariableKind, variable}}));
    // The mark has to leave the rebuilt variable and reach the rebuilt function, so both are found
    // by id among the new objects.
    document->ShowPosition(FbdFunctionKind, function, false);
    EXPECT_EQ(Marked(), (std::vector<std::pair<int32_t, int32_t>>{{FbdFunctionKind, function}}));
}

} // namespace
} // namespace studio::testing
