#include "compiler/analysis/InternalTamoVariablesRegistery.h"

#include "compiler/analysis/tests/AnalysedSource.h"

#include <gtest/gtest.h>
#include <vector>

namespace analysis {
namespace {

constexpr int PV = 295;
constexpr int PTS = 296;
constexpr int PL = 297;
constexpr int Version80 = 14;

std::vector<int> Allocate(InternalTamoVariablesRegistery& registry, int kind, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(registry.AllocateNumber(kind));
    return numbers;
}

TEST(InternalTamoVariablesRegisteryTest, AllocatesTheLowestFreeNumbers) {
    InternalTamoVariablesRegistery registry;
    for (const uint16_t number : {1, 2, 3, 7})
        EXPECT_TRUE(registry.Register(PTS, number));
    EXPECT_FALSE(registry.Register(290, 1));
    EXPECT_EQ(Allocate(registry, PTS, 4), (std::vector<int>{4, 5, 6, 8}));
    EXPECT_EQ(Allocate(registry, PL, 3), (std::vector<int>{1, 2, 3}));
}

// The project's own uses, loop-indexed ones included, are never handed out; other kinds stay apart.
TEST(InternalTamoVariablesRegisteryTest, TheProjectsUsesAreTaken) {
    testing::AnalysedSource source(Version80, "Программа P\nНачало\nПеременные\nНачало\nВещ32 x\nЦел16 n\nКонец\n"
                                              "x = ПВ5\nn = ПЦ1\nДля i [3...1] {\nПЛ[i] = 1\n}\nКонец\n");
    InternalTamoVariablesRegistery registry;
    source.factory.GetProject().Accept(registry);
    EXPECT_EQ(source.Messages(), std::vector<std::string>{});
    EXPECT_EQ(Allocate(registry, PV, 6), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(Allocate(registry, PTS, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(Allocate(registry, PL, 1), (std::vector<int>{4}));
}

} // namespace
} // namespace analysis
