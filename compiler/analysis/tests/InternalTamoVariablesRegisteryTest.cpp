/*
 * Exercises a registry that tracks which numbers of a variable kind are taken and hands out the
 * lowest free ones. Taken numbers reach it by direct Register calls or by sending it as a visitor
 * over the parsed project. Each test fills its own registry first and then allocates, so the
 * allocated numbers reveal what was registered.
 */
#include "compiler/analysis/InternalTamoVariablesRegistery.h"

#include "compiler/analysis/tests/AnalysedSource.h"
#include "compiler/frontend/SyntaxTree.h"

#include <gtest/gtest.h>
#include <vector>

namespace analysis {
namespace {

constexpr int PV = 295;
constexpr int PTS = 296;
constexpr int PL = 297;

// Each allocation takes its number, so repeated calls move on to the next gap: with 1, 2, 3 and 7
// taken, four calls give 4, 5, 6 and 8.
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
    // The loop runs downwards and takes ПЛ3, ПЛ2 and ПЛ1, so 4 is the first ПЛ left.
    testing::AnalysedSource source(testing::Version80,
                                   "Программа P\nНачало\nПеременные\nНачало\nВещ32 x\nЦел16 n\nКонец\n"
                                   "x = ПВ5\nn = ПЦ1\nДля i [3...1] {\nПЛ[i] = 1\n}\nКонец\n");
    InternalTamoVariablesRegistery registry;
    source.factory.GetProject().Accept(registry);
    EXPECT_EQ(source.Messages(), std::vector<std::string>{});
    EXPECT_EQ(Allocate(registry, PV, 6), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(Allocate(registry, PTS, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(Allocate(registry, PL, 1), (std::vector<int>{4}));
}

// A loop bound that is no integer constant ends the walk with one message 35; what was registered before stays.
TEST(InternalTamoVariablesRegisteryTest, ABoundThatIsNoConstantEndsTheWalk) {
    testing::AnalysedSource source(testing::Version80, "Программа P\nНачало\nПВ5 = 1\nДля i [1...3] {\nПВ[i] = 1\n}\n"
                                                       "ПВ7 = 1\nКонец\n");
    auto& program = static_cast<frontend::Program&>(*source.factory.GetProject().programs.at(0));
    auto& statements =
        static_cast<frontend::NodeList&>(*static_cast<frontend::StatementBlock&>(*program.body).statements);
    auto& loop = static_cast<frontend::ForStatement&>(*statements.elements.at(1));
    auto& parameter =
        static_cast<frontend::ForParameter&>(*static_cast<frontend::NodeList&>(*loop.parameters).elements.at(0));
    // Replaces the lower bound 1 by the name N after parsing, so the walk meets a bound that the
    // source text itself does not contain.
    static_cast<frontend::ForParameterValue&>(*static_cast<frontend::NodeList&>(*parameter.values).elements.at(0))
        .SetTo(std::make_unique<frontend::Identifier>("N"));
    InternalTamoVariablesRegistery registry;
    source.factory.GetProject().Accept(registry);
    EXPECT_EQ(source.Messages(), std::vector<std::string>{"(4,0) 35: Синтаксическая ошибка."});
    // 5 was registered before the loop; 1 to 3 from the loop body and 7 after it were not, so they
    // are still free.
    EXPECT_EQ(Allocate(registry, PV, 6), (std::vector<int>{1, 2, 3, 4, 6, 7}));
}

} // namespace
} // namespace analysis
