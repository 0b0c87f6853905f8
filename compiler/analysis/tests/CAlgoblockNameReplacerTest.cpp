// The second names of system algoblocks, read from a data folder that the library core itself wrote, and the one
// instance numbering that calls written with either name share. Each translation has a table of its own.

#include "compiler/analysis/CAlgoblockNameReplacer.h"

#include "compiler/analysis/NoSaveStateAlgoblockToFunctionConverter.h"
#include "compiler/analysis/tests/AlgoblockSource.h"
#include "compiler/analysis/tests/LibraryFolder.h"

#include <functional>
#include <thread>

namespace analysis {
namespace {

using testing::FunctionSpec;

class CAlgoblockNameReplacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Prepare());
        const FunctionSpec counter = {"Счёт", "Count", 20, {{"номер", VT_I2, std::nullopt}}, {VT_I2}, false, true};
        // Not system, or a single name: no replacement.
        const FunctionSpec plain = {"Такт", "Tick", 21, {{"номер", VT_I2, std::nullopt}}, {VT_I2}, false, true};
        const FunctionSpec single = {"Шаг", "", 22, {{"номер", VT_I2, std::nullopt}}, {VT_I2}, false, true};
        // A later entry of a name does not replace the first.
        const FunctionSpec again = {"Счёт", "Other", 23, {{"номер", VT_I2, std::nullopt}}, {VT_I2}, false, true};
        // Known to the Windows target only.
        FunctionSpec windows = {"Окно", "Window", 24, {{"номер", VT_I2, std::nullopt}}, {VT_I2}, false, true};
        windows.windowsOnly = true;
        folder.SaveLibrary("system.kli", "Системная", {counter, single, again, windows}, true);
        folder.SaveLibrary("user.kli", "Пользовательская", {plain});
    }

    testing::LibraryFolder folder;
};

TEST_F(CAlgoblockNameReplacerTest, CallsWrittenWithEitherNameShareOneCounter) {
    testing::AnalysedSource source(testing::Version711, "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n"
                                                        "v = Счёт()\nv = Count()\nv = СЧЁТ()\nКонец\n");
    const LibrarianCache catalogue(source.settings.Target());
    ASSERT_GT(catalogue.GetFunctionCount(), 0);
    const CAlgoblockNameReplacer replacer(catalogue);
    EXPECT_EQ(replacer.Replace("счёт"), "Count");
    EXPECT_EQ(replacer.Replace("Count"), "");
    EXPECT_EQ(replacer.Replace("Такт"), "");
    EXPECT_EQ(replacer.Replace("Шаг"), "");

    NoSaveStateAlgoblockToFunctionConverter converter(source.settings, catalogue);
    source.factory.GetProject().Accept(converter);
    const std::string count = std::to_string(*converter.UnitNumber("Count"));
    auto& program = static_cast<frontend::Program&>(*source.factory.GetProject().programs.at(0));
    EXPECT_EQ(testing::RenderStatements(*program.body),
              (std::vector<std::string>{"v = Счёт(_#get_unique_algoblock_num#_(1, 0, " + count + ", 1))",
                                        "v = Count(_#get_unique_algoblock_num#_(1, 0, " + count + ", 2))",
                                        "v = СЧЁТ(_#get_unique_algoblock_num#_(1, 0, " + count + ", 3))"}));
    EXPECT_EQ(source.Messages(), std::vector<std::string>{});
}

// Two translations of different targets at once: each asks its own table, filled from its own catalogue, while the
// other is being filled and asked.
TEST_F(CAlgoblockNameReplacerTest, TranslationsRunningAtOnceKeepTheirOwnTables) {
    const LibrarianCache windows(testing::WindowsTarget);
    const LibrarianCache linuxCatalogue(testing::LinuxTarget);
    ASSERT_NE(windows.FindFunction("Окно"), -1);
    ASSERT_EQ(linuxCatalogue.FindFunction("Окно"), -1);
    const auto translate = [](const LibrarianCache& catalogue, std::string& seen) {
        for (int i = 0; i < 200; ++i) {
            const CAlgoblockNameReplacer replacer(catalogue);
            seen += replacer.Replace("окно") + ";";
        }
    };
    std::string windowsSeen, linuxSeen;
    std::thread first(translate, std::cref(windows), std::ref(windowsSeen));
    std::thread second(translate, std::cref(linuxCatalogue), std::ref(linuxSeen));
    first.join();
    second.join();
    std::string windowsExpected, linuxExpected;
    for (int i = 0; i < 200; ++i) {
        windowsExpected += "Window;";
        linuxExpected += ";";
    }
    EXPECT_EQ(windowsSeen, windowsExpected);
    EXPECT_EQ(linuxSeen, linuxExpected);
}

} // namespace
} // namespace analysis
