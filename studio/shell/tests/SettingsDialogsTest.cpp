/*
 * Drives the grid, page setup, about, notice, program properties and folder dialogs mostly through
 * Qt key and mouse events, then reads back their fields and results. The fixture puts a scripted
 * message service in place for each test, so refusals and questions land in its list of shown
 * messages and take their replies from its answers. The checks and text builders behind the
 * dialogs are also called directly where a table of inputs covers more than clicking would. Notice
 * flags outlive the dialogs that set them, so the test that changes them puts them back.
 */
#include "platform/com/ServerModuleFile.h"
#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/SpinButtons.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/dialogs/AboutTexts.h"
#include "studio/shell/dialogs/CDlgAboutProgram.h"
#include "studio/shell/dialogs/CDlgTypeConversion.h"
#include "studio/shell/dialogs/CFbdGridDlg.h"
#include "studio/shell/dialogs/CPageSetupDlg.h"
#include "studio/shell/dialogs/CProgramProperties.h"
#include "studio/shell/dialogs/CServerBDErrorDlg.h"
#include "studio/shell/dialogs/C_BrowseFolderA.h"
#include "studio/shell/dialogs/NoticeFlags.h"
#include "version/VelmorVersion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

namespace studio {

namespace {

class SettingsDialogs : public testing::Test {
protected:
    // The service is registered by pointer to a fixture member, so TearDown has to clear it before
    // the fixture is destroyed; otherwise the next message would go through a dangling pointer.
    void SetUp() override { ui::SetMessageService(&messages_); }
    void TearDown() override { ui::SetMessageService(nullptr); }

    // Keeps only the texts, in the order shown, so that one comparison checks both the wording and
    // the number of messages.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages_.shown) {
            texts.push_back(box.text);
        }
        return texts;
    }

    ui::ScriptedMessageService messages_;
};

// Sends key events instead of calling setText, so the field's validator and edit handlers run as
// they do for a user. The separate Delete empties the field even when the new text is empty or its
// characters are refused.
void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Both steps must be whole numbers from 4 to 40. The vertical one is looked at first: with "41"
// and "3" both are out of range, yet the refusal points at the vertical field.
TEST_F(SettingsDialogs, GridStepsAreCheckedVerticalFirst) {
    struct Case {
        const char* vertical;
        const char* horisontal;
        const char* message; // nullptr: accepted
        // Tells which field the refusal belongs to; it is compared only in rows that expect a
        // message.
        bool verticalRefused;
    };
    const Case cases[] = {
        {"4", "40", nullptr, false},
        {"40", "4", nullptr, false},
        {"3", "10", GridSteps::OutOfRange, true},
        {"10", "41", GridSteps::OutOfRange, false},
        {"", "10", GridSteps::OutOfRange, true}, // an empty field counts as 0
        {"41", "3", GridSteps::OutOfRange, true},
        {"12.7", "10", GridSteps::NotWholeNumber, true}, // in range as 12, but no whole number
        {" 12 ", "+8", nullptr, false},
    };
    for (const Case& c : cases) {
        const GridStepsResult result = CheckGridSteps(c.vertical, c.horisontal);
        SCOPED_TRACE(std::string(c.vertical) + " / " + c.horisontal);
        if (c.message == nullptr) {
            EXPECT_FALSE(result.refusal.has_value());
        } else {
            // Must be an ASSERT: the lines below dereference the refusal, which is undefined when
            // the optional is empty.
            ASSERT_TRUE(result.refusal.has_value());
            EXPECT_EQ(result.refusal->text, c.message);
            EXPECT_EQ(result.refusal->caption, "ИСР VELMOR");
            EXPECT_EQ(result.refusal->icon, ui::MessageIcon::Error);
            EXPECT_EQ(result.refusedVertical, c.verticalRefused);
        }
    }
    // The conversion alone refuses nothing: it cuts 12.9 down to 12 and turns text without a
    // number into 0. Telling a fraction from a whole number is left to CheckGridSteps, which
    // refuses "12.7" although 12 is in range.
    EXPECT_EQ(GridStepValue("12.9"), 12);
    EXPECT_EQ(GridStepValue("abc"), 0);
}

TEST_F(SettingsDialogs, GridDialogKeepsARefusedStepOpenAndReturnsTheAcceptedOnes) {
    // The third and fourth values are the vertical and the horisontal step, so 10 and 12 must
    // appear in those fields in that order.
    CFbdGridDlg dialog(GridValues{true, false, 10, 12, 0});
    dialog.show();
    EXPECT_TRUE(dialog.GetShowGridBox()->isChecked());
    EXPECT_EQ(dialog.GetVerticalEdit()->text(), "10");
    EXPECT_EQ(dialog.GetHorisontalEdit()->text(), "12");

    Retype(dialog.GetVerticalEdit(), "3");
    // Return accepts the dialog, but 3 is below the minimum of 4, so the message appears and the
    // dialog stays open for another try.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{GridSteps::OutOfRange});

    // Uses the two ends of the range, 40 and 4, to show that both limits are themselves allowed.
    Retype(dialog.GetVerticalEdit(), "40");
    Retype(dialog.GetHorisontalEdit(), "4");
    QTest::mouseClick(dialog.GetAttachBox(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValues().verticalStep, 40);
    EXPECT_EQ(dialog.GetValues().horisontalStep, 4);
    EXPECT_TRUE(dialog.GetValues().attachToGrid);
    // Still the one message from the refused try: accepting adds none.
    EXPECT_EQ(messages_.shown.size(), 1u);
}

TEST_F(SettingsDialogs, GridSpinButtonsCountTheStepsWithinFourToForty) {
    // Both steps start one away from a limit: 39 reaches 40 on the first click up and 5 reaches 4
    // on the first click down. The further clicks must then change nothing, neither passing the
    // limit nor wrapping round to the other end.
    CFbdGridDlg dialog(GridValues{true, true, 39, 5, 0});
    dialog.show();
    ui::SpinButtons* vertical = dialog.GetVerticalSpin();
    ui::SpinButtons* horisontal = dialog.GetHorisontalSpin();
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->objectName(), "1154");
    EXPECT_EQ(horisontal->objectName(), "1080");

    QTest::mouseClick(vertical->GetUpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetVerticalEdit()->text(), "40");
    QTest::mouseClick(vertical->GetUpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetVerticalEdit()->text(), "40");
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(horisontal->GetDownButton(), Qt::LeftButton);
    }
    EXPECT_EQ(dialog.GetHorisontalEdit()->text(), "4");
    // A typed number is where the buttons go on from; the Up key in the field steps as the button does.
    Retype(dialog.GetHorisontalEdit(), "17");
    QTest::keyClick(dialog.GetHorisontalEdit(), Qt::Key_Up);
    EXPECT_EQ(dialog.GetHorisontalEdit()->text(), "18");

    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValues().verticalStep, 40);
    EXPECT_EQ(dialog.GetValues().horisontalStep, 18);
    // Stepping never leaves the range, so accepting has nothing to refuse.
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SettingsDialogs, GridColourFillsTheSwatchUnlessItIsZero) {
    CFbdGridDlg dialog(GridValues{});
    // Collects the colour handed to the chooser at each opening; its size therefore counts the
    // openings.
    std::vector<std::uint32_t> offered;
    // The chooser captures this by reference, so assigning it between clicks changes the next
    // reply. Red sits in the low byte, which is why 0x0000FF has to paint QColor(255, 0, 0).
    std::optional<std::uint32_t> answer = 0x0000FFu; // red
    dialog.SetColorChooser([&](std::uint32_t initial) {
        offered.push_back(initial);
        return answer;
    });
    dialog.show();
    // Fetches the pixmap on every call, because an image kept from before a click would not show
    // the repainting. An alpha of 0 means that nothing was painted at that point.
    const auto swatchCentre = [&] { return dialog.GetSwatch()->pixmap().toImage().pixelColor(20, 9); };
    EXPECT_EQ(swatchCentre().alpha(), 0);

    QTest::mouseClick(dialog.GetColorButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetValues().color, 0x0000FFu);
    EXPECT_EQ(swatchCentre(), QColor(255, 0, 0));
    // The frame's own pixel stays unpainted.
    EXPECT_EQ(dialog.GetSwatch()->pixmap().toImage().pixelColor(0, 0).alpha(), 0);

    answer = std::nullopt; // cancelled: the colour stays
    QTest::mouseClick(dialog.GetColorButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetValues().color, 0x0000FFu);

    answer = 0; // black is the value of no colour: the swatch empties
    QTest::mouseClick(dialog.GetColorButton(), Qt::LeftButton);
    EXPECT_EQ(swatchCentre().alpha(), 0);
    // One opening per click, the cancelled one included.
    EXPECT_EQ(offered.size(), 3u);
}

TEST_F(SettingsDialogs, PageSetupDialogReturnsTheSheetAndRefusesMarginsWithoutRoom) {
    PageSetupValues values;
    // Margins are stored in hundredths of a millimetre and edited in millimetres: 1500 here is
    // 15.0 in the box.
    values.left = 1500;
    CPageSetupDlg dialog(values);
    dialog.show();
    EXPECT_DOUBLE_EQ(dialog.GetMarginBox(0)->value(), 15.0);
    EXPECT_EQ(dialog.GetPaperBox()->currentData().toInt(), 9);

    // Box 0 is the left margin and box 2 the right one, as the values read back at the end
    // confirm.
    dialog.GetMarginBox(0)->setValue(150.0);
    dialog.GetMarginBox(2)->setValue(150.0); // 300 mm of margins across 210 mm of paper
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{CPageSetupDlg::NoPrintableArea});

    // In landscape the sheet is 297 mm across: the same margins leave room.
    QTest::mouseClick(dialog.GetLandscapeButton(), Qt::LeftButton);
    dialog.GetMarginBox(0)->setValue(20.0);
    dialog.GetMarginBox(2)->setValue(20.0);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    // The way back multiplies by 100 again: 20.0 mm in each box gives 2000.
    EXPECT_EQ(dialog.GetValues().left, 2000);
    EXPECT_EQ(dialog.GetValues().right, 2000);
    EXPECT_EQ(dialog.GetValues().printer.orientation, 2);
    // The width follows the orientation: landscape puts the 297 mm side across, giving 29700,
    // where portrait has 210 mm.
    EXPECT_EQ(dialog.GetValues().PaperWidth(), 29700);
}

// The IDE's version is the build's; the library's is the one the registered library core reports.
TEST_F(SettingsDialogs, AboutShowsTheBuildsVersionAndTheLibraryCoresOrNotKnown) {
    // An empty home of the test's own means no library core is registered there yet, which the
    // first LibraryCoreVersion check depends on.
    QTemporaryDir home;
    qputenv("VELMOR_HOME", home.path().toUtf8());
    // regex_match has to cover the whole text, so a suffix after the third number would fail as
    // well.
    EXPECT_TRUE(std::regex_match(version::Text, std::regex(R"(\d+\.\d+\.\d+)"))) << version::Text;
    EXPECT_EQ(LibraryCoreVersion(), std::nullopt);
    // The flag selects the wording after the IDE version: true gives the stand-alone text, false
    // the one for work with SCADA. A missing library version becomes the "not known" text.
    AboutTexts texts = MakeAboutTexts(LibraryCoreVersion(), true);
    EXPECT_EQ(texts.libraryVersion, "Не известно");
    EXPECT_EQ(texts.ideVersion, std::string(version::Text) + " (для работы в автономном режиме без SCADA Tamoplex)");

    // Has to come after the first check, since the same call answers nullopt before the
    // registration and a version after it. The ASSERT stops the test with the failure text when
    // the module can't be registered.
    ASSERT_EQ(com::RegisterModuleFile(LIBRARY_CORE_PATH).failure, "");
    texts = MakeAboutTexts(LibraryCoreVersion(), false);
    EXPECT_EQ(texts.libraryVersion, version::Text);
    CDlgAboutProgram dialog(texts);
    EXPECT_EQ(dialog.GetIdeVersionLabel()->text().toStdString(),
              std::string(version::Text) + " (для работы со SCADA Tamoplex)");
    EXPECT_EQ(dialog.GetLibraryVersionLabel()->text().toStdString(), version::Text);
    EXPECT_EQ(dialog.windowTitle(), "О программе");
}

TEST_F(SettingsDialogs, NoticesAreSilencedForTheRestOfTheRun) {
    CKeyWordsStore keyWords;
    CDlgTypeConversion notice(keyWords, 4, 3); // Стр to Лог
    // The type names come from the same store the dialog was given. They go through QString
    // because upper-casing UTF-8 byte by byte would not change the Cyrillic letters.
    EXPECT_EQ(notice.GetMessageLabel()->text().toStdString(),
              "Невозможно преобразовать данные типа " +
                  QString::fromStdString(keyWords.GetTypeShortName(4)).toUpper().toStdString() + " в данные типа " +
                  QString::fromStdString(keyWords.GetTypeShortName(3)).toUpper().toStdString() +
                  ". Необходимо использовать функцию преобразования");
    notice.show();
    // Closing the notice with its box unticked must leave the flag alone; the second dialog ticks
    // the box first and so sets it.
    QTest::keyClick(&notice, Qt::Key_Return);
    EXPECT_FALSE(NoticeFlags::TypeConversionSilenced());
    CDlgTypeConversion again(keyWords, 1, 2);
    again.show();
    QTest::mouseClick(again.GetSilenceBox(), Qt::LeftButton);
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_TRUE(NoticeFlags::TypeConversionSilenced());
    // The flag outlives the dialog, so it is put back for whatever runs later in the same process.
    NoticeFlags::SetTypeConversionSilenced(false);

    // This flag has the opposite sense to the one above: true means the notice is still shown, and
    // ticking the box makes it false. The ASSERT makes sure of the starting value, without which
    // the final check would prove nothing.
    ASSERT_TRUE(NoticeFlags::ShowServerDbNotice());
    CServerBDErrorDlg server;
    server.show();
    QTest::mouseClick(server.GetSilenceBox(), Qt::LeftButton);
    // Takes the first push button found, so the text is checked before the click to be sure it is
    // the closing one.
    QPushButton* close = server.findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Закрыть");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(server.isVisible());
    EXPECT_FALSE(NoticeFlags::ShowServerDbNotice());
    NoticeFlags::SetShowServerDbNotice(true);
}

TEST_F(SettingsDialogs, ProgramPropertiesDescribeTheFileOrUnit) {
    struct Case {
        int language;
        int kind;
        bool fileMode;
        const char* item; // nullptr: none selected
        const char* caption;
        const char* nameLabel;
        bool typeEnabled;
    };
    // Rows differ in few inputs to show what each one decides. The type box is enabled in the rows
    // with language 16 in file mode and disabled for language 32 and for a unit. The name label
    // follows the mode alone. Kind 5 has no matching item, so nothing is selected and the caption
    // stays that of a program.
    const Case cases[] = {
        {16, 2, true, "Программа ФБД", "Свойства программы", "Имя файла программы:", true},
        {16, 9, true, "Алгоблок ФБД", "Свойства алгоблока", "Имя файла программы:", true},
        {16, 5, true, nullptr, "Свойства программы", "Имя файла программы:", true},
        {32, 9, true, "Алгоблок СТ", "Свойства алгоблока", "Имя файла программы:", false},
        {32, 0, true, "Файл СТ", "Свойства файла", "Имя файла программы:", false},
        {16, 8, false, "Функция ФБД", "Свойства функции", "Имя функции:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + "/" + std::to_string(c.kind));
        CProgramProperties dialog;
        dialog.SetLanguage(c.language);
        dialog.SetUnitKind(c.kind);
        dialog.SetFileMode(c.fileMode);
        dialog.SetName("Насосная.dfb");
        dialog.show();
        // An empty selection reads as empty text. The null item has to be replaced by "", since
        // building or comparing a std::string from a null pointer is undefined.
        EXPECT_EQ(dialog.GetTypeBox()->currentText().toStdString(), c.item ? c.item : "");
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog.GetNameLabel()->text().toStdString(), c.nameLabel);
        EXPECT_EQ(dialog.GetTypeBox()->isEnabled(), c.typeEnabled);
        // No execution order was set in these cases, and the field then shows a word instead of a
        // number.
        EXPECT_EQ(dialog.GetOrderField()->text(), "Нет");
        EXPECT_EQ(dialog.GetNameField()->text(), "Насосная.dfb");
    }
}

TEST_F(SettingsDialogs, ChangingAnFbdFilesKindIsAskedFirst) {
    // Plays one change of kind from 2 to 8 with the given answer and returns the kind the dialog
    // ends with. Each run has its own dialog, destroyed on return, so its visibility has to be
    // read before that. The list of shown messages is not cleared and grows by one with each run.
    const auto run = [&](ui::MessageAnswer answer, bool& stillOpen) {
        messages_.answers = {answer};
        auto dialog = std::make_unique<CProgramProperties>();
        dialog->SetLanguage(16);
        dialog->SetUnitKind(2);
        dialog->SetExecutionOrder(3);
        dialog->show();
        EXPECT_EQ(dialog->GetOrderField()->text(), "3");
        dialog->GetTypeBox()->setCurrentIndex(2); // "Функция ФБД"
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        stillOpen = dialog->isVisible();
        return dialog->GetUnitKind();
    };
    bool open = false;
    // Yes takes the new kind and closes, No keeps the old kind and closes, and Cancel keeps the
    // old kind and leaves the dialog open.
    EXPECT_EQ(run(ui::MessageAnswer::Yes, open), 8);
    EXPECT_FALSE(open);
    EXPECT_EQ(run(ui::MessageAnswer::No, open), 2);
    EXPECT_FALSE(open);
    EXPECT_EQ(run(ui::MessageAnswer::Cancel, open), 2);
    EXPECT_TRUE(open);
    ASSERT_EQ(messages_.shown.size(), 3u);
    EXPECT_EQ(messages_.shown[0].text, CProgramProperties::KindChangeQuestion);

    CProgramProperties readOnly;
    readOnly.SetLanguage(16);
    readOnly.SetUnitKind(2);
    readOnly.SetReadOnly(true);
    readOnly.show();
    EXPECT_FALSE(readOnly.GetTypeBox()->isEnabled());
    EXPECT_FALSE(readOnly.GetFolderField()->isEnabled());
}

// A picker that refuses the first folder chosen.
class RefuseOnce : public C_BrowseFolderA {
public:
    using C_BrowseFolderA::C_BrowseFolderA;
    // A false answer makes Browse show the picker again. The folder is recorded before the test,
    // so the first call sees a size of 1 and refuses, while the second sees 2 and accepts.
    bool AcceptFolder(QWidget*, const std::string& folder) override {
        asked.push_back(folder);
        return asked.size() > 1;
    }
    std::vector<std::string> asked;
};

TEST_F(SettingsDialogs, FolderPickerKeepsShortTextsAndShowsAgainWhileRefused) {
    QTemporaryDir root;
    // Both folders are really created, so the file dialog can select them and open at the refused
    // one.
    QDir(root.path()).mkpath("Проект A");
    QDir(root.path()).mkpath("Проект B");
    RefuseOnce picker(nullptr);
    picker.SetFolder(root.path().toStdString());
    // The call is ignored without a message. The check below also needs the temporary path itself
    // to be short enough to have been kept.
    picker.SetFolder(std::string(64, 'x')); // too long: the old folder stays
    EXPECT_EQ(picker.GetFolder(), root.path().toStdString());
    picker.SetTitle("Выберите каталог проекта:");
    picker.SetCaption("Выберите папку");

    std::vector<QString> shownAt;
    const char* choices[] = {"Проект A", "Проект B"};
    // Stands in for running the dialog: it receives the prepared QFileDialog and returns whether
    // the user chose something.
    picker.SetRunner([&](QFileDialog& dialog) {
        shownAt.push_back(dialog.directory().absolutePath());
        EXPECT_EQ(dialog.windowTitle(), "Выберите папку");
        // The showing was just recorded, so size() - 1 is its index: 0 picks the first folder, 1
        // the second. There must be one choice for every showing.
        dialog.selectFile(root.filePath(QString::fromUtf8(choices[shownAt.size() - 1])));
        return true;
    });
    ASSERT_TRUE(picker.Browse());
    ASSERT_EQ(picker.asked.size(), 2u);
    EXPECT_EQ(picker.GetFolder(), root.filePath("Проект B").toStdString());
    EXPECT_EQ(shownAt.front(), root.path());
    // The second showing starts at the folder refused.
    EXPECT_EQ(shownAt.back(), root.filePath("Проект A"));

    // A false from the runner means cancelled: Browse fails and the folder accepted earlier stays.
    picker.SetRunner([](QFileDialog&) { return false; });
    EXPECT_FALSE(picker.Browse());
    EXPECT_EQ(picker.GetFolder(), root.filePath("Проект B").toStdString());
}

} // namespace

} // namespace studio
