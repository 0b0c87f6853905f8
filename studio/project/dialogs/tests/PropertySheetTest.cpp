// The project property sheet and the dialog for a missing platform, driven as an engineer drives them: fields
// typed, tabs clicked, OK pressed; what is refused, what is stored, and what a platform change leaves behind.

#include "../../tests/ProjectFixture.h"
#include "studio/project/ProjectSettings.h"
#include "studio/project/WorkstationAddresses.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"
#include "studio/project/dialogs/CDlgProjectTabCommon.h"
#include "studio/project/dialogs/CDlgProjectTabController.h"
#include "studio/project/dialogs/CDlgProjectTabDB.h"
#include "studio/project/dialogs/CDlgProjectTabDebug.h"
#include "studio/project/dialogs/CProjectProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace studio {

namespace {

using Lines = std::vector<std::string>;
using ui::MessageAnswer;

// Replaces the text of a field by typing.
void Type(QLineEdit* edit, const QString& text) {
    // Selecting all and deleting first makes an empty text work too: typing "" sends no keys, so
    // the Delete alone leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Types into the number field of the spin box.
void Type(QSpinBox* edit, int value) {
    // The keys go to the line edit inside the spin box, digit by digit, so the value passes
    // through the box's own parsing as it would for a user.
    Type(edit->findChild<QLineEdit*>(), QString::number(value));
}

// The focus of the window is on the field or on a part of it.
bool FocusIsOn(const QWidget& window, const QWidget* field) {
    // QWidget::focusWidget() names the child that holds the focus within this window even when the
    // window itself is not active, so the check does not depend on window activation. The ancestor
    // test covers a spin box whose inner line edit has the focus.
    const QWidget* focus = window.focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

// Clicks the real OK button, so the dialog's own checks run. The dialog must be shown and must
// hold a button box with an OK button, since neither lookup is checked for null. After a refusal
// the dialog is still visible and can be corrected and pressed again.
void PressOk(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Switches pages through a click in the middle of the tab instead of setting the index, so leaving
// one page and entering the next happens as it does for a user.
void ClickTab(CDlgProjectProperty& sheet, int index) {
    QTabBar* bar = sheet.GetTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Tests that edit a project call OpenControllerProject before building the sheet. The create mode
// test leaves it out, because there the sheet fills a ProjectSettings instead of the manager's
// project.
class PropertySheetTest : public ProjectFixture {
protected:
    // The controller (3, 1, 1) of version 7.1 with one scheme and one text.
    void OpenControllerProject() {
        // Later tests lean on these values: handmode=3 is what turning off remote debugging has to
        // change, and target_ver=1 is looked for in the saved file and in its backup. The two
        // files give a platform change one scheme and one text to convert.
        WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=3\r\ntarget_os=1\r\ntarget_ver=1\r\nfiles=2\r\n"
                           "[FILE1]\r\nname=A.dfb\r\ntype=program\r\n[FILE2]\r\nname=T.lg\r\ntype=program\r\n"
                           "[DEBUG_SETTINGS]\r\nhandmode=3\r\n");
        WriteFile("A.dfb", "scheme");
        WriteFile("T.lg", "Программа T\nНачало\nКонец\n");
        ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
        // Clears what opening left behind, so a later IsModified() or ShownTexts() reflects the
        // sheet alone. The tests compare whole message lists, which a message from opening would
        // upset.
        manager_->SetModified(false);
        messages_.shown.clear();
    }

    // Looks a control up by page index and control id: page 0 is the common page, 1 the database,
    // 2 debugging and 3 the controller. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value; a null control is reported here and still handed to the caller.
    template <typename Control> Control* Page(CDlgProjectProperty& sheet, int page, int id) const {
        Control* control = sheet.GetPage(page)->GetControl<Control>(id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
};

TEST_F(PropertySheetTest, PortsAreRefusedOnTheirPageUntilCorrected) {
    OpenControllerProject();
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr);
    sheet.SetStartPage(1);
    sheet.show();
    ASSERT_EQ(sheet.GetTabs()->currentIndex(), 1);
    auto* port = Page<QLineEdit>(sheet, 1, CDlgProjectTabDB::PortEdit);
    // The two values lie just outside the permitted range of 1024 to 65535, one on each side.
    for (const char* refused : {"1023", "65536"}) {
        Type(port, refused);
        PressOk(sheet);
        EXPECT_TRUE(sheet.isVisible()) << refused;
        EXPECT_EQ(sheet.GetTabs()->currentIndex(), 1);
    }
    EXPECT_EQ(ShownTexts().back(),
              "Число 65536 не является номером IP-порта\nЗначение номера порта должно задаваться от 1024 до 65535");
    // Two refused presses of OK must not have stored anything in the project.
    EXPECT_FALSE(manager_->IsModified());
    // An empty field is accepted where 1023 is not: it means that no port is given and is stored
    // as 0, although 0 lies outside the range for typed numbers.
    Type(port, "");
    PressOk(sheet);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(manager_->Values().port, 0);
}

TEST_F(PropertySheetTest, StepAndCycleTimesAreRefusedWithTheFocusOnTheirField) {
    OpenControllerProject();
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr);
    sheet.SetStartPage(2);
    sheet.show();
    // The times are asked for in the automatic mode only.
    Page<QComboBox>(sheet, 2, CDlgProjectTabDebug::ModeList)->setCurrentIndex(1);
    auto* step = Page<QSpinBox>(sheet, 2, CDlgProjectTabDebug::StepTimeEdit);
    auto* cycle = Page<QSpinBox>(sheet, 2, CDlgProjectTabDebug::CycleTimeEdit);
    Type(step, 9);
    // Makes sure the spin box took the 9 and did not raise it to a minimum. Otherwise the page's
    // own check, which starts at 10, would have nothing to refuse.
    ASSERT_EQ(step->value(), 9);
    PressOk(sheet);
    EXPECT_EQ(ShownTexts(), Lines{"Время между шагами должно быть в интервале от 10 до 30000."});
    EXPECT_TRUE(FocusIsOn(sheet, step));
    // The step time has to be corrected before the radio button is clicked, because running by
    // cycles disables this field. The value 10 is the lowest one accepted.
    Type(step, 10);
    // The cycle time is typed in the running by cycles.
    QTest::mouseClick(Page<QWidget>(sheet, 2, CDlgProjectTabDebug::CycleRadio), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(step->isEnabled());
    Type(cycle, 49);
    PressOk(sheet);
    EXPECT_EQ(ShownTexts().back(), "Время между циклами должно быть в интервале от 50 до 30000.");
    EXPECT_TRUE(FocusIsOn(sheet, cycle));
    // The upper limit itself is accepted, as 49 was refused for being one below the lower limit of
    // 50.
    Type(cycle, 30000);
    PressOk(sheet);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // The step time is stored even though its field was disabled when OK was pressed. The cycle
    // radio button gives step mode 0, and index 1 of the mode list is stored as hand mode 2.
    EXPECT_EQ(manager_->Values().stepTime, 10);
    EXPECT_EQ(manager_->Values().cycleTime, 30000);
    EXPECT_EQ(manager_->Values().stepMode, 0);
    EXPECT_EQ(manager_->Values().handMode, 2);
}

TEST_F(PropertySheetTest, WithoutRemoteDebuggingRealTimeBecomesAutomatic) {
    OpenControllerProject();
    ASSERT_EQ(manager_->Values().handMode, 3);
    // Set before the sheet is built, so that the check box comes up checked and the click below
    // turns it off.
    manager_->SetRemoteDebug(1);
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr);
    sheet.SetStartPage(3);
    sheet.show();
    auto* remote = Page<QCheckBox>(sheet, 3, CDlgProjectTabController::RemoteDebugCheck);
    ASSERT_TRUE(remote->isEnabled());
    ASSERT_TRUE(remote->isChecked());
    // A check box reacts to clicks on its indicator and label, not on its whole width, so the
    // click is aimed at the left edge at half height. The centre of a wide box could miss.
    QTest::mouseClick(remote, Qt::LeftButton, {}, QPoint(4, remote->height() / 2));
    EXPECT_FALSE(remote->isChecked());
    EXPECT_FALSE(Page<QComboBox>(sheet, 3, CDlgProjectTabController::DebugModeList)->isEnabled());
    PressOk(sheet);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(manager_->Values().debugRemote, 0);
    // The project was opened with hand mode 3. Nobody touched the mode list, which is disabled by
    // now, so the change to 2 comes from storing the page without remote debugging.
    EXPECT_EQ(manager_->Values().handMode, 2);
}

TEST_F(PropertySheetTest, AWindowsPlatformEmptiesAndDisablesTheDbFolder) {
    OpenControllerProject();
    // A path is stored first so that the empty field below shows that the platform cleared it, not
    // that there was none.
    manager_->SetDbPath("/db/KANAL.1");
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr);
    sheet.show();
    // Every platform of the fixture's catalogue runs "Windows".
    ASSERT_TRUE(Page<QComboBox>(sheet, 0, CDlgProjectTabCommon::PlatformList)->currentText().contains("Windows"));
    ClickTab(sheet, 1);
    auto* path = Page<QLineEdit>(sheet, 1, CDlgProjectTabDB::PathEdit);
    EXPECT_EQ(path->text(), "");
    EXPECT_FALSE(path->isEnabled());
    EXPECT_FALSE(Page<QPushButton>(sheet, 1, CDlgProjectTabDB::BrowseButton)->isEnabled());
}

TEST_F(PropertySheetTest, TheControllerPageIsDisabledForAnOperatorStation) {
    OpenControllerProject();
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr);
    sheet.show();
    auto* platforms = Page<QComboBox>(sheet, 0, CDlgProjectTabCommon::PlatformList);
    ClickTab(sheet, 3);
    EXPECT_TRUE(Page<QLineEdit>(sheet, 3, CDlgProjectTabController::AddressEdit)->isEnabled());
    // The controller page is left and entered again around the platform change, so its fields are
    // checked once enabled and once disabled in the same sheet.
    ClickTab(sheet, 0);
    platforms->setCurrentIndex(1);
    ClickTab(sheet, 3);
    for (const int id : {CDlgProjectTabController::AddressEdit, CDlgProjectTabController::PortEdit,
                         CDlgProjectTabController::RemoteDebugCheck})
        EXPECT_FALSE(Page<QWidget>(sheet, 3, id)->isEnabled()) << id;
}

TEST_F(PropertySheetTest, CreateModeComposesThePathAndNeedsAPlatform) {
    // In create mode the sheet writes its result here when OK is accepted. In edit mode the tests
    // pass null and the values go to the manager.
    ProjectSettings settings;
    CDlgProjectProperty sheet(CDlgProjectProperty::CreateMode, *manager_, &settings);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Создание проекта");
    auto* name = Page<QLineEdit>(sheet, 0, CDlgProjectTabCommon::FileNameEdit);
    EXPECT_EQ(name->text().toStdString(), "Проект_VELMOR_1");
    Type(Page<QLineEdit>(sheet, 0, CDlgProjectTabCommon::FolderEdit), QString::fromStdString(folder_.Path().string()));
    // Three platforms and no project: nothing is selected.
    auto* platforms = Page<QComboBox>(sheet, 0, CDlgProjectTabCommon::PlatformList);
    EXPECT_EQ(platforms->currentIndex(), -1);
    PressOk(sheet);
    EXPECT_EQ(ShownTexts(), Lines{"Не выбрана целевая платформа."});
    platforms->setCurrentIndex(0);
    QTest::mouseClick(Page<QCheckBox>(sheet, 0, CDlgProjectTabCommon::VariableControlCheck), Qt::LeftButton, {},
                      QPoint(4, 4));
    PressOk(sheet);
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    // The path is put together from the typed folder, a slash, the proposed name and the extension
    // .fbp, which the user did not type.
    EXPECT_EQ(settings.path, folder_.Path().string() + "/Проект_VELMOR_1.fbp");
    // Index 0 of the platform list is the controller (3, 1, 1), and its three numbers are stored
    // separately.
    EXPECT_EQ(settings.targetRts, 3);
    EXPECT_EQ(settings.targetOs, 1);
    EXPECT_EQ(settings.targetVersion, 1u);
    EXPECT_EQ(settings.variableControl, 1);
    // Pages never shown store nothing.
    EXPECT_EQ(settings.port, 4000);
}

TEST_F(PropertySheetTest, CancelAfterAPlatformChangeLeavesTheProjectAsItWas) {
    OpenControllerProject();
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr);
    sheet.show();
    Page<QComboBox>(sheet, 0, CDlgProjectTabCommon::PlatformList)->setCurrentIndex(1);
    ClickTab(sheet, 2);
    Page<QComboBox>(sheet, 2, CDlgProjectTabDebug::ModeList)->setCurrentIndex(1);
    // A step time of 9 is one below the limit, which makes a later page refuse after the platform
    // page has already agreed to the conversion.
    Type(Page<QSpinBox>(sheet, 2, CDlgProjectTabDebug::StepTimeEdit), 9);
    PressOk(sheet);
    // The conversion was agreed to, but the debug page refused: nothing has happened yet.
    EXPECT_EQ(ShownTexts(), (Lines{"Для выбранной платформы необходимо конвертировать схемы ФБД в проекте",
                                   "Время между шагами должно быть в интервале от 10 до 30000."}));
    QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    // Neither the manager, the disk nor the project file may show the change, so the conversion
    // has to wait until all pages have accepted.
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 1u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Back_Up"));
    EXPECT_NE(ReadFile("p.fbp").find("target_ver=1\r\n"), std::string::npos);
}

TEST_F(PropertySheetTest, APlatformChangeIsCarriedOutWhenEveryPageAccepts) {
    OpenControllerProject();
    std::vector<std::string> converted;
    PlatformChangeServices services;
    // Both callbacks append to one list, so the final comparison also checks the order of the
    // conversions. Schemes arrive as file entries and texts as paths, which are cut down to the
    // file name to match. The list is declared before the sheet and so outlives it.
    services.convertFunctionNames = [&converted](const ProjectFileEntry& file) { converted.push_back(file.name); };
    services.convertTextFile = [&converted](const std::string& path) {
        converted.push_back(std::filesystem::path(path).filename().string());
    };
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, *manager_, nullptr, services);
    sheet.show();
    Page<QComboBox>(sheet, 0, CDlgProjectTabCommon::PlatformList)->setCurrentIndex(1);
    // Saves a picture of the sheet with the new platform selected. No check depends on it.
    sheet.grab().save(PROPERTY_SHEET_SCREENSHOT);
    PressOk(sheet);
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 13u);
    EXPECT_EQ(converted, (Lines{"A.dfb", "T.lg"}));
    for (const char* name : {"p.fbp", "A.dfb", "T.lg"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / "Back_Up" / name)) << name;
    // The backup must hold the old version, so it is taken before the project is saved. The line
    // end belongs to the search text: without it "target_ver=1" would also be found in
    // "target_ver=13".
    EXPECT_NE(ReadFile("Back_Up/p.fbp").find("target_ver=1\r\n"), std::string::npos);
    EXPECT_NE(ReadFile("p.fbp").find("target_ver=13\r\n"), std::string::npos);
}

// Each test gives the dialog its target, shows it and then works on its controls. The last two
// tests do so from inside the callback that the project manager calls while opening a project.
class MissingPlatformTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // The catalogue is written before the dialog is built with its path. It supplies the three
        // platforms that the list offers.
        WriteCatalogueFile(Path("PlatformVEZ.dat"));
        dialog_ =
            std::make_unique<CProjectProperties>(CProjectProperties::PropertiesMode, nullptr, Path("PlatformVEZ.dat"));
        dialog_->SetProjectFileName("p.fbp");
        dialog_->SetProjectFolder(folder_.Path().string());
    }

    // Target and variable control are set before the dialog is shown. A test that needs another
    // project folder sets it before calling this, replacing the one from SetUp.
    void Show(const VLTargetCode& target, int variableControl = 0) {
        dialog_->SetTargetCode(target);
        dialog_->SetVariableControl(variableControl);
        dialog_->show();
    }

    std::unique_ptr<CProjectProperties> dialog_;
};

TEST_F(MissingPlatformTest, AControllerWithVariableControlNeedsTheChannelFolder) {
    Show({3, 1, 1}, 1);
    EXPECT_EQ(dialog_->GetPlatformList()->count(), 3);
    EXPECT_TRUE(dialog_->GetDbPathEdit()->isEnabled());
    EXPECT_FALSE(dialog_->GetFolderEdit()->isEnabled());
    PressOk(*dialog_);
    EXPECT_EQ(ShownTexts(), Lines{"Не указан путь к БД канала"});
    EXPECT_TRUE(dialog_->isVisible());
    // Switching the variable control off removes the need for a channel folder, so the next press
    // of OK gets as far as the port.
    QTest::mouseClick(dialog_->GetVariableControlCheck(), Qt::LeftButton, {}, QPoint(4, 4));
    Type(dialog_->GetPortEdit(), "1023");
    PressOk(*dialog_);
    EXPECT_EQ(ShownTexts().back(),
              "Число 1023 не является номером IP-порта\nЗначение номера порта должно задаваться от 1024 до 65535");
    Type(dialog_->GetPortEdit(), "4001");
    PressOk(*dialog_);
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->GetVariableControl(), 0);
    // The address and the port asked for are handed out with the choice.
    EXPECT_EQ(dialog_->GetDbPort(), 4001);
    // The expected address depends on the machine: the first workstation address, or an empty
    // string if there is none. An empty string still counts as a value here, unlike the missing
    // value that an operator station returns.
    const std::vector<std::string> addresses = WorkstationAddresses();
    EXPECT_EQ(dialog_->GetDbIp(), addresses.empty() ? std::string() : addresses.front());
}

TEST_F(MissingPlatformTest, AnOperatorStationTakesNoAddressOrPort) {
    Show({4, 257, 13});
    EXPECT_FALSE(dialog_->GetPortEdit()->isEnabled());
    PressOk(*dialog_);
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->GetTargetCode().m_ver, 13u);
    // For an operator station the address and port are absent altogether, so a caller can tell
    // "not asked for" from an empty entry.
    EXPECT_FALSE(dialog_->GetDbIp());
    EXPECT_FALSE(dialog_->GetDbPort());
}

TEST_F(MissingPlatformTest, ARelativeFolderIsRefused) {
    // Replaces the absolute folder from SetUp. The platform is an operator station, which asks for
    // no channel folder or port, so the folder is the one thing left to refuse.
    dialog_->SetProjectFolder("projects");
    Show({4, 257, 13});
    PressOk(*dialog_);
    EXPECT_EQ(ShownTexts(), Lines{"Некорректно задан путь к файлу проекта."});
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(MissingPlatformTest, TheProjectKeepsTheAddressAndPortChosen) {
    // The value target_os=9 makes the platform a missing one, which leads the manager to the
    // callback below. The choice made there replaces it with 1.
    WriteFile("m.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=3\r\ntarget_os=9\r\ntarget_ver=1\r\nfiles=0\r\n");
    ProjectEnvironment environment = BaseEnvironment();
    // Plays the user while OpenProject is still running: the dialog starts from the target handed
    // in, platform 0 is picked, and the choice is read after OK. Returning false would tell the
    // manager that the dialog was not accepted.
    environment.askMissingPlatform = [this](const VLTargetCode& preselected, MissingPlatformChoice& choice) {
        dialog_->SetProjectFileName("m.fbp");
        dialog_->SetTargetCode(preselected);
        dialog_->show();
        dialog_->GetPlatformList()->setCurrentIndex(0);
        Type(dialog_->GetPortEdit(), "4100");
        PressOk(*dialog_);
        choice = dialog_->GetChoice();
        return dialog_->result() == QDialog::Accepted;
    };
    // The answer has to be ready before OpenProject, because the question comes up during that
    // call.
    messages_.answers = {MessageAnswer::Yes};
    CProjectManager manager(environment);
    ASSERT_TRUE(manager.OpenProject(Path("m.fbp")));
    EXPECT_EQ(manager.GetTargetCode().m_os, 1);
    EXPECT_EQ(manager.Values().port, 4100);
    EXPECT_EQ(manager.Values().ip, dialog_->GetDbIp().value_or(""));
    // The port is already in the file once opening has finished; the test never saves the project
    // itself.
    EXPECT_NE(ReadFile("m.fbp").find("port=4100\r\n"), std::string::npos);
}

// The variable check chosen in the dialog is the project's from then on, in the manager and in the file alike, as
// the folder chosen there is.
TEST_F(MissingPlatformTest, TheProjectKeepsTheVariableCheckChosen) {
    // The file starts with the check switched off, so a 1 found later can have come only from the
    // dialog.
    WriteFile("v.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=3\r\ntarget_os=9\r\ntarget_ver=1\r\nfiles=0\r\n"
                       "variablecontrol=0\r\n");
    ProjectEnvironment environment = BaseEnvironment();
    // An operator station, which needs no channel folder for the check.
    environment.askMissingPlatform = [this](const VLTargetCode&, MissingPlatformChoice& choice) {
        dialog_->SetProjectFileName("v.fbp");
        dialog_->SetTargetCode({4, 257, 13});
        dialog_->show();
        // Set directly and not clicked, since this test is about what becomes of the choice, not
        // how it is entered.
        dialog_->GetVariableControlCheck()->setChecked(true);
        PressOk(*dialog_);
        choice = dialog_->GetChoice();
        return dialog_->result() == QDialog::Accepted;
    };
    messages_.answers = {MessageAnswer::Yes};
    CProjectManager manager(environment);
    ASSERT_TRUE(manager.OpenProject(Path("v.fbp")));
    EXPECT_EQ(manager.Values().variableControl, 1);
    // Looks at the file as well as the manager, since a value kept only in memory would be lost at
    // the next opening.
    EXPECT_NE(ReadFile("v.fbp").find("variablecontrol=1\r\n"), std::string::npos);
}

} // namespace

} // namespace studio
