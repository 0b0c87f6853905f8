// The controller programming and program update dialogs, clicked as an engineer clicks them: the marks they start
// from, the grey marks of a programming without programs, the locked environment choice and the program limits.

#include "../../tests/ProjectFixture.h"
#include "studio/project/dialogs/CDlgContrProgramUpdate.h"
#include "studio/project/dialogs/CDlgContrProgramming.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace studio {

namespace {

// 3 goes into the low 16 bits and 0x0101 into the high 16, giving 0x01010003.
constexpr std::uint32_t Controller = 3 | (0x0101u << 16);
constexpr std::int32_t TextKind = 32;

// Looks a box up by its Qt object name and returns null if there is none, so the names used in the
// tests must match those the dialogs set.
QCheckBox* Box(QDialog& dialog, const char* name) {
    return dialog.findChild<QCheckBox*>(name);
}

QListWidget* List(QDialog& dialog) {
    return dialog.findChild<QListWidget*>("programs");
}

QPushButton* Ok(QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// The states come in row order, which the expectations below match with the order of the project's
// units.
std::vector<Qt::CheckState> Checks(QDialog& dialog) {
    std::vector<Qt::CheckState> checks;
    for (int i = 0; i < List(dialog)->count(); ++i)
        checks.push_back(List(dialog)->item(i)->checkState());
    return checks;
}

// Leaves the rows after the first count untouched. The count must not exceed the number of rows,
// since item() returns null beyond the end.
void CheckFirst(QDialog& dialog, int count) {
    for (int i = 0; i < count; ++i)
        List(dialog)->item(i)->setCheckState(Qt::Checked);
}

// A project of six programs in a single text file, one more than the five that the stricter target
// accepts, so the same project serves both sides of the limit.
class ControllerDialogsTest : public ProjectFixture {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may index the six units
    // without checking again.
    void SetUp() override {
        ProjectFixture::SetUp();
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
        manager_->SetTargetCode(Controller, 9);
        std::string text;
        for (int i = 0; i < 6; ++i)
            text += "Программа П" + std::to_string(i) + "\nКонец_программы\n";
        // The names П0 to П5 come from this text alone, so the file has to be written and entered
        // in the project before the units are rebuilt.
        WriteFile("программы.lg", text);
        manager_->AddFileEntry("программы.lg", {TextKind, FrameState::Program, 0});
        manager_->GetModel().RebuildUnits(0);
        ASSERT_EQ(Units().size(), 6u);
    }

    // The pointers are borrowed from the model, which keeps ownership; the list is gathered anew
    // at each call.
    std::vector<ProjectUnitEntry*> Units() {
        std::vector<ProjectUnitEntry*> units;
        for (const auto& unit : manager_->GetModel().GetUnits())
            units.push_back(unit.get());
        return units;
    }

    // The stored marks as the tests below read them: 0 for an unchecked program, 1 for a checked
    // one, 2 for a grey one.
    std::vector<std::int32_t> Marks() {
        std::vector<std::int32_t> marks;
        for (ProjectUnitEntry* unit : Units())
            marks.push_back(unit->loadToStationBase);
        return marks;
    }
};

// Follows the marks of П1 and П4 from stored 1 through a grey row to stored 2, and back to a
// checked row in a second dialog.
TEST_F(ControllerDialogsTest, ProgrammingStartsFromTheStoredMarksAndKeepsThem) {
    Units()[1]->loadToStationBase = 1;
    Units()[4]->loadToStationBase = 1;
    CDlgContrProgramming dialog(*manager_, {1, 0, 0});
    EXPECT_EQ(Checks(dialog), (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked,
                                                           Qt::Checked, Qt::Unchecked}));
    // Loading only the database leaves the programs' marks as they were, shown grey.
    QTest::mouseClick(Box(dialog, "updatePrograms"), Qt::LeftButton);
    // With the programs switched off there would be nothing to send and OK would be disabled;
    // choosing the database makes the dialog acceptable again.
    QTest::mouseClick(Box(dialog, "updateDb"), Qt::LeftButton);
    EXPECT_EQ(Checks(dialog)[1], Qt::PartiallyChecked);
    QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChoice().programs, 0);
    EXPECT_EQ(dialog.GetChoice().database, 1);
    // The two grey rows are stored as 2 rather than 0, so the choice is not lost although no
    // programs were loaded this time.
    EXPECT_EQ(Marks(), (std::vector<std::int32_t>{0, 2, 0, 0, 2, 0}));
    EXPECT_TRUE(dialog.IsAnyProgramChosen());

    CDlgContrProgramming again(*manager_, {1, 1, 1});
    EXPECT_EQ(Checks(again)[4], Qt::Checked) << "a grey mark is a program to load";
}

TEST_F(ControllerDialogsTest, ProgramsParkedWhileTheirUpdateIsOffShowGreyAndAreStored) {
    CDlgContrProgramming dialog(*manager_, {1, 0, 0});
    CheckFirst(dialog, 3);
    QTest::mouseClick(Box(dialog, "updatePrograms"), Qt::LeftButton);
    EXPECT_FALSE(List(dialog)->isEnabled());
    EXPECT_EQ(Checks(dialog),
              (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::PartiallyChecked, Qt::PartiallyChecked,
                                           Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
    EXPECT_FALSE(Ok(dialog)->isEnabled()) << "nothing is to be sent";
    // One thing to send is enough to enable OK, so the dialog can be accepted and the three grey
    // marks stored.
    QTest::mouseClick(Box(dialog, "initEnvironment"), Qt::LeftButton);
    QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Marks(), (std::vector<std::int32_t>{2, 2, 2, 0, 0, 0}));
    EXPECT_TRUE(dialog.IsAnyProgramChosen());

    // This dialog opens with the program update off; the click turns it on, and the stored marks
    // of 2 become full check marks while the zeros stay unchecked.
    CDlgContrProgramming restored(*manager_, {0, 0, 0});
    QTest::mouseClick(Box(restored, "updatePrograms"), Qt::LeftButton);
    EXPECT_EQ(Checks(restored)[2], Qt::Checked);
    EXPECT_EQ(Checks(restored)[3], Qt::Unchecked);
}

TEST_F(ControllerDialogsTest, TheDatabaseUpdateLocksTheEnvironmentInitialisationOn) {
    CDlgContrProgramming dialog(*manager_, {0, 0, 0});
    QCheckBox* environment = Box(dialog, "initEnvironment");
    EXPECT_TRUE(environment->isEnabled());
    QTest::mouseClick(Box(dialog, "updateDb"), Qt::LeftButton);
    EXPECT_TRUE(environment->isChecked());
    EXPECT_FALSE(environment->isEnabled());
    // Taking the database off again unlocks the environment box but does not restore its earlier
    // unchecked state. It is now the one thing left to send, which is why OK stays enabled.
    QTest::mouseClick(Box(dialog, "updateDb"), Qt::LeftButton);
    EXPECT_TRUE(environment->isChecked());
    EXPECT_TRUE(environment->isEnabled());
    EXPECT_TRUE(Ok(dialog)->isEnabled());
}

// Each row gives the target version, the dialog and the number of checked programs. Version 7
// accepts five and refuses six in both dialogs, version 9 accepts six in both, and the unknown
// version 99 accepts six in the update dialog.
TEST_F(ControllerDialogsTest, TheTargetLimitsHowManyProgramsAreChosen) {
    const struct {
        const char* name;
        std::uint32_t version;
        bool update;
        int checked;
        bool accepted;
    } cases[] = {
        {"programming a 7.0 controller with six", 7, false, 6, false},
        {"programming a 7.0 controller with five", 7, false, 5, true},
        {"programming a 7.1 controller with six", 9, false, 6, true},
        {"updating a 7.1 controller with six", 9, true, 6, true},
        {"updating a 7.0 controller with six", 7, true, 6, false},
        {"updating a 7.0 controller with five", 7, true, 5, true},
        {"updating a controller the table does not know", 99, true, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager_->SetTargetCode(Controller, c.version);
        // The number of messages is asserted for each case, so those of the case before must not
        // be counted.
        messages_.shown.clear();
        std::unique_ptr<QDialog> dialog;
        if (c.update)
            dialog = std::make_unique<CDlgContrProgramUpdate>(*manager_, std::string{});
        else
            dialog = std::make_unique<CDlgContrProgramming>(*manager_, ControllerProgrammingChoice{1, 0, 0});
        // Every row is set explicitly, unchecked ones included, because the dialogs do not start
        // empty: the update dialog checks all its rows, and the programming dialog takes over the
        // marks an accepted case has stored.
        for (int i = 0; i < List(*dialog)->count(); ++i)
            List(*dialog)->item(i)->setCheckState(i < c.checked ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(Ok(*dialog), Qt::LeftButton);
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        // Fatal on purpose: without a message the access to the first one below would be out of
        // range.
        ASSERT_EQ(messages_.shown.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(messages_.shown[0].text, "Количество выбранных программ превышает допустимое");
        }
    }
}

TEST_F(ControllerDialogsTest, TheUpdateDialogOffersEveryProgramOrTheOneNamed) {
    // A mark left from before must neither affect the starting rows nor survive the opening: the
    // dialog shows all six checked and resets the mark to 0.
    Units()[2]->updateMark = 1;
    CDlgContrProgramUpdate all(*manager_, {});
    EXPECT_EQ(Checks(all), std::vector<Qt::CheckState>(6, Qt::Checked));
    EXPECT_EQ(Units()[2]->updateMark, 0);
    List(all)->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(Ok(all), Qt::LeftButton);
    EXPECT_EQ(all.GetChosen(), (std::vector<std::string>{"П1", "П2", "П3", "П4", "П5"}));
    // Accepting writes the marks anew: the program taken off keeps 0 and the chosen ones get 1.
    EXPECT_EQ(Units()[0]->updateMark, 0);
    EXPECT_EQ(Units()[5]->updateMark, 1);

    CDlgContrProgramUpdate one(*manager_, "П3");
    EXPECT_EQ(List(one)->count(), 1);
    EXPECT_EQ(List(one)->item(0)->text(), "П3");
    // With a program named there is nothing to choose, so its single row is locked and OK returns
    // exactly that name.
    EXPECT_FALSE(List(one)->isEnabled());
    QTest::mouseClick(Ok(one), Qt::LeftButton);
    EXPECT_EQ(one.GetChosen(), std::vector<std::string>{"П3"});

    // A name the project does not have gives an empty list and an empty choice instead of falling
    // back to all programs.
    CDlgContrProgramUpdate none(*manager_, "Нет такой");
    EXPECT_EQ(List(none)->count(), 0);
    QTest::mouseClick(Ok(none), Qt::LeftButton);
    EXPECT_TRUE(none.GetChosen().empty());
}

} // namespace

} // namespace studio
