// The collector against the registered search server on the example project: the server parses the demo and the
// collector lists its objects with their references, as the cross-reference tool shows them.

#include "platform/com/tests/DefaultDataFolder.h"
#include "studio/xref/CReferenceCollector.h"
#include "studio/xref/KindTrees.h"
#include "studio/xref/tests/RecordingXrefProject.h"
#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace studio {
namespace {

namespace fs = std::filesystem;

// Registers three modules, copies the demo project into a temporary home and runs one collection
// with every kind checked, then samples the results by object name. UpdateProjectInfo,
// FillSearchArea and Collect are called in that order, once the three trees have been handed over.
// Each sampled name is first asserted to be present, because at() would throw on a missing one.
TEST(DemoReferencesTest, TheDemoProjectsObjectsWithTheirReferences) {
    testing_peers::TemporaryHome home;
    com::testing::InstallDefaultDataFolder(home.Path());
    // Registration comes before the collector is constructed, since HasServer is asserted right
    // after that; the first command with a nonzero result ends the test.
    for (const char* module : {VLSEEKER_PATH, VLSHELF_PATH, VLCOMPILER_PATH})
        ASSERT_EQ(testing_peers::RunCommand(std::string(VELMORREG_PATH) + " " + module).first, 0);
    // The collector is pointed at this copy, not at the example folder itself.
    fs::copy(fs::path(EXAMPLES_DIR) / "demo", home.Path() / "demo", fs::copy_options::recursive);

    testing::RecordingXrefProject project;
    project.path = (home.Path() / "demo" / "demo.fbp").string();
    // The trees are declared before the collector, which is given their addresses, so they are
    // destroyed after it.
    CheckTree area;
    CheckTree kinds;
    CheckTree duplicates;
    BuildObjectKindTree(kinds, true);
    BuildDuplicateKindTree(duplicates);
    CReferenceCollector collector(project);
    ASSERT_TRUE(collector.HasServer());
    collector.SetSearchAreaTree(&area);
    collector.SetObjectKindTree(&kinds);
    collector.SetDuplicateKindTree(&duplicates);
    EXPECT_TRUE(collector.UpdateProjectInfo());
    ASSERT_TRUE(collector.FillSearchArea());
    ASSERT_TRUE(collector.Collect(false));

    const auto& results = collector.GetResults();
    ASSERT_TRUE(results.contains("ВА0001"));
    const ReferenceRecord& level = results.at("ВА0001").front();
    EXPECT_EQ(level.kindText, "Переменная БД");
    EXPECT_EQ(level.programName, "Насосная");
    EXPECT_EQ(level.written, 0);
    EXPECT_EQ(level.pos1, 9) << "the line of the reference in Насосная.lg";

    ASSERT_TRUE(results.contains("Замеры[00008]"));
    EXPECT_EQ(results.at("Замеры[00008]").front().kindText, "Глобальный массив");
    ASSERT_TRUE(results.contains("Сумма"));
    EXPECT_EQ(results.at("Сумма").front().kindText, "Локальная переменная");
    // Only the file name is compared, so the expectation does not depend on where the temporary
    // home lies.
    EXPECT_EQ(fs::path(results.at("Сумма").front().programFile).filename(), "Накопление.dfb");
    ASSERT_TRUE(results.contains("Среднее"));
    EXPECT_EQ(results.at("Среднее").front().kindText, "Функция");
    ASSERT_TRUE(results.contains("ТС0001"));
    EXPECT_EQ(results.at("ТС0001").front().category, ReferenceCategory::SystemTimer);
    for (const auto& [name, records] : results)
        EXPECT_EQ(name.find('#'), std::string::npos) << name;
}

} // namespace
} // namespace studio
