/*
 * Drives the frame's dialog commands as a user would: a test arranges an action for the coming
 * dialog, executes the command, and then looks at the project, the toolbars or the help window.
 * The action has to be arranged first, because the command does not return until its modal dialog
 * closes. The fixture puts a real main frame over a fake project manager that counts writes, and a
 * scripted message service records the message boxes. The customisation tests repeat the same
 * edits under cancel and OK to show that only OK applies them, and the drag test then edits by
 * drag and drop.
 */
#include "studio/shell/FrameDialogCommands.h"

#include "OpenProjectFake.h"
#include "common/Installation.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/HelpTopics.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/dialogs/CFbdGridDlg.h"
#include "studio/shell/dialogs/CPageSetupDlg.h"
#include "studio/shell/dialogs/CToolBarSheetEx.h"
#include "studio/shell/dialogs/ToolbarCommandsPage.h"
#include "studio/shell/services/CVLPrint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace studio {

namespace {

// Once the dialog of the given class is up, lets the user's hand act on it.
template <typename Dialog> void WhenShown(std::function<void(Dialog&)> hand) {
    // The timer fires once an event loop runs, which is the modal dialog's own, so the hand acts
    // while the command is still waiting. The hand is copied into the timer's function because
    // WhenShown returns earlier; what the hand captures by reference must live until the command
    // returns. The hand also has to close the dialog, or the command goes on waiting.
    QTimer::singleShot(0, [hand] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        hand(*dialog);
    });
}

class FrameDialogCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the frame is built, so that the variable already names this test's own folder
        // when the frame's code runs.
        qputenv("VELMOR_HOME", home_.path().toUtf8());
        ui::SetMessageService(&messages_);
        auto manager = std::make_unique<OpenProjectFake>();
        // The pointer is taken before the move. The frame owns the fake from then on, so project_
        // is valid only as long as frame_ lives.
        project_ = manager.get();
        frame_ = std::make_unique<CMainFrame>(profile_, std::move(manager));
        ASSERT_TRUE(frame_->OnCreate());
        // The frame becomes the global one only after OnCreate has succeeded; a failed assertion
        // above ends SetUp before this.
        SetMainFrame(frame_.get());
    }
    void TearDown() override {
        // Both globals are cleared here because the fixture's members are destroyed after
        // TearDown, and a global left behind would point at a dead object in the next test.
        SetMainFrame(nullptr);
        ui::SetMessageService(nullptr);
    }

    QTemporaryDir home_;
    ui::ScriptedMessageService messages_;
    ui::ApplicationProfile profile_{"Tamo\\Velmor\\FBD\\v2.0"};
    OpenProjectFake* project_ = nullptr;
    // Declared last and so destroyed first, while the profile it was built on and the message
    // service still exist.
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(FrameDialogCommandsTest, GridSettingsGoBackToTheProjectOnOk) {
    project_->SetVerticalGridStep(12);
    WhenShown<CFbdGridDlg>([](CFbdGridDlg& dialog) {
        EXPECT_EQ(dialog.GetVerticalEdit()->text(), "12");
        dialog.GetVerticalEdit()->setText("20");
        dialog.accept();
    });
    // Returns after the hand has closed the dialog, so the lines below see the final state.
    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::GridSettings));
    EXPECT_EQ(project_->GetVerticalGridStep(), 20);
    EXPECT_EQ(project_->writes, 1);

    // The cancelled round types 30, yet the step stays at 20 and the count of writes stays at 1.
    WhenShown<CFbdGridDlg>([](CFbdGridDlg& dialog) {
        dialog.GetVerticalEdit()->setText("30");
        dialog.reject();
    });
    frame_->ExecuteCommand(CommandId::GridSettings);
    EXPECT_EQ(project_->GetVerticalGridStep(), 20);
    EXPECT_EQ(project_->writes, 1);
}

TEST_F(FrameDialogCommandsTest, PageSetupStoresTheFilesSettingsAndCopiesTheSheetToThePrintSettings) {
    // Stored margins are ten times the number shown: 150 appears as 15.0 in the dialog, and 20.0
    // typed there comes back as 200.
    project_->stored.left = 150;
    // The command needs a file of the project open in a window.
    auto* workbook = qobject_cast<QMdiArea*>(frame_->centralWidget());
    ASSERT_NE(workbook, nullptr);
    // An empty widget is enough here, since the command asks for an open window and not for
    // particular contents.
    workbook->addSubWindow(new QWidget)->show();
    // Run after the window is up, so that the commands are decided again with it open.
    frame_->UpdateCommands();
    WhenShown<CPageSetupDlg>([](CPageSetupDlg& dialog) {
        EXPECT_DOUBLE_EQ(dialog.GetMarginBox(0)->value(), 15.0);
        dialog.GetMarginBox(0)->setValue(20.0);
        dialog.accept();
    });
    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::PageSetup));
    EXPECT_EQ(project_->stored.left, 200);
    const PrintSettings& settings = project_->GetPrintSettings();
    // The margin keeps its tenfold scale in the print settings, while the A4 sheet below is given
    // in whole millimetres, 210 by 297.
    EXPECT_EQ(settings.margins[0], 200);
    EXPECT_EQ(settings.paperWidthMm, 210);
    EXPECT_EQ(settings.paperHeightMm, 297);
    EXPECT_EQ(project_->writes, 1);
    // The global print helper is the frame's own object and not a copy, so the margin set through
    // the dialog is seen here too.
    EXPECT_EQ(GetPrintHelper(), &frame_->GetPrintHelper());
    EXPECT_EQ(GetPrintHelper()->GetMargins().left, 200);

    // A cancelled setup still copies the printing object's sheet and writes the project.
    WhenShown<CPageSetupDlg>([](CPageSetupDlg& dialog) { dialog.reject(); });
    frame_->ExecuteCommand(CommandId::PageSetup);
    EXPECT_EQ(project_->stored.left, 200);
    EXPECT_EQ(project_->writes, 2);
}

// The page the help window shows, none without one.
QString HelpPage() {
    // Top-level widgets include hidden ones, so a help window that was closed but still exists
    // must not count as showing a page.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<ui::HelpWindow*>(widget); help != nullptr && help->isVisible()) {
            return help->Browser().source().fileName();
        }
    }
    return {};
}

TEST_F(FrameDialogCommandsTest, EachWindowHasTheHelpPageOfItsKind) {
    QDialog dialog(frame_.get());
    auto* field = new QLineEdit(&dialog);
    // The nearest enclosing window decides: the field gets the dialogs' page although its dialog
    // belongs to the frame, and a child of the output component gets the same page as the
    // component. No widget at all gives the IDE's page.
    const struct {
        const QWidget* widget;
        const char* topic;
    } cases[] = {
        {frame_->GetOutputComponent()->findChild<QWidget*>(), "output-window"},
        {frame_->GetOutputComponent(), "output-window"},
        {frame_.get(), "ide"},
        {field, "dialogs"},
        {nullptr, "ide"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpTopicOf(c.widget).toStdString(), c.topic);
    }
}

TEST_F(FrameDialogCommandsTest, TheHelpCommandsOpenTheirPagesInTheHelpWindow) {
    frame_->show();
    const struct {
        std::uint32_t command;
        const char* page;
    } cases[] = {{CommandId::HelpFunctions, "functions.html"}, {CommandId::HelpIde, "ide.html"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(frame_->ExecuteCommand(c.command));
        EXPECT_EQ(HelpPage().toStdString(), c.page);
    }
    // No box so far, which is what lets the check below take the missing page's message as the
    // first one.
    EXPECT_TRUE(messages_.shown.empty());

    ShowHelp(QStringLiteral("no-such-page"));
    // An assertion that stops the test, since the next lines index the first message.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              std::string("Не найден файл справки ") +
                  (common::Installation::OfThisProgram().HelpFolder() / "no-such-page.html").string());
    EXPECT_EQ(messages_.shown[0].caption, "ИСР VELMOR");
}

// The frame's F1 does not reach a modal dialog: the dialog's own F1 opens the dialogs' page over it.
TEST_F(FrameDialogCommandsTest, FOneInADialogOpensTheDialogsPageOverTheDialog) {
    frame_->show();
    // The help is open over the frame already.
    frame_->ExecuteCommand(CommandId::HelpFunctions);
    QDialog dialog(frame_.get());
    auto* field = new QLineEdit(&dialog);
    QWidget* helpParent = nullptr;
    // Queued before exec, so it runs inside the dialog's event loop. The key goes to the field and
    // not to the dialog, as it would while the user is typing.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(field, Qt::Key_F1);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("ui::HelpWindow") && widget->isVisible()) {
                // Noted while the dialog is still open; after exec only the pointer is compared.
                helpParent = widget->parentWidget();
            }
        }
        EXPECT_EQ(HelpPage().toStdString(), "dialogs.html");
        // Ends exec below; without it the test would not go on.
        dialog.reject();
    });
    dialog.exec();
    // A modal dialog blocks input to windows that are not its children, so help left under the
    // frame could be neither scrolled nor closed.
    EXPECT_EQ(helpParent, &dialog);
}

TEST_F(FrameDialogCommandsTest, CustomisationShowsAndHidesToolbarsOnOkOnly) {
    frame_->show();
    // A constexpr value can be used in the lambda below without being captured.
    constexpr std::uint32_t DebugToolbar = FrameToolbars::Debug;
    // The toolbar must be visible at the start, or finding it hidden at the end would prove
    // nothing.
    ASSERT_TRUE(frame_->GetToolbar(DebugToolbar)->isVisible());
    const auto untickDebug = [](CToolBarSheetEx& sheet) {
        QListWidget* list = sheet.GetToolbarsPage()->GetToolbarList();
        EXPECT_EQ(list->count(), 4);
        for (int i = 0; i < list->count(); ++i) {
            // The row is found by the toolbar id kept in its data, so neither the order nor the
            // captions of the list matter.
            if (list->item(i)->data(Qt::UserRole).toUInt() == DebugToolbar) {
                list->item(i)->setCheckState(Qt::Unchecked);
            }
        }
    };
    WhenShown<CToolBarSheetEx>([&](CToolBarSheetEx& sheet) {
        untickDebug(sheet);
        sheet.reject();
    });
    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::Customize));
    EXPECT_TRUE(frame_->GetToolbar(DebugToolbar)->isVisible());
    WhenShown<CToolBarSheetEx>([&](CToolBarSheetEx& sheet) {
        untickDebug(sheet);
        sheet.accept();
    });
    frame_->ExecuteCommand(CommandId::Customize);
    EXPECT_FALSE(frame_->GetToolbar(DebugToolbar)->isVisible());
}

TEST_F(FrameDialogCommandsTest, CustomisationPlacesAndRemovesButtonsOnOkOnly) {
    frame_->show();
    constexpr std::uint32_t Translation = FrameToolbars::Translation;
    constexpr std::uint32_t StepTimeBox = CommandId::StepTimeBox;
    // Writes a toolbar as one string for comparing: texts joined by commas, "|" for a separator,
    // and nothing between the commas for an action without text, such as the step-time box.
    const auto buttonTexts = [&] {
        QStringList texts;
        for (const QAction* action : frame_->GetToolbar(Translation)->actions()) {
            texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        return texts.join(',');
    };
    const QString before = buttonTexts();
    // Clicks the first button with this text. An unknown text is recorded as a failure, so a
    // renamed button cannot turn the step into a silent no-op.
    const auto click = [](ToolbarCommandsPage& page, const char* text) {
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(text)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << text;
    };
    // The step-time box of the debug group and a separator go at the end of the translation toolbar, and its
    // first button comes off.
    const auto arrange = [&](CToolBarSheetEx& sheet) {
        ToolbarCommandsPage& page = *sheet.GetCommandsPage();
        page.GetGroupList()->setCurrentRow(1);
        const QList<QListWidgetItem*> found = page.GetCommandList()->findItems(
            QString::fromStdString(ToolbarCustomization::ButtonText(StepTimeBox)), Qt::MatchExactly);
        // Exactly one match is needed: the next line takes the first, and a second would make the
        // choice ambiguous. A failure leaves this lambda only, not the whole test.
        ASSERT_EQ(found.size(), 1);
        page.GetCommandList()->setCurrentItem(found.front());
        page.GetToolbarBox()->setCurrentIndex(page.GetToolbarBox()->findData(Translation));
        // With no current row the additions go to the end, separator first and then the box.
        page.GetButtonList()->setCurrentRow(-1);
        click(page, "Разделитель >");
        click(page, "Добавить >");
        page.GetButtonList()->setCurrentRow(0);
        click(page, "< Убрать");
        // Two added and one removed make one more than before. The frame's toolbar still has its
        // old buttons, as nothing is applied while the sheet is open.
        EXPECT_EQ(page.GetButtonList()->count(), frame_->GetToolbar(Translation)->actions().size() + 1);
    };
    WhenShown<CToolBarSheetEx>([&](CToolBarSheetEx& sheet) {
        arrange(sheet);
        sheet.reject();
    });
    frame_->ExecuteCommand(CommandId::Customize);
    EXPECT_EQ(buttonTexts(), before);
    // The one box is the debug toolbar's own. After OK below there are two, one on each toolbar.
    EXPECT_TRUE(frame_->GetCombos(StepTimeBox).size() == 1u);

    WhenShown<CToolBarSheetEx>([&](CToolBarSheetEx& sheet) {
        arrange(sheet);
        sheet.accept();
    });
    frame_->ExecuteCommand(CommandId::Customize);
    // The section drops the first button. With "A,B,C" before, the result is "B,C,|,": the
    // separator, then the box, whose empty text leaves the closing comma.
    EXPECT_EQ(buttonTexts(), before.section(',', 1) + ",|,");
    EXPECT_EQ(frame_->GetCombos(StepTimeBox).size(), 2u);

    // "Сброс" brings the default buttons back.
    WhenShown<CToolBarSheetEx>([&](CToolBarSheetEx& sheet) {
        ToolbarCommandsPage& page = *sheet.GetCommandsPage();
        // The reset works on the toolbar chosen in the box, so the choice comes first. It too
        // takes effect on OK.
        page.GetToolbarBox()->setCurrentIndex(page.GetToolbarBox()->findData(Translation));
        click(page, "Сброс");
        sheet.accept();
    });
    frame_->ExecuteCommand(CommandId::Customize);
    EXPECT_EQ(buttonTexts(), before);
}

// Drops the data on the list's row (below the last row for -1), as the end of a drag with the mouse does.
bool DropOnto(QListWidget& list, const char* mimeType, const QByteArray& value, int row) {
    QMimeData data;
    data.setData(QString::fromUtf8(mimeType), value);
    // For -1 the point lies three pixels above the bottom of the viewport, so the list must be
    // tall enough to leave that spot free of rows.
    const QPoint at = row < 0 ? QPoint(5, list.viewport()->height() - 3) : list.visualItemRect(list.item(row)).center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    // A list refuses a kind of data when the drag enters, and a real drag would then never drop,
    // so no drop event is sent.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    return drop.isAccepted();
}

TEST_F(FrameDialogCommandsTest, CustomisationTakesButtonsDraggedOntoAndOffTheToolbar) {
    frame_->show();
    constexpr std::uint32_t Translation = FrameToolbars::Translation;
    constexpr std::uint32_t StepTimeBox = CommandId::StepTimeBox;
    // Filled while the sheet is open and read after the command has returned, hence declared
    // outside the hand.
    std::vector<std::uint32_t> before;
    WhenShown<CToolBarSheetEx>([&](CToolBarSheetEx& sheet) {
        // Gives the button list free space below its last row for the drop at -1.
        sheet.resize(900, 600);
        ToolbarCommandsPage& page = *sheet.GetCommandsPage();
        // The buttons are dragged on the command page, which is then shown and laid out.
        sheet.GetTabs()->setCurrentWidget(&page);
        page.GetToolbarBox()->setCurrentIndex(page.GetToolbarBox()->findData(Translation));
        // Lets the pending layout happen, because the drop points are computed from the rows'
        // positions on screen.
        QApplication::processEvents();
        QListWidget& buttons = *page.GetButtonList();
        before = frame_->GetToolbarCustomization().GetButtons(Translation);
        ASSERT_GE(before.size(), 2u);
        const QByteArray stepTime = QByteArray::number(StepTimeBox);

        // A command dropped on the second button goes in before it; one dropped below the last goes at the end.
        EXPECT_TRUE(DropOnto(buttons, ToolbarCommandsPage::CommandMimeType, stepTime, 1));
        EXPECT_TRUE(DropOnto(buttons, ToolbarCommandsPage::CommandMimeType, stepTime, -1));
        ASSERT_EQ(buttons.count(), static_cast<int>(before.size()) + 2);
        EXPECT_EQ(buttons.item(1)->data(Qt::UserRole).toUInt(), StepTimeBox);
        EXPECT_EQ(buttons.item(buttons.count() - 1)->data(Qt::UserRole).toUInt(), StepTimeBox);

        // The first button dragged onto the last moves before it; dragged back on the commands it comes off.
        EXPECT_TRUE(DropOnto(buttons, ToolbarCommandsPage::ButtonMimeType, "0", buttons.count() - 1));
        EXPECT_EQ(buttons.item(buttons.count() - 2)->data(Qt::UserRole).toUInt(), before[0]);
        EXPECT_TRUE(DropOnto(*page.GetCommandList(), ToolbarCommandsPage::ButtonMimeType, "0", 0));
        EXPECT_EQ(buttons.count(), static_cast<int>(before.size()) + 1);
        // The commands take no command of their own.
        EXPECT_FALSE(DropOnto(*page.GetCommandList(), ToolbarCommandsPage::CommandMimeType, stepTime, 0));
        sheet.accept();
    });
    frame_->ExecuteCommand(CommandId::Customize);
    // Checked again because the assertion inside the hand ends the hand only, and before[0] is
    // used below.
    ASSERT_GE(before.size(), 2u);
    std::vector<std::uint32_t> expected(before.begin() + 1, before.end());
    expected.push_back(before[0]);
    expected.push_back(StepTimeBox);
    EXPECT_EQ(frame_->GetToolbarCustomization().GetButtons(Translation), expected);
    // One of the two dropped boxes came off again, so the toolbar's one and the debug toolbar's
    // make two.
    EXPECT_EQ(frame_->GetCombos(StepTimeBox).size(), 2u);
}

} // namespace

} // namespace studio
