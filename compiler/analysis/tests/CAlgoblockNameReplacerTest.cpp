// The second names of system algoblocks, read from a data folder that the library core itself wrote, and the one
// instance numbering that calls written with either name share. The table is the process's: this program builds it
// once, from the first catalogue it is given.

#include "compiler/analysis/CAlgoblockNameReplacer.h"

#include "compiler/analysis/NoSaveStateAlgoblockToFunctionConverter.h"
#include "compiler/analysis/tests/AlgoblockSource.h"
#include "compiler/analysis/tests/LibraryFolder.h"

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
        folder.SaveLibrary("system.kli", "Системная", {counter, single, again}, true);
        folder.SaveLibrary("user.kli", "Пользовательская", {plain});
    }

    testing::LibraryFolder folder;
};

TEST_F(CAlgoblockNameReplacerTest, CallsWrittenWithEitherNameShareOneCounter) {
    testing::AnalysedSource source(testing::Version711, "Программа P\nНачало\nПеременные\nНачало\nЦел16 v\nКонец\n"
                                                        "v = Счёт()\nv = Count()\nv = СЧЁТ()\nКонец\n");
    const LibrarianCache catalogue(source.settings.Target());
    ASSERT_GT(catalogue.GetFunctionCount(), 0);
    CAlgoblockNameReplacer& replacer = CAlgoblockNameReplacer::Instance();
    replacer.Build(source.settings);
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

} // namespace
} // namespace analysis
