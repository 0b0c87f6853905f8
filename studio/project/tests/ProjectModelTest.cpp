/*
 * Checks a project's list of files and program units, and the profile that stores its windows. The
 * unit tests write a text file, let the fixture's manager open the project, then change the text
 * on disk or the order in the model and compare the unit names with what a rebuild leaves. The
 * text must be on disk before RebuildUnits is called. The profile tests save and load a separate
 * file in the same folder, and the last one opens a project that has none.
 */
#include "ProjectFixture.h"
#include "studio/project/CProjectProfile.h"

namespace studio {

namespace {

class ProjectModelTest : public ProjectFixture {
protected:
    CProjectModel& Model() { return manager_->GetModel(); }
    // The file is written as P.lg but added as p.LG, so the rebuild finds it only if the lookup
    // ignores case. A failed ASSERT here leaves just this helper, not the test that called it.
    void Open(const std::string& text) {
        WriteFile("P.lg", text);
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
        Model().AddFile("p.LG", {TextDocument, 0, 0});
        Model().RebuildUnits(1);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& unit : Model().GetUnits()) {
            names.push_back(unit->name);
        }
        return names;
    }
};

TEST_F(ProjectModelTest, AHeaderThatMovesKeepsItsEntryAndLoadFlag) {
    Open("Программа А\r\nПрограмма Б\r\n");
    ASSERT_EQ(Names(), (std::vector<std::string>{"А", "Б"}));
    Model().GetUnits()[0]->loadToStationBase = 1;
    WriteFile("P.lg", "(* новая строка *)\r\nПрограмма А\r\nПрограмма Б\r\n");
    Model().RebuildUnits(1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"А", "Б"}));
    EXPECT_EQ(Model().GetUnits()[0]->line, 2);
    EXPECT_EQ(Model().GetUnits()[0]->loadToStationBase, 1);
    EXPECT_FALSE(Model().IsStructureChanged());
}

TEST_F(ProjectModelTest, RebuildDropsVanishedUnitsAndAppendsNewOnes) {
    Open("Программа А\r\nПроцедура П\r\nПрограмма Б\r\n");
    // А and П vanish, Б stays and Ф is new, so the rebuilt order is Б, Ф.
    WriteFile("P.lg", "Программа Б\r\nФункция Ф\r\n");
    // Cleared first, so the checks below see just what the two rebuilds do to the flag.
    Model().SetStructureChanged(false);
    Model().RebuildUnits(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Б", "Ф"}));
    EXPECT_FALSE(Model().IsStructureChanged());
    Model().RebuildUnits(1);
    EXPECT_FALSE(Model().IsStructureChanged());
}

TEST_F(ProjectModelTest, MovesProgramsUpAndDown) {
    Open("Программа А\r\nПрограмма Б\r\nПрограмма В\r\n");
    // The key is looked up in the current order at each call: after the first move key(2) is А,
    // which went to the end.
    const auto key = [&](int i) { return Model().GetUnits()[i]->Key(); };
    // The moved unit takes the place of the target, and the units between them shift by one: А, Б,
    // В becomes Б, В, А.
    ASSERT_TRUE(Model().MoveUnit(key(0), key(2)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Б", "В", "А"}));
    ASSERT_TRUE(Model().MoveUnit(key(2), key(0)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"А", "Б", "В"}));
    // Program numbers start at 1, so the unit at index 1 has number 2.
    EXPECT_EQ(Model().GetProgramNumber(key(1)), 2);
    EXPECT_EQ(Model().RemoveUnit({"нет", "p.lg", {32, 2, 0}, 1}), nullptr);
    EXPECT_EQ(Model().GetUnitCount(), 3);
}

TEST_F(ProjectModelTest, FileNamesMatchIgnoringCaseAndTheFirstWins) {
    Model().AddFile("Схема.dfb", {16, 2, 0});
    Model().AddFile("СХЕМА.DFB", {16, 4, 0});
    EXPECT_EQ(Model().FindFile("схема.Dfb"), 0);
    // Both entries stay in the list, and kind 2 shows that the first one answered, since the
    // second carries 4.
    EXPECT_EQ(Model().GetFileFrameState("схема.dfb").unitKind, 2);
    EXPECT_EQ(Model().GetFileFrameState("нет.dfb"), FrameState{});
    EXPECT_EQ(Model().CountFbdFiles(), 2);
}

TEST_F(ProjectModelTest, ProfileRoundTrip) {
    CProjectProfile profile;
    profile.SetWindows({{"Насосная.lg", 10, 20, 640, 480, 3}, {"Схема.dfb", 0, 0, 200, 200, 1}});
    ASSERT_TRUE(profile.Save(Path("p.kpf")));
    CProjectProfile loaded;
    ASSERT_TRUE(loaded.Load(Path("p.kpf")));
    EXPECT_EQ(loaded.GetWindows(), profile.GetWindows());
    const std::string bytes = ReadFile("p.kpf");
    ASSERT_TRUE(loaded.Save(""));
    EXPECT_EQ(ReadFile("p.kpf"), bytes);
}

TEST_F(ProjectModelTest, ProfileWithAMissingWindowFailsAsAWhole) {
    // The count promises two windows but only FILE1 follows. Load returns false, yet the window
    // already read stays, with defaults for the absent values: position 0, 0 and height 200.
    WriteFile("p.kpf", "[WINDOWS]\r\ncount=2\r\n[FILE1]\r\nname=A.lg\r\nSizeX=300\r\n");
    CProjectProfile profile;
    EXPECT_FALSE(profile.Load(Path("p.kpf")));
    ASSERT_EQ(profile.GetWindows().size(), 1u);
    EXPECT_EQ(profile.GetWindows()[0], (ProfileWindow{"A.lg", 0, 0, 300, 200, 1}));
    EXPECT_FALSE(profile.Load(Path("none.kpf")));
}

TEST_F(ProjectModelTest, OpeningWithoutAProfileSaysSoOnce) {
    // No profile is written beside the project. Opening still succeeds, with a single message.
    WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\n");
    ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Невозможно открыть файл профиля проекта."}));
}

} // namespace

} // namespace studio
