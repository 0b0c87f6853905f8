/*
 * Drives the editor's real dialogs through clicks and keys and checks the lists, the document and
 * the messages afterwards. The fixture gives each test a temporary folder with the document type
 * file, an initially empty document and a message service that records what it is shown. Modal
 * dialogs block the call that opens them, so their answers are queued on a zero timer first and
 * run inside the dialog's own event loop. Dialogs and lists work on the same document, so a test
 * can change the model before building them and read the result from either side.
 */
#include "curvesheet/ui/CCurveSheetDlg.h"
#include "curvesheet/ui/CDlg_SaveConfirm.h"
#include "curvesheet/ui/FilteredEdits.h"
#include "curvesheet/ui/PenDialogs.h"
#include "curvesheet/ui/PlotterDialogs.h"
#include "curvesheet/ui/TrendLists.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/tests/ProgramButtons.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "testing/TemporaryFolder.h"
#include "version/VelmorVersion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace curvesheet {
namespace {

class DialogsTest : public testing::Test {
protected:
    // Saving needs the document type file in the program folder, which here is the temporary
    // folder. The test of a failed save removes it again.
    DialogsTest() {
        std::filesystem::copy_file(std::string(CURVESHEET_SOURCE_DIR) + "/tamo_db.dtd",
                                   folder_ / CheckXML_DTD_presence::DtdName);
        ui::SetMessageService(&messages_);
    }
    // Runs before the members are destroyed, so the global service pointer never refers to a dead
    // messages_.
    ~DialogsTest() override { ui::SetMessageService(nullptr); }

    // The IDs must be nonzero to be kept, as AddPlotter replaces a zero with the next free ID.
    void AddPlotters(std::initializer_list<std::uint16_t> ids) {
        for (const std::uint16_t id : ids) {
            PlotterParams params;
            params.id.Set(id);
            document_.Config().AddPlotter(params);
        }
    }
    // The returned reference stays usable while the test adds more plotters, since the
    // configuration holds them in a std::list.
    Plotter& PlotterWithPens(std::uint16_t id, std::initializer_list<std::uint16_t> penIds) {
        AddPlotters({id});
        Plotter& plotter = *document_.Config().FindPlotter(id);
        for (const std::uint16_t penId : penIds) {
            PenParams pen;
            pen.id.Set(penId);
            plotter.AddPen(pen);
        }
        return plotter;
    }
    // Rows are list positions from 0, not IDs. The old selection is cleared first, so exactly the
    // given rows end up selected.
    static void Select(TrendList& list, std::initializer_list<int> rows) {
        list.clearSelection();
        for (const int row : rows) {
            list.topLevelItem(row)->setSelected(true);
        }
    }
    // Answers the next modal dialog by clicking its button of that name once it shows.
    static void AnswerNextDialog(const char* button) {
        // Must be called before the click that opens the dialog: the timer fires only once an
        // event loop runs, which is the modal one. A failed assertion leaves just this lambda, not
        // the test.
        QTimer::singleShot(0, [button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>(button)->click();
        });
    }
    std::vector<std::uint16_t> PenIds(std::uint16_t plotter) {
        std::vector<std::uint16_t> ids;
        for (const PenParams& pen : document_.Config().FindPlotter(plotter)->pens) {
            ids.push_back(pen.id.value);
        }
        return ids;
    }

    // Declared before document_, whose initializer asks it for the folder and the file path.
    testing_peers::TemporaryFolder folder_;
    TrendDocument document_{folder_.Path().string(), folder_.File("trendcfg.xml")};
    ui::ScriptedMessageService messages_;
};

TEST_F(DialogsTest, AddingAPlotterShowsItsDefaultsAndMarksTheChange) {
    CCurveSheetDlg dialog(document_);
    dialog.add->click();
    ASSERT_EQ(dialog.list->topLevelItemCount(), 1);
    // The first plotter of an empty configuration gets ID 1. The other ten texts are the defaults
    // in column order.
    EXPECT_EQ(dialog.list->RowTexts(0),
              (std::vector<std::string>{"1", "1000", "ТМРС", "1", "3600", "0", "10800", "0", "300", "Нет", "5"}));
    EXPECT_TRUE(document_.IsModified());
}

TEST_F(DialogsTest, ButtonsFollowTheSelection) {
    AddPlotters({1, 2});
    CCurveSheetDlg dialog(document_);
    EXPECT_FALSE(dialog.edit->isEnabled());
    // Editing and deleting work on several rows, but the pen list belongs to one plotter, so its
    // button needs a single selected row.
    Select(*dialog.list, {0, 1});
    EXPECT_TRUE(dialog.edit->isEnabled());
    EXPECT_TRUE(dialog.remove->isEnabled());
    EXPECT_FALSE(dialog.pens->isEnabled());
    Select(*dialog.list, {1});
    EXPECT_TRUE(dialog.pens->isEnabled());
}

TEST_F(DialogsTest, DeletingASelectionRemovesExactlyItsPlotters) {
    AddPlotters({1, 2, 3, 4, 5, 6});
    CCurveSheetDlg dialog(document_);
    // Rows 1 and 4 hold the IDs 2 and 5. With a gap between them, removing by row numbers that
    // shift after the first deletion would take a wrong plotter.
    Select(*dialog.list, {1, 4});
    dialog.remove->click();
    std::vector<std::string> shown;
    for (int row = 0; row < dialog.list->topLevelItemCount(); ++row) {
        shown.push_back(dialog.list->RowTexts(row)[0]);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "3", "4", "6"}));
    EXPECT_EQ(document_.Config().plotters.size(), 4u);
    EXPECT_EQ(document_.Config().FindPlotter(5), nullptr);
}

// The list's Del key deletes the selected plotters as the button does; without a selection it changes nothing.
TEST_F(DialogsTest, TheDeleteKeyOfThePlotterListActsAsItsButton) {
    AddPlotters({1, 2, 3});
    CCurveSheetDlg dialog(document_);
    dialog.show();
    // The window has to be on screen before the list can take the focus and the key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.list->setFocus();
    dialog.list->clearSelection();
    QTest::keyClick(dialog.list, Qt::Key_Delete);
    EXPECT_EQ(dialog.list->topLevelItemCount(), 3);
    EXPECT_FALSE(document_.IsModified());
    Select(*dialog.list, {1});
    QTest::keyClick(dialog.list, Qt::Key_Delete);
    ASSERT_EQ(dialog.list->topLevelItemCount(), 2);
    EXPECT_EQ(document_.Config().FindPlotter(2), nullptr);
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(dialog.list->deleteAction->text().toStdString(), "Удалить");
}

// Escape, the close box and the IDE's close request take the same path as "Закрыть": unsaved changes are asked
// about, never dropped silently.
TEST_F(DialogsTest, EveryWayToCloseAsksAboutUnsavedChanges) {
    // The last entry names QWidget::close in full because the dialog has a button member called
    // close, which hides the function.
    const std::vector<std::function<void(CCurveSheetDlg&)>> closes = {
        [](CCurveSheetDlg& d) { d.close->click(); },
        [](CCurveSheetDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CCurveSheetDlg& d) { d.QWidget::close(); },
    };
    for (const auto& closeIt : closes) {
        // A document of its own gives each pass an unmodified start, as the pass before has saved
        // its changes.
        TrendDocument document(folder_.Path().string(), folder_.File("trendcfg.xml"));
        CCurveSheetDlg dialog(document);
        dialog.show();
        dialog.add->click();
        // Queued before closing, because the close call does not return until the prompt is
        // answered.
        AnswerNextDialog("save");
        closeIt(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(document.IsModified());
        std::filesystem::remove(folder_.File("trendcfg.xml"));
    }
    // A successful save is silent, so even three of them leave no message.
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(DialogsTest, AFailedSaveAtCloseKeepsTheWindowAndTheChanges) {
    // Without the document type file the save cannot succeed, so closing with "save" must leave
    // the window open and report the failure once.
    std::filesystem::remove(folder_ / CheckXML_DTD_presence::DtdName);
    CCurveSheetDlg dialog(document_);
    dialog.show();
    dialog.add->click();
    AnswerNextDialog("save");
    dialog.close->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(document_.IsModified());
    EXPECT_FALSE(std::filesystem::exists(folder_.File("trendcfg.xml")));
    ASSERT_EQ(messages_.shown.size(), 1u);

    // Discarding needs no save, so the window closes although the file still cannot be written.
    AnswerNextDialog("discard");
    dialog.close->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogsTest, PlotterEditorAppliesOnlyTheTouchedFields) {
    AddPlotters({1, 2});
    // The plotters now differ in resolution alone, 1 against 9. The editor therefore shows the
    // shared time unit 1000 in numbers[0] and nothing in numbers[1].
    document_.Config().FindPlotter(2)->params.resolution.value = 9;
    CListPlotter list(document_);
    list.Fill();
    Select(list, {0, 1});
    CDlg_EditPlotter editor(document_, list);
    EXPECT_EQ(editor.ids->text(), "1-2");
    EXPECT_EQ(editor.numbers[0]->text(), "1000");
    EXPECT_EQ(editor.numbers[1]->text(), "");
    EXPECT_TRUE(editor.findChild<QPushButton*>("apply") != nullptr);

    // A resolution the field takes beyond the signed 32-bit range is stored as typed.
    editor.numbers[2]->selectAll();
    // Index 2 is the operative depth. The keys go through the field's own input filter, which
    // setText could bypass, and 3000000000 lies above the signed limit of 2147483647.
    QTest::keyClicks(editor.numbers[2], "3000000000");
    // Index 7 is the number of archive files, and its two digits must both get through the filter.
    editor.numbers[7]->selectAll();
    QTest::keyClicks(editor.numbers[7], "10");
    EXPECT_EQ(editor.numbers[7]->text(), "10");
    editor.findChild<QPushButton*>("apply")->click();
    for (const std::uint16_t id : {1, 2}) {
        const PlotterParams& p = document_.Config().FindPlotter(id)->params;
        EXPECT_EQ(p.operativeDepth.value, 3000000000u);
        EXPECT_EQ(p.atFilesNumber.value, 10);
        EXPECT_EQ(p.timeUnit.value, 1000u);
        EXPECT_EQ(p.archiveId.value, 2u);
        EXPECT_EQ(p.compressedArchive.value, 0);
    }
    // The blank resolution field was not touched, so plotter 2 keeps its 9 instead of taking a
    // value from the shared editor.
    EXPECT_EQ(document_.Config().FindPlotter(2)->params.resolution.value, 9u);
    EXPECT_TRUE(document_.IsModified());
}

TEST_F(DialogsTest, GlobalSettingsKeepTheDefaultPathEvenWhenCancelled) {
    // An empty path makes the dialog fill in the default. That value stays in the configuration
    // after a cancel, yet does not count as a change to save.
    document_.Config().archivePath.clear();
    CDlg_GlobalParameters dialog(document_);
    EXPECT_EQ(dialog.path->text(), "/gsw/atrends");
    dialog.reject();
    EXPECT_EQ(document_.Config().archivePath, "/gsw/atrends");
    EXPECT_FALSE(document_.IsModified());
}

// The editor's two windows of commands: every button with a picture of our set and a tip.
TEST_F(DialogsTest, EveryCommandButtonShowsAPictogramOfOurSetAndATip) {
    // The pen list is opened for plotter 3, so that plotter has to exist first.
    AddPlotters({3});
    CCurveSheetDlg main(document_);
    CDlg_ListPen pens(document_, 3);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&main, &pens}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        EXPECT_FALSE(ui::testing::ShownPictogram(dialog->windowIcon()).isEmpty());
        ui::testing::ExpectEachDressed(dialog->findChildren<QPushButton*>());
    }
    // The counts are exact so that a button missing from the search is noticed. Adding or removing
    // a command means changing them.
    EXPECT_EQ(main.findChildren<QPushButton*>().size(), 8);
    EXPECT_EQ(pens.findChildren<QPushButton*>().size(), 6);
}

// F1 in the pen list, a modal dialog over the main one, brings the help up over the pen list, where it can be used.
TEST_F(DialogsTest, F1OpensTheEditorsHelpOverTheDialogThatIsUp) {
    AddPlotters({3});
    CCurveSheetDlg main(document_);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_F1);
    // The help window is looked up as a child of the dialog that got the key, which ties it to
    // that dialog.
    auto* help = main.findChild<ui::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Browser().source().fileName(), "curvesheet.html");
    help->close();

    Select(*main.list, {0});
    ui::HelpWindow* overPens = nullptr;
    // Runs inside the modal loop that the click on the pens button starts. Closing the pen list at
    // the end lets that click return.
    QTimer::singleShot(0, [&overPens] {
        QWidget* pens = QApplication::activeModalWidget();
        QTest::keyClick(pens, Qt::Key_F1);
        overPens = pens->findChild<ui::HelpWindow*>();
        pens->close();
    });
    main.pens->click();
    // Only compared with null, since the help window may have gone together with the pen list that
    // owned it.
    ASSERT_NE(overPens, nullptr);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(DialogsTest, PenListAddsWithTheNextId) {
    PlotterWithPens(3, {1, 4});
    CDlg_ListPen dialog(document_, 3);
    EXPECT_EQ(dialog.plotters->currentText(), "3");
    dialog.add->click();
    // The new ID is one above the largest, 4 + 1 = 5. The gap at 2 and 3 is not filled.
    EXPECT_EQ(PenIds(3), (std::vector<std::uint16_t>{1, 4, 5}));
    EXPECT_EQ(dialog.list->topLevelItemCount(), 3);
    EXPECT_TRUE(document_.IsModified());
}

// Each line of a caption below its band shows on a line of its own: the header is as high as the captions have
// lines, so a line wrapped in two would be cut ("Номер переменной БД" in its designed 140 pixels).
TEST_F(DialogsTest, EveryCaptionLineOfThePenListFitsItsColumn) {
    PlotterWithPens(3, {1});
    CDlg_ListPen dialog(document_, 3);
    const QHeaderView& header = *dialog.list->header();
    for (int column = 0; column < header.count(); ++column) {
        const QStringList lines = dialog.list->headerItem()->text(column).split(QLatin1Char('\n'));
        // The text after the last line break is the column's own caption, and the lines before it
        // belong to the band.
        const QString own = lines.back().trimmed();
        EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(own)) << own.toStdString();
    }
}

// The numbers are those of the pens that should be added, without the one already there. A refused
// range adds none and shows one message.
struct AutofillCase {
    const char* range;
    std::vector<std::uint16_t> numbers;
    bool refused;
};

TEST_F(DialogsTest, AutofillAddsAPenPerNumberWithinTheVariableNumbers) {
    // Overlapping ranges add a number once, so "3-5,4-6" gives 3 to 6. A 0 is dropped and a
    // missing start means 1. One number above 32767 refuses the whole range, so "32767-32768" does
    // not even add 32767. Spaces are refused too, while an empty text adds nothing and shows no
    // message.
    const AutofillCase cases[] = {
        {"3-5,4-6", {3, 4, 5, 6}, false}, {"0-2", {1, 2}, false},    {"-3", {1, 2, 3}, false}, {"", {}, false},
        {"1-2000000000", {}, true},       {"32767-32768", {}, true}, {"1 - 5", {}, true},
    };
    for (const AutofillCase& c : cases) {
        TrendDocument document(folder_.Path().string(), folder_.File("trendcfg.xml"));
        PlotterParams params;
        params.id.Set(2);
        // AddPen takes a reference it may write to, which a plain temporary cannot bind to. The
        // dereferenced pointer can, and it lives to the end of the statement.
        document.Config().AddPlotter(params).AddPen(*std::make_unique<PenParams>());
        messages_.shown.clear();
        CListPen list(document);
        list.Fill(2);
        CDld_PenAutofill autofill(document, list);
        autofill.range->setText(c.range);
        autofill.findChild<QPushButton*>("add")->click();
        std::vector<std::uint16_t> numbers;
        std::vector<std::uint16_t> ids;
        for (const PenParams& pen : document.Config().FindPlotter(2)->pens) {
            numbers.push_back(pen.number.value);
            ids.push_back(pen.id.value);
        }
        // The pen that was there before comes first, as new ones are appended, and its number is
        // no part of the expected list.
        numbers.erase(numbers.begin());
        EXPECT_EQ(numbers, c.numbers) << c.range;
        EXPECT_EQ(ids.size(), c.numbers.size() + 1) << c.range;
        // IDs run on from the existing pen's 1: "0-2" adds two pens, so the last ID is 3.
        EXPECT_EQ(ids.back(), c.numbers.size() + 1) << c.range;
        // An empty or refused range must leave the document unmarked, or closing would ask about
        // changes nobody made.
        EXPECT_EQ(document.IsModified(), !c.numbers.empty()) << c.range;
        EXPECT_EQ(messages_.shown.size(), c.refused ? 1u : 0u) << c.range;
        EXPECT_EQ(list.topLevelItemCount(), static_cast<int>(c.numbers.size()) + 1) << c.range;
    }
}

TEST_F(DialogsTest, EraserRemovesThePensOfTheRange) {
    // Only the IDs are set, so these are what the eraser's range is matched against.
    PlotterWithPens(1, {5, 10, 12});
    CListPen list(document_);
    list.Fill(1);
    CDlg_PenEraser eraser(document_, list);
    // No pen has an ID of 20 or more, so nothing is removed and the document stays unmodified.
    eraser.range->setText("20-");
    eraser.findChild<QPushButton*>("erase")->click();
    EXPECT_FALSE(document_.IsModified());
    CDlg_PenEraser again(document_, list);
    // An open end reaches to the last pen, so 10 and 12 go and 5 stays.
    again.range->setText("10-");
    again.findChild<QPushButton*>("erase")->click();
    EXPECT_EQ(PenIds(1), std::vector<std::uint16_t>{5});
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_TRUE(document_.IsModified());
}

TEST_F(DialogsTest, PenEditorAppliesToEverySelectedPenAndCountsOneEdit) {
    Plotter& plotter = PlotterWithPens(1, {1, 2, 3, 7});
    // The numbers become 10 to 13, one per pen, so the editor has no common number to show and
    // leaves that field empty.
    int number = 10;
    for (PenParams& pen : plotter.pens) {
        pen.number.value = static_cast<std::uint16_t>(number++);
        // The plotter is not a driver one, so the value type field is disabled. Applying then
        // clears the stored type as well, which the loop below checks.
        pen.externalType.value = "VT_I4";
    }
    // Read before the edit: applying to four pens must raise it by one, not by four.
    const std::uint32_t archive = plotter.params.archiveId.value;
    CListPen list(document_);
    list.Fill(1);
    Select(list, {0, 1, 2, 3});
    CDlg_EditPen editor(document_, list);
    EXPECT_EQ(editor.ids->text(), "1-3,7");
    EXPECT_EQ(editor.kind->currentText(), "Входная аналоговая");
    EXPECT_EQ(editor.number->text(), "");
    EXPECT_FALSE(editor.valueType->isEnabled());
    editor.aperture->selectAll();
    QTest::keyClicks(editor.aperture, "2");
    editor.findChild<QPushButton*>("apply")->click();
    // Restarts the count so the loop meets the same sequence and proves that the untouched numbers
    // survived.
    number = 10;
    for (const PenParams& pen : plotter.pens) {
        EXPECT_EQ(pen.aperture.value, 2.0f);
        EXPECT_EQ(pen.number.value, number++);
        EXPECT_EQ(pen.type.value, "ВА");
        EXPECT_EQ(pen.externalType.value, "");
    }
    EXPECT_EQ(plotter.params.archiveId.value, archive + 1);
    EXPECT_EQ(list.RowTexts(3)[3], "2.000000");
}

TEST_F(DialogsTest, ValueTypesShowOnlyForDriverPlotters) {
    for (const int externalFill : {0, 1}) {
        TrendDocument document(folder_.Path().string(), folder_.File("trendcfg.xml"));
        PlotterParams params;
        // The plotter's ID is left at zero, so it becomes 1 in the fresh document, and Fill(1)
        // below relies on that.
        params.externalFill.Set(externalFill);
        PenParams pen;
        pen.externalType.Set("VT_UI2");
        document.Config().AddPlotter(params).AddPen(pen);
        CListPen list(document);
        list.Fill(1);
        // Column 4 is the value type. The pen holds the same type in both passes, so only the
        // plotter's source decides whether it shows.
        EXPECT_EQ(list.RowTexts(0)[4], externalFill == 1 ? "Цел16(беззнак)" : "") << externalFill;
    }
}

TEST_F(DialogsTest, ContextMenuNeedsASelection) {
    AddPlotters({1, 2});
    CListPlotter list(document_);
    list.Fill();
    list.show();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5));
    // The event is delivered at once, and the call returns with the menu still up, so its state
    // can be checked without a timer.
    QApplication::sendEvent(&list, &request);
    EXPECT_FALSE(list.ContextMenu().isVisible());
    Select(list, {0, 1});
    QApplication::sendEvent(&list, &request);
    EXPECT_TRUE(list.ContextMenu().isVisible());
    // Two rows are selected, so the menu opens for the actions that take several plotters, but the
    // pen list stays unavailable.
    EXPECT_FALSE(list.pensAction->isEnabled());
    list.ContextMenu().hide();
}

// The save prompt never drops changes by Escape or its close box: both mean "Отмена", as the button does, and
// the editor stays open with its changes.
TEST_F(DialogsTest, EscapeAtTheSavePromptKeepsTheEditorAndItsChanges) {
    const std::vector<std::function<void()>> cancels = {
        [] { QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); }); },
        [] { QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); }); },
        [] { AnswerNextDialog("cancel"); },
    };
    CCurveSheetDlg dialog(document_);
    dialog.show();
    dialog.add->click();
    // The same dialog serves the three rounds, since a cancelled close must leave it ready for the
    // next attempt.
    for (const auto& cancel : cancels) {
        cancel();
        dialog.close->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(document_.IsModified());
        EXPECT_FALSE(std::filesystem::exists(folder_.File("trendcfg.xml")));
    }
    // Only an explicit discard closes the window without a save, and it writes no file.
    AnswerNextDialog("discard");
    dialog.close->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(std::filesystem::exists(folder_.File("trendcfg.xml")));
}

TEST_F(DialogsTest, TheAboutBoxNamesTheProgramAndItsVersion) {
    CCurveSheetDlg dialog(document_);
    dialog.show();
    QString shown;
    // Queued before the click, which blocks while the box is open. The text is copied out because
    // the label may be gone once the box closes.
    QTimer::singleShot(0, [&shown] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "О программе");
        shown = about->findChild<QLabel*>(QStringLiteral("text"))->text();
        about->close();
    });
    dialog.about->click();
    // The comparison sits outside the lambda, so a box that never opened leaves the text empty and
    // still fails the test.
    EXPECT_EQ(shown, QString::fromUtf8(CCurveSheetDlg::Title) + QStringLiteral("\nВерсия ") +
                         QString::fromLatin1(version::Text));
}

} // namespace
} // namespace curvesheet
