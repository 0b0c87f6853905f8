/*
 * Drives the diagram documents of the running application the way a user would: through the
 * windows, the frame's commands and toolbar boxes, key presses and the modal variable picker. A
 * test opens the fixture's sample at path_, reaches the document or its view through the fixture's
 * helpers, and then compares what the document holds with what its windows show. The scheme window
 * and the dictionary window both hang on the document's Frames(), so several tests switch pages by
 * setting the frame state and then activating the frame. Tests of the picker register a callback
 * first and then run the command that opens it, copying what they need into locals that are
 * checked after the dialog is gone.
 */
#include "fbdformat/FbdSchemeFile.h"
#include "studio/debugging/ServerByDDEContr.h"
#include "studio/dictionaries/view/CDictionaryView.h"
#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/element_dialogs/VariableListPage.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DiagramDocumentFixture.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/shell/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace studio::testing {

namespace {

// Counts the paint events of the widget it filters.
class PaintCounter : public QObject {
public:
    // The count lives in the test, which sets it back to 0 between two steps; the integer has to
    // outlive the filter, which keeps a reference to it.
    explicit PaintCounter(int& paints) : paints_(paints) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints_;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }

private:
    int& paints_;
};

// The new-file command makes a scheme an empty store of the unit's kind, not an empty file, and it opens as such.
TEST_F(DiagramDocumentTest, ANewSchemeFileOpensAsAnEmptySchemeOfItsUnitKind) {
    DocumentManager& documents = app_.GetMainFrame()->GetDocuments();
    for (const std::int32_t unitKind :
         {FrameState::Program, FrameState::Procedure, FrameState::Function, FrameState::Algoblock}) {
        SCOPED_TRACE(unitKind);
        // The kind ends the file name, so each round creates a file of its own.
        const std::string path = home_.File("Новая" + std::to_string(unitKind) + ".dfb");
        ASSERT_TRUE(documents.CreateEmptyFile(path, {FbdDocument, unitKind, 0}));
        // The request carries 0 where the creation carried unitKind, so a nonzero kind found in
        // the opened document did not come from this call.
        CProgramDoc* opened = documents.OpenDocument(path, {FbdDocument, 0, 0}, true);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetFrameState().unitKind, unitKind);
        auto* scheme = dynamic_cast<FbdProjectDocument*>(opened);
        ASSERT_NE(scheme, nullptr);
        ASSERT_NE(scheme->GetSchemeBuilder(), nullptr);
        EXPECT_TRUE(scheme->GetSchemeBuilder()->GetElementMap().empty());
    }
    // Checked once after the loop, this covers the creation and the opening of all four kinds.
    EXPECT_TRUE(messages_.shown.empty());
}

// One window per document: the second opening at the end must leave the window count at 1. In
// between, the zoom is followed in both directions, from the toolbar box to the view and from the
// view back to the box.
TEST_F(DiagramDocumentTest, OpeningADiagramShowsItsSchemeInTheDiagramView) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    ASSERT_EQ(Workbook().subWindowList().size(), 1);
    QMdiSubWindow* window = Workbook().subWindowList().front();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Накопление"));
    auto* view = qobject_cast<CFBDEditorView*>(window->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetZoomPercent(), 100);
    EXPECT_TRUE(messages_.shown.empty());

    // The zoom box of the frame's toolbar drives the view of the active diagram, and follows its zoom.
    Workbook().setActiveSubWindow(window);
    QComboBox* zoomBox = app_.GetMainFrame()->GetCombo(CommandId::ZoomBox);
    ASSERT_NE(zoomBox, nullptr);
    // Emitting the signal does what a user's choice of entry 1 would, but does not itself move the
    // box's current index. Entry 1 sets 50 percent; one ZoomIn step from there must bring the box
    // to entry 2, which shows that the view reports its zoom back.
    zoomBox->activated(1);
    EXPECT_EQ(view->GetZoomPercent(), 50);
    view->ZoomIn();
    EXPECT_EQ(zoomBox->currentIndex(), 2);

    // Opened again, the same window comes up.
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    EXPECT_EQ(Workbook().subWindowList().size(), 1);
}

// With clearsFlag set, three activations in a row take the count from n to n+1, n+1 and n+2: the
// one that follows a check is passed over, and the next one checks again.
TEST_F(DiagramDocumentTest, TheViewsActivationChecksTheTypesUnlessTheLastCheckAsked) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    CFBDEditorView* view = FirstView();
    ASSERT_NE(view, nullptr);
    // Without a screen the window gets no focus of its own: the activations are sent.
    const int opened = host_.checks;
    // sendEvent delivers at once and does not take ownership, so the one event on the stack can be
    // sent three times.
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    host_.clearsFlag = true;
    QApplication::sendEvent(view, &focus);
    EXPECT_EQ(host_.checks, opened + 1);
    QApplication::sendEvent(view, &focus);
    EXPECT_EQ(host_.checks, opened + 1) << "the activation after a question only sets the flag";
    QApplication::sendEvent(view, &focus);
    EXPECT_EQ(host_.checks, opened + 2);
}

TEST_F(DiagramDocumentTest, EachDictionaryPageOpensInTheOneDictionaryWindowBesideTheScheme) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    for (const DictionaryCategory category :
         {DictionaryCategory::LocalVariables, DictionaryCategory::LocalConstants, DictionaryCategory::InputParameters,
          DictionaryCategory::OutputParameters}) {
        SCOPED_TRACE(static_cast<int>(category));
        // The third field names the dictionary page. It has to be set before ActivateFrame, which
        // takes the page to show from the state.
        document->SetFrameState(FrameState{FbdDocument, FrameState::Program, static_cast<int32_t>(category)});
        document->ActivateFrame();
        // The count stays at 2 in every round, the scheme's window and one dictionary window: a
        // further category changes the page of the existing window instead of adding another.
        EXPECT_EQ(Workbook().subWindowList().size(), 2);
        CDictionaryView* dictionary = document->Frames().GetDictionaryView();
        ASSERT_NE(dictionary, nullptr);
        EXPECT_EQ(dictionary->Dictionary().GetCategory(), category);
        EXPECT_NE(dictionary->Dictionary().GetDictionary(), nullptr) << "the scheme has the table";
        // After the activation the document's current frame is the dictionary's, not the scheme's.
        EXPECT_EQ(document->GetFrame(), document->Frames().GetDictionaryFrame());
    }
    // Reporting each message as its own failure puts its text in the test output, which a bare
    // check for emptiness would not.
    for (const auto& shown : messages_.shown)
        ADD_FAILURE() << shown.text;

    // Closing the dictionary window leaves the scheme's.
    EXPECT_FALSE(document->CloseWindow(document->GetFrameState())) << "the scheme's window is left";
    EXPECT_EQ(Workbook().subWindowList().size(), 1);
    EXPECT_NE(document->Frames().GetView(), nullptr);
}

// The dictionary toolbar's row deletion follows the rows the clicks select, as the context menu's does.
TEST_F(DiagramDocumentTest, TheToolbarsRowDeletionFollowsTheSelectedRows) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    document->SetFrameState(
        FrameState{FbdDocument, FrameState::Program, static_cast<int32_t>(DictionaryCategory::LocalVariables)});
    document->ActivateFrame();
    CDictionaryView* dictionary = document->Frames().GetDictionaryView();
    ASSERT_NE(dictionary, nullptr);
    // Row 1 is clicked below, so the table needs at least two rows.
    ASSERT_GT(dictionary->Dictionary().GetRowCount(), 1);
    QAction* deleteRows = app_.GetMainFrame()->GetCommand(CommandId::DeleteLine);
    ASSERT_NE(deleteRows, nullptr);
    // Nothing is selected yet, so the command starts disabled; the first click has to enable it.
    EXPECT_FALSE(deleteRows->isEnabled());
    // Mouse events of a scrolling Qt view go to its viewport, so the click is sent there. A click
    // in column 0 selects the whole row, unlike the click in column 2 further down.
    QTest::mouseClick(dictionary->viewport(), Qt::LeftButton, Qt::NoModifier, dictionary->CellRect(1, 0).center());
    EXPECT_TRUE(dictionary->Dictionary().IsRowSelected(1));
    EXPECT_TRUE(deleteRows->isEnabled());
    // A single cell leaves its row partly selected.
    QTest::mouseClick(dictionary->viewport(), Qt::LeftButton, Qt::NoModifier, dictionary->CellRect(1, 2).center());
    EXPECT_FALSE(deleteRows->isEnabled());
}

// Both windows of a diagram show the document's own modified mark, whichever page was shown last, from the first
// change to the save that leaves nothing to save.
TEST_F(DiagramDocumentTest, BothWindowsOfADiagramCarryItsModifiedMarkUntilItIsSaved) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    // The modified mark is an asterisk at the very end of the window title.
    const auto marked = [](const CChildFrame* frame) { return frame->windowTitle().endsWith(QLatin1Char('*')); };
    // The flag is set before the dictionary window exists, so that window has to take the mark
    // from the document when it is created; no later change would bring it.
    document->SetModifiedFlag(true);
    document->SetFrameState(
        FrameState{FbdDocument, FrameState::Program, static_cast<int32_t>(DictionaryCategory::LocalVariables)});
    document->ActivateFrame();
    CChildFrame* scheme = document->Frames().GetSchemeFrame();
    CChildFrame* dictionary = document->Frames().GetDictionaryFrame();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(marked(dictionary)) << "a window opened on a modified document shows it";
    EXPECT_TRUE(marked(scheme));

    // The save clears the document's flag, and both titles must lose the mark, not just that of
    // the page shown last.
    ASSERT_TRUE(document->Save(0));
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(marked(scheme));
    EXPECT_FALSE(marked(dictionary));

    // A change in the diagram while the dictionary page was the last shown marks the diagram's window too.
    document->Selection().SelectInRect({0, 0, 100000, 100000});
    ASSERT_FALSE(document->Selection().GetElements().empty());
    document->DeleteSelection();
    EXPECT_TRUE(marked(scheme));
    EXPECT_TRUE(marked(dictionary));
}

TEST_F(DiagramDocumentTest, TheOutputWindowsJumpSelectsTheElementAndBringsItIntoView) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    const auto& elements = document->GetSchemeBuilder()->GetElementMap();
    ASSERT_FALSE(elements.empty());
    // The map is ordered by kind and id, so this is the element with the highest key; any element
    // would serve.
    CFBDElement& element = *elements.rbegin()->second;
    // Moved far down the sheet, the element can meet the visible area only if the jump scrolls to
    // it.
    element.MoveTo(4000, 9000);
    document->ShowElement(element.GetKind(), element.GetId());
    EXPECT_TRUE(element.IsSelected());
    EXPECT_TRUE(document->Frames().GetView()->GetVisibleArea().Intersects(element.GetRect()));
}

// While debugging, the document's breakpoint marks and position reach the diagram view at once: each repaints it,
// and the position scrolled out of view is brought into it. The online values are asked for the elements the view
// shows, with its display options.
TEST_F(DiagramDocumentTest, TheDebuggersMarksAndPositionRepaintTheDiagramView) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    CFBDEditorView* view = document->Frames().GetView();
    ASSERT_NE(view, nullptr);
    // The window must be exposed before the filter goes in: an unexposed window may get no paint
    // events, and the paints of its first showing should not be counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    int paints = 0;
    PaintCounter counter(paints);
    // A scrolling view draws on its viewport, so the paint events have to be filtered there rather
    // than on the view.
    view->viewport()->installEventFilter(&counter);
    const auto& elements = document->GetSchemeBuilder()->GetElementMap();
    ASSERT_FALSE(elements.empty());
    CFBDElement& element = *elements.rbegin()->second;

    // The count is read right after the call, with no event loop run by the test in between, so a
    // repaint merely queued for later would not be seen.
    document->SetBreakpointMark(element.GetKind(), element.GetId(), true, true);
    EXPECT_TRUE(element.HasBreakpoint());
    EXPECT_GT(paints, 0) << "the breakpoint's mark";

    // Back to 0, so that the breakpoint's paint cannot pass for the position's.
    paints = 0;
    element.MoveTo(4000, 9000);
    document->ShowPosition(element.GetKind(), element.GetId(), true);
    EXPECT_TRUE(element.IsCurrentPosition());
    EXPECT_GT(paints, 0) << "the position's mark";
    EXPECT_TRUE(view->GetVisibleArea().Intersects(element.GetRect()));

    const FbdDocumentWindows& windows = document->Frames();
    EXPECT_EQ(windows.GetVisibleArea(), view->GetVisibleArea());
    // Adding a bit to the options and comparing again shows that the windows object reads the
    // view's current value.
    view->SetDisplayOptions(view->GetDisplayOptions() | 4);
    EXPECT_EQ(windows.GetDisplayOptions(), static_cast<std::int32_t>(view->GetDisplayOptions()));
}

TEST_F(DiagramDocumentTest, TheKeysTheMenusShowReachTheDocumentThroughTheFrame) {
    // Qt matches shortcuts against the active window, so the keys below need the diagram's window
    // to be the active one.
    CFBDEditorView* view = OpenInActiveWindow();
    ASSERT_NE(view, nullptr);
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    const auto& elements = document->GetSchemeBuilder()->GetElementMap();
    // The size is copied, while elements stays a reference to the builder's map and follows the
    // deletion and the undo.
    const std::size_t count = elements.size();
    // The key is copied out because the element leaves the map on deletion; the later lookups go
    // by kind and id, not by pointer.
    const auto [kind, id] = elements.rbegin()->first;
    document->Selection().Select(elements.rbegin()->second.get(), true);

    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(document->FindElement(kind, id), nullptr);
    EXPECT_EQ(elements.size(), count - 1);
    // The frame ran the command, so its undo button follows at once.
    QAction* undo = app_.GetMainFrame()->GetCommand(CommandId::EditUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(document->FindElement(kind, id), nullptr);
    EXPECT_EQ(elements.size(), count);
}

// F4 numbers the elements in their execution order and the view shows the numbers; F4 again hides them.
TEST_F(DiagramDocumentTest, F4ShowsAndHidesTheExecutionOrderOnTheDiagram) {
    CFBDEditorView* view = OpenInActiveWindow();
    ASSERT_NE(view, nullptr);
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    const auto& elements = document->GetSchemeBuilder()->GetElementMap();
    ASSERT_FALSE(elements.empty());
    const CFBDElement& first = *elements.begin()->second;
    // The first element is centred so that its number falls inside the grabbed picture. The
    // position must then stay put, since the pictures are compared pixel by pixel.
    view->CenterOnPoint({first.GetX(), first.GetY()});
    const QImage hidden = view->viewport()->grab().toImage();

    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_NE(document->GetLoopDisplayFlag(), 0);
    EXPECT_TRUE(document->Frames().IsShowingRunOrder());
    EXPECT_GT(first.GetRunOrder(), 0);
    EXPECT_NE(view->viewport()->grab().toImage(), hidden) << "the numbers are drawn";

    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_FALSE(document->Frames().IsShowingRunOrder());
    // Equality with the first picture shows that hiding the numbers leaves no trace in the
    // viewport.
    EXPECT_EQ(view->viewport()->grab().toImage(), hidden);
}

TEST_F(DiagramDocumentTest, TheVariableCommandsPickerListsTheProjectsDatabase) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    CFBDEditorView* view = FirstView();
    ASSERT_NE(view, nullptr);
    // A reader of its own opens the controller database and selects the group, so the expected
    // rows come from the data and not from numbers copied into the test.
    debugging::ServerByDDEContr expected;
    expected.Open(ControllerDatabase);
    expected.SelectGroup(0x20001);
    ASSERT_GT(expected.GetCount(), 0);

    bool pageShown = false;
    int rows = 0;
    std::vector<std::string> firstRow;
    // The callback is registered before the command, because the command does not return until the
    // modal picker closes.
    WhenModalShows<CDlgVariable>([&](CDlgVariable& picker) {
        picker.GetKindList()->setCurrentIndex(*KindEntryPosition(0));
        // If another page is shown, the cast gives null, the locals keep their starting values and
        // the expectations below fail without a crash.
        if (auto* page = dynamic_cast<CDlgVariableDB2*>(picker.GetShownPage())) {
            pageShown = page->isVisible();
            rows = page->GetVariableList()->model()->rowCount();
            firstRow = page->RowTexts(0);
        }
        // Rejecting ends the dialog without a choice and lets OnCommand return.
        picker.reject();
    });
    view->OnCommand(CommandId::VariableList);
    EXPECT_TRUE(pageShown) << "the analog inputs are listed on the database page";
    EXPECT_EQ(rows, expected.GetCount());
    ASSERT_FALSE(firstRow.empty());
    EXPECT_EQ(firstRow[0], std::to_string(expected.GetNumber(0)));
    EXPECT_EQ(firstRow[1], expected.GetName(0).value_or(""));
}

// Editing a variable of the scheme's own declarations starts the picker on the scheme's variables, on its row.
TEST_F(DiagramDocumentTest, EditingASchemeVariableStartsThePickerOnItsRow) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    FbdProjectDocument* document = OpenedDocument();
    ASSERT_NE(document, nullptr);
    CFBDEditorView* view = FirstView();
    ASSERT_NE(view, nullptr);
    CFBDElement* sum = document->FindElement(fbdformat::FbdVariableKind, 1);
    ASSERT_NE(sum, nullptr);
    // ChangeElement works on the selection, so the variable has to be selected first.
    document->Selection().Select(sum, true);

    std::string kind;
    std::vector<std::string> chosen;
    WhenModalShows<CDlgVariable>([&](CDlgVariable& picker) {
        kind = picker.GetKindList()->currentText().toStdString();
        // On any other page the list stays empty, and the comparison with the expected name fails.
        if (picker.GetShownPage() == picker.GetUserPage()) {
            for (const QTreeWidgetItem* item : picker.GetUserPage()->GetList()->selectedItems()) {
                chosen.push_back(item->text(0).toStdString());
            }
        }
        picker.reject();
    });
    view->OnCommand(CommandId::ChangeElement);
    EXPECT_EQ(kind, "Локальные переменные");
    EXPECT_EQ(chosen, std::vector<std::string>{"Сумма"});
}

// The page of global variables lists the project's.
TEST_F(DiagramDocumentTest, ThePickersGlobalVariablesAreTheProjects) {
    ASSERT_TRUE(app_.OpenDocumentFile(path_));
    CFBDEditorView* view = FirstView();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> names;
    WhenModalShows<CDlgVariable>([&](CDlgVariable& picker) {
        picker.GetKindList()->setCurrentIndex(*KindEntryPosition(8));
        VariablePageList* list = picker.GetUserPage()->GetList();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            names.push_back(list->topLevelItem(row)->text(0).toStdString());
        }
        picker.reject();
    });
    view->OnCommand(CommandId::VariableList);
    // Sorting takes the order of the list out of the check: just the set of names counts.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Горелка", "Температура"}));
}

} // namespace

} // namespace studio::testing
