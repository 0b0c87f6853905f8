// The cross-reference tool's collector over a scripted search server: the search area it fills, the names and kinds
// of the objects it finds, what the checked units and kinds let through, and the duplicate filter.

#include "studio/xref/CReferenceCollector.h"
#include "studio/xref/KindTrees.h"
#include "studio/xref/tests/RecordingXrefProject.h"
#include "studio/xref/tests/ScriptedSeeker.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RecordingXrefProject;
using testing::ScriptedSeeker;
using testing::SeekerAccess;

// The same ids key the server's unit table and its program lists. Procedure belongs to both
// programs, which several tests depend on.
constexpr ULONG Program = 1;
constexpr ULONG Procedure = 10;
constexpr ULONG Function = 20;
constexpr ULONG OtherProgram = 2;

class ReferenceCollectorTest : public ::testing::Test {
protected:
    // One test calls this a second time to get a new server with both programs. A collector made
    // earlier keeps the old server, so MakeCollector has to follow.
    void SetUp() override {
        seeker = com::MakeObject<ScriptedSeeker>();
        const auto unit = [&](ULONG id, const char* name, const char* file) {
            seeker->units[id].name = name;
            seeker->units[id].file = file;
        };
        unit(Program, "Насосная", "Насосная.lg");
        unit(Procedure, "Переключить", "Процедуры.lg");
        unit(Function, "Среднее", "Функции.lg");
        unit(OtherProgram, "Освещение", "Освещение.lg");
        seeker->programs = {{Program, {Procedure}, {Function}, {}}, {OtherProgram, {Procedure}, {}, {}}};
        BuildObjectKindTree(kinds, true);
        BuildDuplicateKindTree(duplicates);
    }

    // The collector is new on each call, but the three trees belong to the fixture, so checks set
    // in the kind trees before the call still take effect.
    CReferenceCollector& MakeCollector() {
        collector = std::make_unique<CReferenceCollector>(project, com::ComPtr<IVLSeeker>(seeker.Get()));
        collector->SetSearchAreaTree(&area);
        collector->SetObjectKindTree(&kinds);
        collector->SetDuplicateKindTree(&duplicates);
        return *collector;
    }

    // The reference points into the current collector and ends with the next MakeCollector, so a
    // caller that collects again must copy the results it wants to keep. The checks are EXPECT
    // because ASSERT returns without a value, which a function with a result doesn't allow.
    const CReferenceCollector::Results& CollectAll(bool duplicateMode = false) {
        CReferenceCollector& c = MakeCollector();
        EXPECT_TRUE(c.FillSearchArea());
        EXPECT_TRUE(c.Collect(duplicateMode));
        return c.GetResults();
    }

    RecordingXrefProject project;
    com::ComPtr<ScriptedSeeker> seeker;
    CheckTree area;
    CheckTree kinds;
    CheckTree duplicates;
    std::unique_ptr<CReferenceCollector> collector;
};

std::vector<std::string> Names(const CReferenceCollector::Results& results) {
    std::vector<std::string> names;
    for (const auto& [name, records] : results)
        names.push_back(name);
    return names;
}

TEST_F(ReferenceCollectorTest, FillsTheSearchAreaWithProgramsAndTheirUnitFolders) {
    ASSERT_TRUE(MakeCollector().FillSearchArea());
    ASSERT_EQ(area.TopLevel().size(), 1u);
    const CheckTree::Item& root = *area.TopLevel()[0];
    EXPECT_EQ(root.text, "Весь проект");
    ASSERT_EQ(root.children.size(), 2u);
    const CheckTree::Item& first = *root.children[0];
    EXPECT_EQ(first.text, "Насосная");
    EXPECT_EQ(first.unitId, Program);
    ASSERT_EQ(first.children.size(), 3u);
    EXPECT_EQ(first.children[0]->text, "Процедуры");
    EXPECT_EQ(first.children[0]->children[0]->text, "Переключить");
    EXPECT_EQ(first.children[0]->children[0]->unitId, Procedure);
    EXPECT_EQ(first.children[1]->text, "Функции");
    // An empty list still gets its folder.
    EXPECT_EQ(first.children[2]->text, "Алгоблоки");
    EXPECT_TRUE(first.children[2]->children.empty());
    EXPECT_EQ(area.CountChecked(), area.CheckedTexts().size());
    // The root is 1, the first program gives 6 (itself, three folders, a procedure and a function)
    // and the second 5 (itself, three folders and the procedure). 1 + 6 + 5 = 12, so filling
    // checks every item.
    EXPECT_EQ(area.CountChecked(), 12);
}

TEST_F(ReferenceCollectorTest, FillingFailsWithoutProgramsOrWhenAProgramCannotBeDescribed) {
    area.Append(nullptr, "прежний", true);
    seeker->programs.clear();
    EXPECT_FALSE(MakeCollector().FillSearchArea());
    EXPECT_EQ(area.TopLevel()[0]->text, "прежний") << "the tree is left as it was";

    SetUp();
    // The program list still returns this id and only its description fails. The first program can
    // be described, yet the fill as a whole must fail.
    seeker->failingUnits.insert(OtherProgram);
    EXPECT_FALSE(MakeCollector().FillSearchArea());
}

TEST_F(ReferenceCollectorTest, NamesAndKindsOfTheObjectsAsTheServerReportsThem) {
    auto& unit = seeker->units[Program];
    // The fields are name, type, scope, number, write flag, execution number, file and two
    // positions. Database variables have no name here: the collector builds it from type and
    // number, so 290 with 12 becomes "ВА0012".
    unit.databaseVariables = {{"", 290, 1, 12, 0, 3, "Насосная.lg", 9, 0},
                              {"", 296, 1, 7, 1, 4, "Насосная.lg", 10, 0},
                              {"", 299, 1, 2, 0, 5, "Насосная.lg", 11, 0}};
    // Scope 1 comes out as global and scope 2 as local.
    unit.variables = {{"Уровень", 313, 1, 0, 1, 6, "Насосная.lg", 12, 0},
                      {"Счёт", 306, 2, 0, 0, 7, "Насосная.lg", 13, 0},
                      {"Связь#1", 313, 2, 0, 0, 7, "Насосная.lg", 14, 0}};
    // The element number is padded to five digits: 3 gives "arr[00003]".
    unit.arrayElements = {{"arr", 313, 1, 3, 0, 8, "Насосная.lg", 15, 0}};
    unit.constants = {{"Предел", 306, 2, 0, 0, 9, "Насосная.lg", 16, 0}};
    unit.functionCalls = {{"Среднее", 0, 0, 0, 0, 10, "Насосная.lg", 17, 0}};
    // Number 5 gives "alg (00005)", while 0 counts as no number and gives "alg()".
    unit.algoblockCalls = {{"alg", 0, 0, 5, 0, 11, "Насосная.lg", 18, 0},
                           {"alg", 0, 0, 0, 0, 12, "Насосная.lg", 19, 0}};

    const auto& results = CollectAll();
    struct Expected {
        const char* name;
        const char* kindText;
        int category;
        int written;
    };
    const Expected table[] = {
        {"ВА0012", "Переменная БД", 1, 0},       {"ПЦ0007", "Промежуточная переменная", 1, 1},
        {"ТМ0002", "Системный таймер", 7, 0},    {"Уровень", "Глобальная переменная", 1, 1},
        {"Счёт", "Локальная переменная", 1, 0},  {"arr[00003]", "Глобальный массив", 1, 0},
        {"Предел", "Локальная константа", 2, 0}, {"Среднее", "Функция", 3, 0},
        {"alg (00005)", "Алгоблок", 4, 0},       {"alg()", "Алгоблок", 4, 0},
    };
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        const auto found = results.find(expected.name);
        ASSERT_NE(found, results.end());
        ASSERT_EQ(found->second.size(), 1u);
        const ReferenceRecord& record = found->second[0];
        EXPECT_EQ(record.kindText, expected.kindText);
        EXPECT_EQ(record.category, expected.category);
        EXPECT_EQ(record.written, expected.written);
        EXPECT_EQ(record.programName, "Насосная");
        EXPECT_EQ(record.unitName, "Насосная");
    }
    EXPECT_EQ(results.size(), std::size(table)) << "names with '#' never appear";
    EXPECT_EQ(results.at("ВА0012")[0].number, "3");
    EXPECT_EQ(results.at("ВА0012")[0].pos1, 9);
}

TEST_F(ReferenceCollectorTest, ObjectNamesAreOrderedAsTheProjectsCodePageOrdersThem) {
    auto& unit = seeker->units[Program];
    for (const char* name : {"ёмкость", "Авария", "Ёмкость", "авария", "Z", "a"})
        unit.variables.push_back({name, 313, 1, 0, 0, 1, "Насосная.lg", 1, 0});
    // In Windows-1251 'Ё' (0xA8) and 'ё' (0xB8) come before 'А' (0xC0), so both words with them
    // stand ahead of the "Авария" pair. Sorting by UTF-8 bytes would put "ёмкость" last, after
    // "авария".
    EXPECT_EQ(Names(CollectAll()), (std::vector<std::string>{"Z", "a", "Ёмкость", "ёмкость", "Авария", "авария"}));
}

TEST_F(ReferenceCollectorTest, AProcedureOfTwoProgramsIsVisitedUnderEach) {
    seeker->units[Procedure].variables = {{"Общая", 313, 1, 0, 1, 1, "Процедуры.lg", 5, 0}};
    // The server holds a single access; the collector reaches it once through each program and
    // makes a record each time, in program order.
    const auto& records = CollectAll().at("Общая");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].programName, "Насосная");
    EXPECT_EQ(records[1].programName, "Освещение");
    EXPECT_EQ(records[0].unitName, "Переключить");
}

TEST_F(ReferenceCollectorTest, OnlyCheckedUnitsAndKindsAreSearched) {
    seeker->units[Procedure].variables = {{"Общая", 313, 1, 0, 1, 1, "Процедуры.lg", 5, 0}};
    seeker->units[Program].constants = {{"Предел", 306, 1, 0, 0, 9, "Насосная.lg", 16, 0}};
    CReferenceCollector& c = MakeCollector();
    ASSERT_TRUE(c.FillSearchArea());

    // A procedure checked under an unchecked program is still searched and carries that program's name.
    CheckTree::Item& root = *area.TopLevel()[0];
    // This clears the second program and the procedure listed under it as well. Two records are
    // still expected, so the check left under the first program lets the procedure through for
    // both.
    CheckTree::SetCheckRecursive(*root.children[1], false);
    c.Collect(false);
    ASSERT_EQ(c.GetResults().at("Общая").size(), 2u);

    // Unchecking the procedure everywhere leaves it out.
    CheckTree::SetCheckRecursive(*root.children[0]->children[0], false);
    // Each Collect has to start from empty results, or "Общая" would still be there from the call
    // before.
    c.Collect(false);
    EXPECT_FALSE(c.GetResults().contains("Общая"));
    EXPECT_TRUE(c.GetResults().contains("Предел"));

    // Constants unchecked: only variables would be found.
    for (const auto& folder : kinds.TopLevel()[0]->children) {
        if (folder->text == "Глоб.константы")
            CheckTree::SetCheckRecursive(*folder, false);
    }
    c.Collect(false);
    EXPECT_FALSE(c.GetResults().contains("Предел"));

    // Nothing checked in the object-type tree: nothing found.
    CheckTree::SetCheckRecursive(*kinds.TopLevel()[0], false);
    // The whole search area is checked again, so the empty result can come only from the kinds.
    CheckTree::SetCheckRecursive(root, true);
    c.Collect(false);
    EXPECT_TRUE(c.GetResults().empty());
}

TEST_F(ReferenceCollectorTest, ConsecutiveReferencesAtOnePlaceAreReducedToTheFirst) {
    // The first two entries differ only in the write flag. The second is dropped although it is a
    // write, so the record that remains shows a read; the third stands at another position and
    // stays.
    seeker->units[Program].variables = {{"x", 313, 1, 0, 0, 1, "Насосная.lg", 5, 1},
                                        {"x", 313, 1, 0, 1, 1, "Насосная.lg", 5, 1},
                                        {"x", 313, 1, 0, 0, 2, "Насосная.lg", 6, 1}};
    const auto& records = CollectAll().at("x");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].written, 0);
    EXPECT_EQ(records[1].pos1, 6);
}

TEST_F(ReferenceCollectorTest, DuplicateFilterKeepsOnlyWhatTheCheckedDuplicateKindsAsk) {
    auto& unit = seeker->units[Program];
    // ВА0001 written once and read three times; ВА0002 written twice and read once.
    for (ULONG pos : {1u, 2u, 3u})
        unit.databaseVariables.push_back({"", 290, 1, 1, 0, pos, "Насосная.lg", pos, 0});
    unit.databaseVariables.push_back({"", 290, 1, 1, 1, 4, "Насосная.lg", 4, 0});
    unit.databaseVariables.push_back({"", 290, 1, 2, 1, 5, "Насосная.lg", 5, 0});
    unit.databaseVariables.push_back({"", 290, 1, 2, 1, 6, "Насосная.lg", 6, 0});
    unit.databaseVariables.push_back({"", 290, 1, 2, 0, 7, "Насосная.lg", 7, 0});
    unit.algoblockCalls = {{"alg", 0, 0, 5, 0, 8, "Насосная.lg", 8, 0},
                           {"alg", 0, 0, 5, 0, 9, "Насосная.lg", 9, 0},
                           {"free", 0, 0, 0, 0, 10, "Насосная.lg", 10, 0},
                           {"free", 0, 0, 0, 0, 11, "Насосная.lg", 11, 0}};
    // Referenced once, so it is no duplicate even with the timers checked; it shows up only with
    // duplicate mode off.
    unit.databaseVariables.push_back({"", 298, 1, 3, 0, 12, "Насосная.lg", 12, 0});

    const auto onlyChecked = [&](std::initializer_list<const char*> texts) {
        for (const auto& item : duplicates.TopLevel())
            item->checked = std::find_if(texts.begin(), texts.end(),
                                         [&](const char* text) { return item->text == text; }) != texts.end();
    };

    onlyChecked({"Переменные-приёмники"});
    // Plain auto copies the results, since the next CollectAll replaces the collector that holds
    // them.
    auto results = CollectAll(true);
    // ВА0002 is kept for its two writes, and its read is dropped. ВА0001 has one write, so it is
    // no duplicate here.
    EXPECT_EQ(Names(results), (std::vector<std::string>{"ВА0002"}));
    ASSERT_EQ(results.at("ВА0002").size(), 2u);
    EXPECT_EQ(results.at("ВА0002")[0].written, 1);
    EXPECT_EQ(results.at("ВА0002")[1].written, 1);

    onlyChecked({"Переменные-источники"});
    results = CollectAll(true);
    // The other way round: ВА0001 keeps its three reads without the write, and ВА0002 with a
    // single read is left out.
    EXPECT_EQ(Names(results), (std::vector<std::string>{"ВА0001"}));
    EXPECT_EQ(results.at("ВА0001").size(), 3u);

    onlyChecked({"Алгоблоки", "Системные таймеры"});
    results = CollectAll(true);
    EXPECT_EQ(Names(results), (std::vector<std::string>{"alg (00005)"})) << "a call without a number is no duplicate";

    // Duplicate mode off: everything, whatever the duplicate tree says.
    EXPECT_EQ(CollectAll(false).size(), 5u);
}

TEST_F(ReferenceCollectorTest, UpdateSavesTheProjectAndReportsTheServersErrorFlag) {
    CReferenceCollector& c = MakeCollector();
    EXPECT_TRUE(c.UpdateProjectInfo());
    EXPECT_EQ(project.saves, 1);
    EXPECT_EQ(seeker->updatedPath, "/проекты/demo.fbp");
    // UpdateInfo still returns S_OK here, so the collector has to look at the flag as well as at
    // the call's result.
    seeker->errorFlag = 1;
    EXPECT_FALSE(c.UpdateProjectInfo());
}

TEST_F(ReferenceCollectorTest, WithoutAServerEveryQueryFindsNothing) {
    CReferenceCollector c(project, nullptr);
    c.SetSearchAreaTree(&area);
    c.SetObjectKindTree(&kinds);
    EXPECT_FALSE(c.HasServer());
    EXPECT_FALSE(c.UpdateProjectInfo());
    EXPECT_FALSE(c.FillSearchArea());
    // Collecting without a server succeeds with empty results, unlike updating and filling, which
    // report failure.
    EXPECT_TRUE(c.Collect(false));
    EXPECT_TRUE(c.GetResults().empty());
    // The update gives up before saving when there is no server.
    EXPECT_EQ(project.saves, 0);
}

} // namespace
} // namespace studio
