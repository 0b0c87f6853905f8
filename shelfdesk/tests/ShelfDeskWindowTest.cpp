/*
 * Drives a real main window over library files written by the fixture and checks its trees, lists,
 * actions, pictograms, help page and closing prompt. A test first saves the libraries it needs,
 * then calls Show(), which builds the window, and only after that may it look up tree items with
 * Group() or select them with Pick(). Outcomes are read from the widgets, from the enabled state
 * of the actions or from the document behind frame->Commands(). Message boxes are answered from a
 * list set in the test, so none waits for a user.
 */
#include "platform/ui/StandardCommandIds.h"
#include "platform/ui/tests/ProgramButtons.h"
#include "platform/ui/widgets/AboutDialog.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "shelfdesk/core/LibrarianCommands.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/tests/LibrarianFixture.h"
#include "shelfdesk/ui/ListContainer.h"
#include "shelfdesk/ui/MainFrame.h"
#include "shelfdesk/ui/TargetBindList.h"
#include "shelfdesk/ui/TreeContainer.h"
#include "testing/TemporaryFolder.h"
#include "version/VelmorVersion.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

namespace shelfdesk::testing {
namespace {

namespace Std = ui::StandardCommandId;

// Owns the window under test. The frame is null until Show(), so Group() and Pick() must not be
// called earlier.
class ShelfDeskWindowTest : public LibrarianFixture {
protected:
    // The window opens on DataFolder(), so libraries that the trees should list at the start are
    // saved before this call. Focus and key clicks need an active window, hence the wait. It is
    // checked with EXPECT because an ASSERT cannot stand in a function that returns a value.
    MainFrame& Show() {
        frame = std::make_unique<MainFrame>(DataFolder());
        frame->resize(900, 600);
        frame->show();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        return *frame;
    }

    // In the library tree, group 0 holds the libraries of the data folder and group 1 those opened
    // from elsewhere. An index past the last group gives null.
    QTreeWidgetItem* Group(TreeContainer::Page page, int index) const {
        return frame->Trees().Tree(page)->topLevelItem(index);
    }

    // Captions of the direct children in display order, taken from column 0; deeper levels are not
    // visited.
    static QStringList Texts(QTreeWidgetItem* parent) {
        QStringList texts;
        for (int index = 0; index < parent->childCount(); ++index) {
            texts << parent->child(index)->text(0);
        }
        return texts;
    }

    // Selects the item in its tree with the focus there, as a click does.
    void Pick(QTreeWidgetItem* item) {
        QTreeWidget* tree = item->treeWidget();
        tree->setFocus();
        tree->setCurrentItem(item);
        // Called directly so that the selection state, the lists and the actions are up to date
        // when Pick() returns.
        frame->UpdateSelection();
    }

    // The window goes first, while what the fixture set up for it still exists. Left to the
    // member's destructor, it would outlive the base TearDown().
    void TearDown() override {
        frame.reset();
        LibrarianFixture::TearDown();
    }

    std::unique_ptr<MainFrame> frame;
};

// Library "b" is saved before "A", so the expected order shows that the tree does not keep the
// order of saving.
TEST_F(ShelfDeskWindowTest, TreesListTheLibrariesSortedAndAFunctionShowsItsArgumentsAndResults) {
    folder.SaveLibrary("b.kli", "b", {});
    folder.SaveLibrary("a.kli", "A",
                       {{"Ф1", "F1", 0, {{"x", VT_I2, {}}, {"y", VT_BOOL, com::Variant(true)}}, {VT_R4}}});
    Show();
    EXPECT_EQ(Texts(Group(TreeContainer::LibraryTree, 0)), (QStringList{"A", "b"}));
    // Both files lie in the data folder, so the second group stays empty.
    EXPECT_EQ(Group(TreeContainer::LibraryTree, 1)->childCount(), 0);
    // A function is labelled with its first name, followed by the second one in brackets.
    EXPECT_EQ(Texts(Group(TreeContainer::LibraryTree, 0)->child(0)), QStringList{"Ф1(F1)"});

    // The path is group, then library, then function.
    Pick(Group(TreeContainer::LibraryTree, 0)->child(0)->child(0));
    EXPECT_EQ(frame->Commands().GetSelection().state, SelectionState::FunctionSelected);
    QTreeWidget* list = frame->Lists().List(ListContainer::ArgumentList);
    ASSERT_EQ(frame->Lists().currentIndex(), ListContainer::ArgumentList);
    // Two arguments and one result share the list, arguments first, so rows 0 and 1 are x and y
    // and row 2 is the result.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->text(2).toStdString(), "Вход");
    EXPECT_EQ(list->topLevelItem(1)->text(3).toStdString(), "Лог");
    // Column 4 is the default value: the true given for y appears as "1", while x was saved with
    // an empty variant and shows an empty cell.
    EXPECT_EQ(list->topLevelItem(1)->text(4).toStdString(), "1");
    EXPECT_EQ(list->topLevelItem(0)->text(4).toStdString(), "");
    // The result is in the third row, yet its number is 1: results are not numbered on from the
    // arguments.
    EXPECT_EQ(list->topLevelItem(2)->text(0).toStdString(), "1");
    EXPECT_EQ(list->topLevelItem(2)->text(2).toStdString(), "Выход");
    EXPECT_EQ(ui::testing::ShownPictogram(Group(TreeContainer::LibraryTree, 0)->child(0)->icon(0)), "library");
    EXPECT_EQ(ui::testing::ShownPictogram(Group(TreeContainer::LibraryTree, 0)->child(0)->child(0)->icon(0)),
              "function");
    EXPECT_TRUE(frame->Action(Std::EditDeleteSelection)->isEnabled());
    EXPECT_FALSE(frame->Action(Std::FileClose)->isEnabled());
    // Showing a library changes nothing in it.
    EXPECT_FALSE(frame->Action(Std::FileSaveAll)->isEnabled());
}

// Nothing is selected at the start, and a library can be created or opened all the same.
TEST_F(ShelfDeskWindowTest, CreateAndOpenAreThereFromTheStart) {
    Show();
    EXPECT_EQ(frame->Commands().GetSelection().state, SelectionState::NoSelection);
    EXPECT_TRUE(frame->Action(Std::FileNew)->isEnabled());
    EXPECT_TRUE(frame->Action(Std::FileOpen)->isEnabled());
    EXPECT_FALSE(frame->Action(Std::FileSave)->isEnabled());
}

// A first start (nothing stored) gives the left pane at least its 200 pixels, and more where its tabs need it in
// this font, so that neither tab's caption is cut.
TEST_F(ShelfDeskWindowTest, AFirstStartShowsTheLeftPanesTabsWhole) {
    // Made before the window, so that no splitter position stored earlier can set the pane's
    // width.
    testing_peers::TemporaryHome home;
    MainFrame& window = Show();
    const TreeContainer& trees = window.Trees();
    EXPECT_GE(trees.width(), 200);
    EXPECT_GE(trees.width(), trees.tabBar()->sizeHint().width());
}

// The toolbar and the commands of the menus that have no button there but a picture of their own.
TEST_F(ShelfDeskWindowTest, EveryToolbarButtonShowsAPictogramOfOurSetAndATip) {
    Show();
    QToolBar* toolbar = frame->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    QList<QAction*> buttons;
    for (QAction* action : toolbar->actions()) {
        if (!action->isSeparator()) {
            buttons << action;
        }
    }
    // Separators were left out above, so this counts real buttons. The loop below adds seven
    // actions, which makes 18 to check.
    EXPECT_EQ(buttons.size(), 11);
    for (const std::uint32_t id : {Std::FileSaveAs, Std::FileClose, Std::AppAbout, Std::Help,
                                   Id(CommandId::NewFunction), Id(CommandId::NewArgument), Id(CommandId::NewResult)}) {
        buttons << frame->Action(id);
    }
    ui::testing::ExpectEachDressed(buttons);
    QStringList tabs;
    for (int page = 0; page < frame->Trees().count(); ++page) {
        tabs << ui::testing::ShownPictogram(frame->Trees().tabIcon(page));
    }
    // The tab order matches the page numbers that Group() and setCurrentIndex() rely on.
    EXPECT_EQ(tabs, (QStringList{"library", "program-text", "bind"}));
}

// The help window is looked up among the children of the frame, so it must be created with the
// frame as its parent or ancestor. The page is checked by file name and by having some text, which
// shows that it was really loaded.
TEST_F(ShelfDeskWindowTest, F1OpensTheLibrariansPageAndAboutShowsTheBuildsVersion) {
    Show();
    QTest::keyClick(frame.get(), Qt::Key_F1);
    auto* help = frame->findChild<ui::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser().source().fileName(), "shelfdesk.html");
    EXPECT_FALSE(help->Browser().toPlainText().isEmpty());
    help->close();

    // Built but never executed: the label can be read without entering a modal loop.
    ui::AboutDialog about(QString::fromUtf8(Texts::AboutTitle), QString::fromLatin1(version::Text), frame.get());
    const QLabel* text = about.findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("Версия ") + QString::fromLatin1(version::Text)))
        << text->text().toStdString();
}

// Item pointers taken before the close are compared with those after it. Equal captions alone
// would also pass if the tree were cleared and rebuilt, which would lose the state held by the
// items.
TEST_F(ShelfDeskWindowTest, ARefillRemovesExactlyTheClosedLibraryAndKeepsTheOtherItems) {
    const std::filesystem::path other = folder.home / "other";
    std::filesystem::create_directories(other);
    for (const char* name : {"x1", "x2", "x3"}) {
        // The relative path climbs out of the folder that SaveLibrary() writes to and ends in
        // "other", so these files are not among the libraries found at the start.
        folder.SaveLibrary(std::string("../../other/") + name + ".kli", name, {});
    }
    Show();
    LibrarianDoc& librarian = frame->Commands().GetDocument();
    for (const char* name : {"x1", "x2", "x3"}) {
        librarian.OpenFile((other / (std::string(name) + ".kli")).string());
    }
    // The document is changed here without going through a window command, so the test has to sort
    // it and refresh the views itself.
    librarian.SortLibraries();
    frame->RefreshViews();
    QTreeWidgetItem* others = Group(TreeContainer::LibraryTree, 1);
    ASSERT_EQ(Texts(others), (QStringList{"x1", "x2", "x3"}));
    QTreeWidgetItem* first = others->child(0);
    QTreeWidgetItem* third = others->child(2);

    // Closing the middle library is the telling case: x1 must stay at index 0, while x3 must move
    // from index 2 to 1 as the same item.
    Pick(others->child(1));
    EXPECT_TRUE(frame->Action(Std::FileClose)->isEnabled());
    frame->Action(Std::FileClose)->trigger();
    EXPECT_EQ(Texts(others), (QStringList{"x1", "x3"}));
    EXPECT_EQ(others->child(0), first);
    EXPECT_EQ(others->child(1), third);
}

// The function is saved with its platform binding set, so the grid starts with one ticked cell and
// one empty cell in its row.
TEST_F(ShelfDeskWindowTest, TogglingABindingFlagMarksTheLibraryAndEnablesSaveAll) {
    folder.SaveLibrary("lib.kli", "Lib", {{"Bound", "", 0, {}, {}, false, false, true}});
    Show();
    frame->Trees().setCurrentIndex(TreeContainer::BindTree);
    // In the binding tree the level below a library is the kind of binding, not a function.
    QTreeWidgetItem* binding = Group(TreeContainer::BindTree, 0)->child(0)->child(0);
    ASSERT_EQ(binding->text(0).toStdString(), "Привязка к платформе");
    Pick(binding);
    EXPECT_EQ(frame->Commands().GetSelection().state, SelectionState::PlatformBindingSelected);
    ASSERT_EQ(frame->Lists().currentIndex(), ListContainer::BindList);
    TargetBindList* grid = frame->Lists().BindGrid();
    // Row 0 holds the target captions and column 0 the function names, so one function and two
    // targets give 2 rows by 3 columns.
    ASSERT_EQ(grid->Model().GetRowCount(), 2);
    ASSERT_EQ(grid->Model().GetColumnCount(), 3);
    EXPECT_EQ(grid->Model().GetItemText(0, 1), "ТКС 1.00 Windows");
    EXPECT_EQ(grid->Model().GetItemText(1, 0), "Bound");
    EXPECT_EQ(grid->Model().GetItemText(1, 1), TargetBindList::Checked);
    EXPECT_EQ(grid->Model().GetItemText(1, 2), "");
    // Checked before the key press, to show that filling the grid does not mark the library as
    // changed.
    EXPECT_FALSE(frame->Action(Std::FileSaveAll)->isEnabled());

    // Space acts on the focus cell, so the cell is set before the key is sent: row 1 is "Bound",
    // column 2 the second target, still unticked.
    grid->Model().SetFocusCell(ui::CCellID{1, 2});
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->Model().GetItemText(1, 2), TargetBindList::Checked);
    // The single library saved by this test is found at index 1, not 0.
    EXPECT_TRUE(frame->Commands().GetDocument().GetLibrary(1).IsModified());
    EXPECT_TRUE(frame->Action(Std::FileSaveAll)->isEnabled());
}

TEST_F(ShelfDeskWindowTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
    folder.SaveLibrary("lib.kli", "Lib", {{"F", "", 0, {}, {}}});
    Show();
    // Changes the document directly, which is enough to make the window ask on closing.
    frame->Commands().GetDocument().GetLibrary(1).SetDescription("changed");
    // The answer is set before close(), since the question is asked and answered inside that call.
    messages.answers = {ui::MessageAnswer::Cancel};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Библиотеки были изменены. Сохранить изменения?");
    // A second attempt with "yes" saves and closes. The frame object lives on until TearDown(), so
    // its document can still be asked whether the change was saved.
    messages.answers = {ui::MessageAnswer::Yes};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->Commands().GetDocument().GetLibrary(1).IsModified());
}

} // namespace
} // namespace shelfdesk::testing
