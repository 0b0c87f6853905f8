// The checks of the project dialogs' fields, the walk over the hits of a scheme search, and the decisions and
// steps of a change of the project's platform.

#include "ProjectFixture.h"
#include "studio/project/CPlatformChanger.h"
#include "studio/project/FindHits.h"
#include "studio/project/PlatformChange.h"
#include "studio/project/ProjectPropertyChecks.h"

#include <cstdlib>
#include <fstream>

namespace studio {

namespace {

using ui::MessageAnswer;
using Lines = std::vector<std::string>;

TEST(FindHitsTest, NextHitWalksTheOrderedSetAndWraps) {
    // Given out of order on purpose: the set sorts by the first number, then the second, then the
    // third. Four steps over three hits make the walk pass the end and return to {300, 302, 2}.
    const FindHitSet hits = {{320, 4, 0}, {300, 302, 7}, {300, 302, 2}};
    std::optional<FindHit> last;
    std::vector<FindHit> shown;
    for (int step = 0; step < 4; ++step) {
        last = NextFindHit(hits, last, false);
        shown.push_back(*last);
    }
    EXPECT_EQ(shown, (std::vector<FindHit>{{300, 302, 2}, {300, 302, 7}, {320, 4, 0}, {300, 302, 2}}));
    // The last argument turns the walk backwards: before the first hit comes the last one, {320,
    // 4, 0}, and before {300, 302, 7} comes {300, 302, 2}.
    EXPECT_EQ(NextFindHit(hits, FindHit{300, 302, 2}, true), (FindHit{320, 4, 0}));
    EXPECT_EQ(NextFindHit(hits, FindHit{300, 302, 7}, true), (FindHit{300, 302, 2}));
    // A hit of another document starts the walk again.
    EXPECT_EQ(NextFindHit(hits, FindHit{300, 999, 1}, false), (FindHit{300, 302, 2}));
    // An empty set is the one case here without a next hit, so a caller must test the result
    // before using it.
    EXPECT_FALSE(NextFindHit({}, FindHit{300, 302, 2}, false).has_value());
}

TEST(PropertyChecksTest, PortsAreZeroOrFrom1024To65535) {
    const std::string message = "\nЗначение номера порта должно задаваться от 1024 до 65535";
    // Each text is paired with its refusal, or with nothing when it is accepted. Zero and an empty
    // field are valid although they lie below 1024, and 3490x counts as 3490 because reading stops
    // at the first character that is not a digit.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"0", std::nullopt},
        {"", std::nullopt},
        {"1024", std::nullopt},
        {"65535", std::nullopt},
        {"3490x", std::nullopt},
        {"1023", "Число 1023 не является номером IP-порта" + message},
        {"65536", "Число 65536 не является номером IP-порта" + message},
        {"-1", "Число -1 не является номером IP-порта" + message},
    };
    for (const auto& [text, refusal] : cases) {
        // 77 appears in none of the cases, so finding it afterwards proves that a refused text
        // leaves the caller's port unchanged.
        std::int32_t port = 77;
        const auto result = property_checks::CheckPort(text, port);
        EXPECT_EQ(result ? std::optional<std::string>(result->text) : std::nullopt, refusal) << text;
        if (!refusal)
            EXPECT_EQ(port, std::atoi(text.c_str())) << text;
        else
            EXPECT_EQ(port, 77) << text;
    }
    EXPECT_FALSE(property_checks::CheckAddress(""));
    EXPECT_FALSE(property_checks::CheckAddress("192.168.1.20"));
    // Three groups are not enough for an address, while an empty field above is accepted.
    EXPECT_EQ(property_checks::CheckAddress("192.168.1")->text, "Строка \"192.168.1\" не является IP-адресом");
}

TEST(PropertyChecksTest, StepCycleTimesAndCountHaveTheirRangesAndFocus) {
    // The control is the number of the dialog field that the refusal points to, and 0 stands for
    // accepted values.
    struct Case {
        std::int64_t step, cycle, count;
        int control;
    };
    // The first two rows sit on the limits: 10, 50 and 0 are the lowest values, 30000 the highest
    // for all three. Each later row breaks one limit, so the control can be matched to its field:
    // 31438 for the step, 31437 for the cycle and 31436 for the count.
    for (const Case& c : std::vector<Case>{{10, 50, 0, 0},
                                           {30000, 30000, 30000, 0},
                                           {9, 1000, 1000, 31438},
                                           {30001, 1000, 1000, 31438},
                                           {500, 49, 1000, 31437},
                                           {500, 1000, 30001, 31436},
                                           {500, 1000, -1, 31436}}) {
        const auto refusal = property_checks::CheckDebugTimes(c.step, c.cycle, c.count);
        EXPECT_EQ(refusal ? refusal->control : 0, c.control) << c.step << " " << c.cycle << " " << c.count;
    }
    EXPECT_EQ(property_checks::CheckDebugTimes(9, 1000, 0)->text,
              "Время между шагами должно быть в интервале от 10 до 30000.");
    EXPECT_EQ(property_checks::CheckDebugTimes(500, 49, 0)->text,
              "Время между циклами должно быть в интервале от 50 до 30000.");
}

class PropertyPathTest : public ProjectFixture {};

TEST_F(PropertyPathTest, ChannelDataNeedsAllFiveFiles) {
    std::filesystem::create_directories(folder_ / "KANAL.1");
    // The fifth file, hand_inp.dat, is held back, so the refusal shows that one missing file is
    // enough. Adding it below is the only change before the folder is accepted.
    for (const char* name : {"an_input.dat", "an_out.dat", "dis_fv.dat", "dis_out.dat"})
        std::ofstream(folder_ / "KANAL.1" / name) << "x";
    EXPECT_EQ(property_checks::CheckChannelData(Path("KANAL.1"))->text,
              "Нет данных для канала в \"" + Path("KANAL.1") + "\"");
    std::ofstream(folder_ / "KANAL.1" / "hand_inp.dat") << "x";
    EXPECT_FALSE(property_checks::CheckChannelData(Path("KANAL.1")));
}

TEST_F(PropertyPathTest, ProjectPathsOfThePropertySheet) {
    using property_checks::PathRules;
    const std::string folder = folder_.Path().string();
    // One call of the path check: the file name is absent when the path is refused, and the shown
    // lines are the exact messages expected, none for an accepted path.
    struct Case {
        std::string folder, name;
        std::optional<std::string> fileName;
        Lines shown;
    };
    // An extension that is already .fbp in any case is kept as typed, and another one stays part
    // of the name, so a.txt becomes a.txt.fbp. In the length case the folder has 250 characters
    // and the name 10, which passes 255 even before a separator and an extension are added.
    const std::vector<Case> cases = {
        {folder, "Проект.FBP", "Проект.FBP", {}},
        {folder, "a.txt", "a.txt.fbp", {}},
        {folder, ".fbp", std::nullopt, {"Некорректно задан путь к файлу проекта."}},
        {folder, "", std::nullopt, {"Не задано имя файла проекта."}},
        {"", "a", std::nullopt, {"Не задан путь к файлу проекта."}},
        // The length is refused before the folder is looked at.
        {"/" + std::string(249, 'x'),
         "0123456789",
         std::nullopt,
         {"Длина пути и имени файла не может превышать 255 символов"}},
        {Path("file"),
         "a",
         std::nullopt,
         {"Указана папка, совпадающая с именем существующего файла. Выберите другую папку."}},
    };
    // A plain file now holds the name that the last case gives as its folder. It has to exist
    // before the loop runs.
    WriteFile("file", "x");
    for (const Case& c : cases) {
        // Messages pile up in the fixture, so each case starts from an empty list.
        messages_.shown.clear();
        const auto result = property_checks::CheckProjectPath(c.folder, c.name, PathRules::PropertySheet, true);
        EXPECT_EQ(result ? std::optional<std::string>(result->fileName) : std::nullopt, c.fileName) << c.name;
        EXPECT_EQ(ShownTexts(), c.shown) << c.name;
    }
    EXPECT_EQ(property_checks::CheckProjectPath(folder, "a", PathRules::PropertySheet, true)->path, folder + "/a.fbp");
    // The same existing project is checked twice. With true as the last argument its name is
    // refused, with false it is accepted.
    WriteFile("b.fbp", "");
    messages_.shown.clear();
    EXPECT_FALSE(property_checks::CheckProjectPath(folder, "b", PathRules::PropertySheet, true));
    EXPECT_EQ(ShownTexts(), Lines{"Указано имя существующего проекта. Выберите другое имя."});
    EXPECT_TRUE(property_checks::CheckProjectPath(folder, "b", PathRules::PropertySheet, false));
}

TEST_F(PropertyPathTest, AMissingFolderIsCreatedOnlyWhenTheEngineerAgrees) {
    using property_checks::PathRules;
    // The answers are used in order: No for the first call, which must leave the disk untouched,
    // and Yes for the second, which creates the folder and goes on.
    messages_.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(property_checks::CheckProjectPath(Path("new"), "a", PathRules::PropertySheet, true));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new"));
    EXPECT_TRUE(property_checks::CheckProjectPath(Path("new"), "a", PathRules::PropertySheet, true));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "new"));
    // This builds two equal lines: the question is asked again on the second call, because the
    // refusal is not remembered.
    EXPECT_EQ(ShownTexts(), Lines(2, "Указанная папка не существует. Создать папку с заданным именем?"));
}

TEST_F(PropertyPathTest, TheMissingPlatformDialogNeedsAnAbsoluteFolder) {
    using property_checks::PathRules;
    // A relative folder is refused with a message under these rules, whereas empty fields below
    // are refused in silence.
    EXPECT_FALSE(property_checks::CheckProjectPath("relative", "a", PathRules::MissingPlatform, false));
    EXPECT_EQ(ShownTexts(), Lines{"Некорректно задан путь к файлу проекта."});
    messages_.shown.clear();
    // Empty fields stop it without a word.
    EXPECT_FALSE(property_checks::CheckProjectPath("", "a", PathRules::MissingPlatform, false));
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(
        property_checks::CheckProjectPath(folder_.Path().string(), "p", PathRules::MissingPlatform, false)->fileName,
        "p.fbp");
}

// The fixture's catalogue: version id 1 runs 7.1 (basic types), id 13 runs 8.0 (extended types).
class PlatformChangeTest : public ProjectFixture {
protected:
    // Opens a project on the given platform with one scheme and one text file, since a platform
    // change treats the two kinds differently.
    void OpenProject(int rts, int os, int version) {
        WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=" + std::to_string(rts) +
                               "\r\ntarget_os=" + std::to_string(os) + "\r\ntarget_ver=" + std::to_string(version) +
                               "\r\nfiles=2\r\n[FILE1]\r\nname=A.dfb\r\ntype=program\r\n"
                               "[FILE2]\r\nname=T.lg\r\ntype=program\r\n");
        WriteFile("A.dfb", "scheme");
        WriteFile("T.lg", "Программа T\nНачало\nКонец\n");
        ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
        // Opening without a profile shows a message of its own, which would otherwise turn up
        // among those the tests compare.
        messages_.shown.clear();
    }

    // Each document service adds a line to calls_ instead of doing the work, so one list shows the
    // order across all of them. The functions hold a pointer to the fixture and must not be called
    // after it is gone. Opening a document succeeds here.
    PlatformChangeServices Recording() {
        PlatformChangeServices services;
        services.dictionariesOpen = [] { return true; };
        services.closeDocument = [this](const ProjectFileEntry& file) { calls_.push_back("close " + file.name); };
        services.openDocument = [this](const ProjectFileEntry& file) {
            calls_.push_back("open " + file.name);
            return true;
        };
        services.convertFunctionNames = [this](const ProjectFileEntry& file) {
            calls_.push_back("functions " + file.name);
        };
        services.convertLibraryNames = [this](const ProjectFileEntry& file) {
            calls_.push_back("libraries " + file.name);
        };
        services.convertTextFile = [this](const std::string& path) {
            calls_.push_back("text " + std::filesystem::path(path).filename().string());
        };
        return services;
    }

    Lines calls_;
};

TEST_F(PlatformChangeTest, From71To80TheBackupComesBeforeTheConversion) {
    OpenProject(3, 1, 1);
    PlatformChange change(*manager_, catalogue_, Recording());
    // The three numbers are the run time, the system and the version id. Going from id 1 to id 13
    // brings in the extended types, hence the two messages.
    ASSERT_TRUE(change.Prepare({4, 257, 13}));
    EXPECT_EQ(ShownTexts(), (Lines{"Добавлены новые типы данных.\n Для их использования необходимо переоткрыть словари",
                                   "Для выбранной платформы необходимо конвертировать схемы ФБД в проекте"}));
    ASSERT_TRUE(change.Execute());
    // The copy holds the project file as well as both documents.
    for (const char* name : {"p.fbp", "A.dfb", "T.lg"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / "Back_Up" / name)) << name;
    EXPECT_EQ(ReadFile("Back_Up/A.dfb"), "scheme");
    // Both documents are closed first. The scheme is then converted after it has been opened
    // again, while the text file is converted on disk and opened only afterwards.
    EXPECT_EQ(calls_, (Lines{"close A.dfb", "close T.lg", "open A.dfb", "functions A.dfb", "text T.lg", "open T.lg"}));
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 13u);
    // Execute updates the manager and also writes the new version id to the project file.
    EXPECT_NE(ReadFile("p.fbp").find("target_ver=13\r\n"), std::string::npos);
}

TEST_F(PlatformChangeTest, NoConversionWithoutABackup) {
    OpenProject(3, 1, 1);
    // A plain file under this name keeps the backup folder from being created, which makes the
    // copy fail.
    WriteFile("Back_Up", "a file where the folder should be");
    PlatformChange change(*manager_, catalogue_, Recording());
    ASSERT_TRUE(change.Prepare({4, 257, 13}));
    // Drops the messages that Prepare has shown, so the next check sees just the one from Execute.
    messages_.shown.clear();
    EXPECT_FALSE(change.Execute());
    EXPECT_EQ(ShownTexts(), Lines{"Не удалось сохранить копию файлов проекта в папке \"" + Path("Back_Up") +
                                  "\".\nЦелевая платформа проекта не изменена."});
    // A failed backup stops everything behind it: no document is closed, and the old version id 1
    // stays in memory and on disk.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 1u);
    EXPECT_NE(ReadFile("p.fbp").find("target_ver=1\r\n"), std::string::npos);
}

TEST_F(PlatformChangeTest, From80To71TheEmptyTypeQuestionDecides) {
    OpenProject(4, 257, 13);
    messages_.answers = {MessageAnswer::Cancel};
    PlatformChange change(*manager_, catalogue_, Recording());
    // Cancel makes Prepare return false, but the object stays usable: the same change is prepared
    // again below and then carried out.
    EXPECT_FALSE(change.Prepare({3, 1, 1}));
    EXPECT_EQ(ShownTexts(), Lines{"Для переменных типа Цел8,Цел32,Вещ64 в словарях будет заменён тип данных на "
                                  "'пустой'\n Продолжить?"});
    ASSERT_TRUE(change.Prepare({3, 1, 1}));
    ASSERT_TRUE(change.Execute());
    // Without a conversion the schemes get their libraries renamed, the texts stay closed, and nothing is backed up.
    EXPECT_EQ(calls_, (Lines{"close A.dfb", "close T.lg", "open A.dfb", "libraries A.dfb"}));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Back_Up"));
    EXPECT_EQ(manager_->GetTargetCode().m_ver, 1u);
}

TEST_F(PlatformChangeTest, AnotherRunTimeOfTheSameVersionIsStoredWithoutQuestions) {
    OpenProject(3, 1, 1);
    PlatformChange change(*manager_, catalogue_, Recording());
    // Only the run time differs, 3 against 1. That counts as a change, but with the version id the
    // same it needs no question.
    EXPECT_TRUE(change.Differs({1, 1, 1}));
    ASSERT_TRUE(change.Prepare({1, 1, 1}));
    ASSERT_TRUE(change.Execute());
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(manager_->GetTargetCode().m_rts, 1);
    EXPECT_NE(ReadFile("p.fbp").find("target_rts=1\r\n"), std::string::npos);
}

TEST_F(PlatformChangeTest, AnOldVersionIdOfZeroCountsAsOne) {
    // The old id is 0 and the new one 1. They differ as numbers, so the change is reported, but 0
    // is handled as 1: no scheme conversion is needed and nothing is shown.
    CPlatformChanger same(0, 1, false, catalogue_);
    EXPECT_EQ(same.Check(), 1);
    EXPECT_TRUE(same.IsChanged());
    EXPECT_EQ(same.GetConvertSchemes(), 0);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_FALSE(same.HasExtendedTypes(1));
    EXPECT_TRUE(same.HasExtendedTypes(13));
}

} // namespace

} // namespace studio
