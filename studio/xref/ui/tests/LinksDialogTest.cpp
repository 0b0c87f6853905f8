// The cross-reference tool's window over a scripted search server: initialisation and its refusals, clicks on the
// check boxes, the duplicate mode, refresh, selection, find, sorting and the jump to a reference.

#include "studio/xref/ui/LinksDialog.h"

#include "platform/ui/MessageService.h"
#include "studio/xref/tests/RecordingXrefProject.h"
#include "studio/xref/tests/ScriptedSeeker.h"
#include "studio/xref/ui/CDoubleObjView.h"
#include "studio/xref/ui/CFindObjView.h"
#include "studio/xref/ui/CLinksView.h"
#include "studio/xref/ui/CObjTypeView_.h"
#include "studio/xref/ui/CSearchAreaView.h"
#include "studio/xref/ui/CheckTreeView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RecordingXrefProject;
using testing::ScriptedSeeker;

// Ids under which the scripted server knows its units; the numbers only have to differ.
constexpr ULONG Program = 1;
constexpr ULONG OtherProgram = 2;
constexpr ULONG Procedure = 10;

// Sets up a small project of two programs that share one procedure, and opens the window over it.
// The variable "Уровень" stands once in the first program and once in the shared procedure, the
// other objects only in the first program; the expected lists below follow from that.
class LinksDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages are recorded instead of shown, so a refusal does not stop the test at a message
        // box.
        ui::SetDefaultMessageService(&messages);
        seeker = com::MakeObject<ScriptedSeeker>();
        const auto unit = [&](ULONG id, const char* name, const char* file) {
            seeker->units[id].name = name;
            seeker->units[id].file = file;
        };
        unit(Program, "Насосная", "/п/Насосная.lg");
        unit(OtherProgram, "освещение", "/п/Освещение.lg");
        unit(Procedure, "Переключить", "/п/Процедуры.lg");
        // The procedure belongs to both programs, so a reference inside it is found twice, once
        // under each.
        seeker->programs = {{Program, {Procedure}, {}, {}}, {OtherProgram, {Procedure}, {}, {}}};
        seeker->units[Program].databaseVariables = {{"", 290, 1, 1, 0, 9, "/п/Насосная.lg", 9, 0}};
        seeker->units[Program].variables = {{"Уровень", 313, 1, 0, 1, 4, "/п/Насосная.lg", 4, 0}};
        seeker->units[Procedure].variables = {{"Уровень", 313, 1, 0, 0, 7, "/п/Процедуры.lg", 7, 0}};
        seeker->units[Program].constants = {{"Предел", 313, 1, 0, 0, 5, "/п/Насосная.lg", 5, 0}};
    }
    // The recorder is a member of the fixture, so the service must stop pointing at it before it
    // is destroyed.
    void TearDown() override { ui::SetDefaultMessageService(nullptr); }

    LinksDialog& Open() {
        // A second call destroys the dialog of the first, and references taken from that one are
        // dead afterwards.
        dialog = std::make_unique<LinksDialog>(project, com::ComPtr<IVLSeeker>(seeker.Get()));
        EXPECT_TRUE(dialog->Initialize());
        dialog->resize(1026, 430);
        // The window has to be shown for the rows to get the rectangles that ClickBox aims at.
        dialog->show();
        return *dialog;
    }

    // Clicks with the mouse where the style draws the box, so the whole path from the press to the
    // pane's rules is tested. A failed ASSERT leaves only this helper, not the test that called
    // it.
    static void ClickBox(CheckTreeView& view, const CheckTree::Item& item) {
        QTreeWidgetItem* shown = view.ItemOf(item);
        ASSERT_NE(shown, nullptr);
        // A row scrolled out of sight has its box outside the viewport, and the click would miss
        // it.
        view.scrollToItem(shown);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CheckBoxRect(shown).center());
    }

    static QStringList Column(QTreeWidget& list, int column) {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(column);
        return texts;
    }

    // The result points into the tree, so use it before a click or refresh that may take items
    // out.
    static const CheckTree::Item& Folder(CheckTree& tree, const std::string& text) {
        const CheckTree::Item* found = tree.FindWithinThreeLevels(text);
        EXPECT_NE(found, nullptr) << text;
        return *found;
    }

    ui::ScriptedMessageService messages;
    RecordingXrefProject project;
    com::ComPtr<ScriptedSeeker> seeker;
    // Declared last and so destroyed first: the dialog holds a reference to the project above.
    std::unique_ptr<LinksDialog> dialog;
};

TEST_F(LinksDialogTest, OpensWithEveryUnitAndKindCheckedAndTheObjectsFound) {
    LinksDialog& links = Open();
    // Eleven fits one root, two programs, three folders under each program and the procedure once
    // under each: 1 + 2 + 6 + 2.
    EXPECT_EQ(links.SearchArea().CountChecked(), 11);
    // "Уровень" has several references but is listed once; the objects come sorted by name.
    EXPECT_EQ(Column(links.FoundObjects().List(), 0), (QStringList{"ВА0001", "Предел", "Уровень"}));
    EXPECT_EQ(Column(links.FoundObjects().List(), 1),
              (QStringList{"Переменная БД", "Глобальная константа", "Глобальная переменная"}));
    EXPECT_FALSE(links.FoundObjects().ChangedShown());
    EXPECT_TRUE(messages.shown.empty());
    // The refresh inside Initialize uses the parse that Initialize has just made.
    EXPECT_EQ(seeker->updates, 1);
}

TEST_F(LinksDialogTest, OlderPlatformsOfferThreeTypesAndNewerOnesAll) {
    // Just below the limit of 8.0; the second half takes the limit itself, which already counts as
    // new.
    project.versionNumber = 7.1f;
    LinksDialog& older = Open();
    EXPECT_EQ(Folder(older.ObjectTypes().Tree(), "Глобальные переменные").children.size(), 3u);
    project.versionNumber = 8.0f;
    // This replaces the first dialog, so its reference must not be used from here on.
    LinksDialog& newer = Open();
    EXPECT_EQ(Folder(newer.ObjectTypes().Tree(), "Глобальные переменные").children.size(), 6u);
}

TEST_F(LinksDialogTest, RefusesAProjectThatCannotBeSearched) {
    struct Case {
        const char* name;
        LONG errorFlag;
        bool programs;
        std::optional<float> version;
        const char* message;
    };
    // The first case needs both the error flag and an empty program list, as either alone does not
    // refuse the project. The second parses well and fails on the version; the 13 in its message
    // is the recording project's platform id.
    const Case cases[] = {
        {"errors and no program", 1, false, 8.0f,
         "В проекте содержатся ошибки, наличие которых делает невозможным поиск ссылок.\n Необходимо "
         "перетранслировать проект и устранить их"},
        {"unknown platform", 0, true, std::nullopt, "платформа 13 не поддерживается"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        seeker->errorFlag = c.errorFlag;
        if (!c.programs)
            seeker->programs.clear();
        project.versionNumber = c.version;
        // A dialog of its own rather than Open(), which expects Initialize to succeed.
        LinksDialog refused(project, com::ComPtr<IVLSeeker>(seeker.Get()));
        EXPECT_FALSE(refused.Initialize());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
        // Makes a new server with the full set of units, because the first case has emptied the
        // program list.
        SetUp();
    }
}

TEST_F(LinksDialogTest, AClickOnABoxMarksTheDataChangedAndARefreshSearchesTheCheckedUnitsOnly) {
    LinksDialog& links = Open();
    CheckTree& area = links.SearchArea().Tree();
    // The first child of the root is the program that holds the constant and the database
    // variable.
    const CheckTree::Item& first = *area.TopLevel()[0]->children[0];
    ClickBox(links.SearchArea().View(), first);
    EXPECT_FALSE(first.checked);
    EXPECT_FALSE(first.children[0]->checked) << "the folders follow";
    // The new state goes down from the clicked item, never up, so the root stays checked with an
    // unchecked program below it.
    EXPECT_TRUE(area.TopLevel()[0]->checked) << "the root stays";
    EXPECT_TRUE(project.modified);
    EXPECT_TRUE(links.FoundObjects().ChangedShown());

    // The procedure is still checked under the other program: only its reference remains.
    QTest::mouseClick(&links.FoundObjects().RefreshButton(), Qt::LeftButton);
    EXPECT_FALSE(links.FoundObjects().ChangedShown());
    // The constant and the database variable were only in the unchecked program and drop out of
    // the list.
    EXPECT_EQ(Column(links.FoundObjects().List(), 0), (QStringList{"Уровень"}));
    EXPECT_EQ(seeker->updates, 1) << "nothing was edited: the last parse is collected anew";
}

TEST_F(LinksDialogTest, ARefreshAfterAnEditParsesAgainAndWarnsOfErrors) {
    Open();
    project.documentModified = true;
    // Set only after Open(), so the first parse is free of errors and the warning can come only
    // from the refresh.
    seeker->errorFlag = 1;
    dialog->Refresh();
    EXPECT_EQ(seeker->updates, 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "ВНИМАНИЕ!");
    EXPECT_EQ(dialog->FoundObjects().List().topLevelItemCount(), 3) << "what could be parsed is still listed";
}

TEST_F(LinksDialogTest, NothingCheckedGivesNothingToSearch) {
    LinksDialog& links = Open();
    // The click on the root unchecks every kind below it, while the search area stays checked: no
    // kinds alone is enough to leave nothing to search.
    ClickBox(links.ObjectTypes().View(), *links.ObjectTypes().Tree().TopLevel()[0]);
    EXPECT_EQ(links.ObjectTypes().CountChecked(), 0);
    links.Refresh();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Нет данных для поиска");
    EXPECT_EQ(links.FoundObjects().List().topLevelItemCount(), 0);
}

TEST_F(LinksDialogTest, SelectingAnObjectListsItsReferencesAndADoubleClickOpensTheSource) {
    LinksDialog& links = Open();
    QTreeWidget& objects = links.FoundObjects().List();
    // Row 2 is "Уровень", the last of the three sorted names.
    objects.setCurrentItem(objects.topLevelItem(2));
    EXPECT_EQ(links.FoundObjects().ObjectEdit().text(), "Уровень");
    QTreeWidget& references = links.Links().List();
    EXPECT_EQ(Column(references, 0), (QStringList{"Насосная", "Насосная", "освещение"}));
    EXPECT_EQ(Column(references, 1), (QStringList{"", "Переключить", "Переключить"}))
        << "a reference in the program's own source names no unit";

    // Sorted by program, ignoring case, then opened: the row still leads to its own place.
    references.header()->sectionClicked(0);
    // The first heading is triggered through its signal, this one by a real click five pixels
    // inside the column, so the rows end up sorted by number.
    QTest::mouseClick(references.header()->viewport(), Qt::LeftButton, {},
                      QPoint(references.header()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(Column(references, 2), (QStringList{"4", "7", "7"}));
    links.Links().OpenRow(references.topLevelItem(0));
    links.Links().OpenRow(references.topLevelItem(1));
    ASSERT_EQ(project.jumps.size(), 2u);
    // The server gave a full path, but the jump carries the file name without its folder.
    EXPECT_EQ(project.jumps[0], (RecordingXrefProject::Jump{"Насосная.lg", 4, 0}));
    EXPECT_EQ(project.jumps[1], (RecordingXrefProject::Jump{"Процедуры.lg", 7, 0}));
}

TEST_F(LinksDialogTest, FitsASmallScreenAndEscapeInAnyPaneClosesIt) {
    LinksDialog& links = Open();
    // Compared with the hint first, because a window cannot be made smaller than its layout's
    // minimum: the left part's fixed minimum of 215 pixels counts towards the 780.
    EXPECT_LE(links.minimumSizeHint().width(), 780);
    EXPECT_LE(links.minimumSizeHint().height(), 540);
    links.resize(780, 540);
    EXPECT_EQ(links.size(), QSize(780, 540));
    links.activateWindow();
    // The shortcut depends on the focus, which a widget has only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&links));
    QTreeWidget& objects = links.FoundObjects().List();
    // The key goes to a list deep inside the splitters, which shows that the shortcut covers child
    // widgets and not just the window.
    objects.setFocus();
    QTest::keyClick(&objects, Qt::Key_Escape);
    EXPECT_FALSE(links.isVisible());
}

TEST_F(LinksDialogTest, FindSelectsTheFirstObjectContainingTheTextInAnyCase) {
    LinksDialog& links = Open();
    QLineEdit& edit = links.FoundObjects().ObjectEdit();
    // Find is disabled while the edit is empty and comes on with the first text.
    EXPECT_FALSE(links.FoundObjects().FindButton().isEnabled());
    // Typed as an input method would: the test framework types only Latin keys.
    edit.insert(QStringLiteral("пред"));
    EXPECT_TRUE(links.FoundObjects().FindButton().isEnabled());
    QTest::mouseClick(&links.FoundObjects().FindButton(), Qt::LeftButton);
    ASSERT_NE(links.FoundObjects().List().currentItem(), nullptr);
    // The lower-case text matches the capitalised name. Finding also selects the row, which fills
    // the references with the constant's single one.
    EXPECT_EQ(links.FoundObjects().List().currentItem()->text(0), "Предел");
    EXPECT_EQ(links.Links().List().topLevelItemCount(), 1);

    edit.clear();
    EXPECT_EQ(links.Links().List().topLevelItemCount(), 0) << "an empty edit empties the references";
    // Clearing the edit leaves the list of found objects as it was.
    EXPECT_EQ(links.FoundObjects().List().topLevelItemCount(), 3);
}

TEST_F(LinksDialogTest, TheDuplicateBoxTakesOutAndPutsBackTheKindsThatCannotBeDuplicated) {
    LinksDialog& links = Open();
    QCheckBox& box = links.Duplicates().Box();
    // The duplicate kinds can be clicked only while the box is checked.
    EXPECT_FALSE(links.Duplicates().View().isEnabled());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(links.Duplicates().View().isEnabled());
    CheckTree& kinds = links.ObjectTypes().Tree();
    // The kinds are taken out of the model, not just unchecked, so a search by text no longer
    // finds them.
    EXPECT_EQ(kinds.FindWithinThreeLevels("Глоб.константы"), nullptr);
    EXPECT_EQ(kinds.FindWithinThreeLevels("Функции"), nullptr);
    EXPECT_TRUE(links.FoundObjects().ChangedShown());
    links.Refresh();
    EXPECT_EQ(Column(links.FoundObjects().List(), 0), (QStringList{"Уровень"}))
        << "read by the procedure under each of its programs; written once";

    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_NE(kinds.FindWithinThreeLevels("Глоб.константы"), nullptr);
    // The index matters: the kind returns to its old place among its neighbours instead of being
    // added at the end.
    EXPECT_EQ(links.ObjectTypes().View().topLevelItem(0)->child(6)->text(0), "Глоб.константы");
}

TEST_F(LinksDialogTest, UncheckingTheVariableFoldersTakesTheVariableDuplicateKindsAway) {
    LinksDialog& links = Open();
    CheckTree& kinds = links.ObjectTypes().Tree();
    for (const char* folder : {"Переменные БД", "Промежуточные переменные", "Глобальные переменные",
                               "Глоб.переменные массива", "Локальные переменные", "Лок.переменные массива"})
        ClickBox(links.ObjectTypes().View(), Folder(kinds, folder));
    // Two kinds remain once all six variable folders are unchecked, with the algoblocks now first.
    EXPECT_EQ(links.Duplicates().View().topLevelItemCount(), 2);
    EXPECT_EQ(links.Duplicates().View().topLevelItem(0)->text(0), "Алгоблоки");
}

TEST_F(LinksDialogTest, ActivationAfterAStructureChangeRebuildsTheSearchArea) {
    LinksDialog& links = Open();
    // One program is unchecked beforehand, so that the last check can tell a rebuilt tree from one
    // left alone.
    ClickBox(links.SearchArea().View(), *links.SearchArea().Tree().TopLevel()[0]->children[0]);
    seeker->programs.push_back({3, {}, {}, {}});
    seeker->units[3].name = "Новая";
    project.structureChanged = true;
    QEvent activation(QEvent::ActivationChange);
    // The event is sent straight to the window, so the test does not depend on the desktop really
    // activating it.
    QApplication::sendEvent(&links, &activation);
    ASSERT_EQ(messages.shown.size(), 1u);
    // rfind from position 0 matches only at the start, so this tests a prefix and leaves the rest
    // of the message open.
    EXPECT_EQ(messages.shown[0].text.rfind("Структура проекта изменена.", 0), 0u);
    // The two programs of the fixture and the one added above.
    EXPECT_EQ(links.SearchArea().Tree().TopLevel()[0]->children.size(), 3u);
    // Compares two ways of counting the same checks, so the test needs no number that depends on
    // the new program's folders.
    EXPECT_EQ(links.SearchArea().CountChecked(), static_cast<int>(links.SearchArea().Tree().CheckedTexts().size()));
    EXPECT_TRUE(links.SearchArea().Tree().TopLevel()[0]->children[0]->checked) << "every check set again";
}

} // namespace
} // namespace studio
