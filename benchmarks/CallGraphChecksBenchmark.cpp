// The checks that walk a project's call graph, over a generated project of about 2,000 units whose calls form
// diamonds stacked 666 deep: 2^666 call paths from the program. Each must expand every unit once.

#include "compiler/analysis/DependenciesFinder.h"
#include "compiler/analysis/RecursiveCallAnalyzer.h"
#include "compiler/analysis/UsedTamoVariablesChecker.h"
#include "compiler/analysis/tests/CallGraphFixtures.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/TranslationContext.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The number of paths doubles at each level: 3 levels give 2^3 = 8 paths, 10 give 1,024. At 666 a
// check that follows every path instead of remembering the units it has expanded would never
// finish.
constexpr int Levels = 666;

class CountingSink : public frontend::TranslatorEventSink {
public:
    void TranslatorError(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override { ++errors; }
    void TranslatorErrorMessage(const std::string&) override {}
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}

    // Adds up over the fixture's life. The library may run the same fixture object several times,
    // so an error in an early run still shows in later ones.
    int errors = 0;
};

// Every system variable exists.
class EveryVariable : public analysis::SysDatabase {
public:
    // With every variable accepted, the checker has no unknown variable to report, and any error
    // counted is unexpected.
    bool Exists(int, std::uint32_t) override { return true; }
};

class DeepDiamondFixture : public benchmark::Fixture {
public:
    // Parsing happens here, outside the timed loops, so they measure the walks alone.
    void SetUp(const benchmark::State&) override {
        factory = std::make_unique<frontend::NodeFactory>();
        frontend::ParseString(analysis::testing::DeepDiamond(Levels, "ПВ1 = ВА9"), *factory);
    }
    void TearDown(const benchmark::State&) override { factory.reset(); }

    // Valid only between SetUp and TearDown; outside them factory is null.
    frontend::Project& Project() { return factory->GetProject(); }

    CountingSink sink;
    // Holds the address of sink, so sink must stay declared above it and be destroyed after it.
    frontend::TranslationContext context{&sink};
    std::unique_ptr<frontend::NodeFactory> factory;
};

BENCHMARK_F(DeepDiamondFixture, RecursiveCallAnalyzer)(benchmark::State& state) {
    const frontend::TranslationContext::Scope scope(context);
    for (auto _ : state) {
        // A new analyzer for each pass, so that nothing recorded in one walk shortens the next.
        analysis::RecursiveCallAnalyzer analyzer;
        Project().Accept(analyzer);
    }
    // Checked after the loop, which keeps the test out of the measured time.
    if (sink.errors != 0) {
        state.SkipWithError("the recursion check reported an error");
    }
}

BENCHMARK_F(DeepDiamondFixture, UsedTamoVariablesChecker)(benchmark::State& state) {
    const frontend::TranslationContext::Scope scope(context);
    EveryVariable database;
    for (auto _ : state) {
        analysis::UsedTamoVariablesChecker checker(database, std::string());
        Project().Accept(checker);
    }
    if (sink.errors != 0) {
        state.SkipWithError("the check reported an error");
    }
}

BENCHMARK_F(DeepDiamondFixture, DependenciesFinder)(benchmark::State& state) {
    const frontend::TranslationContext::Scope scope(context);
    for (auto _ : state) {
        // The set is new in each pass too, so every walk starts with no names found.
        analysis::DependenciesFinder::NameSet names;
        analysis::DependenciesFinder finder(names, "P");
        Project().Accept(finder);
        benchmark::DoNotOptimize(names.size());
    }
}

} // namespace
