// The diagram model over a generated scheme (studio/fbd_model/tests/GeneratedScheme.h) of N elements and 1.2 N
// lines, in three shapes (0: a chain with lines back that close loops, 1: fans, 2: lines from anywhere): building
// the model from the stored rows as a scheme is opened, the run order, and one pass of each visitor over every element.
// Making the rows and freeing the model are left out of the time, and so is loading the scheme for the passes over it.

#include "studio/fbd_model/CFBDGetCaptionVisitor.h"
#include "studio/fbd_model/CFBDMoveElementVisitor.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"
#include "studio/fbd_model/CFbdElementsCommenting.h"
#include "studio/fbd_model/tests/GeneratedScheme.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;

SchemeRows Rows(const benchmark::State& state) {
    const auto elements = static_cast<int32_t>(state.range(0));
    return GenerateSchemeRows(elements, BenchmarkLineCount(elements), static_cast<SchemeShape>(state.range(1)));
}

std::unique_ptr<RecordingScheme> Loaded(const benchmark::State& state) {
    auto scheme = LoadScheme(Rows(state));
    scheme->recording = false;
    return scheme;
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const SchemeShape shape : {SchemeShape::ChainWithLoops, SchemeShape::Fans, SchemeShape::Scattered}) {
        for (const int64_t elements : {5000, 10000, 20000, 40000, 80000})
            benchmark->Args({elements, static_cast<int64_t>(shape)});
    }
    benchmark->Unit(benchmark::kMillisecond);
}

void BuildModel(benchmark::State& state) {
    const SchemeRows rows = Rows(state);
    for (auto _ : state) {
        auto scheme = LoadScheme(rows);
        benchmark::DoNotOptimize(scheme.get());
        state.PauseTiming();
        scheme.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildModel)->Apply(Sizes);

void RunOrder(benchmark::State& state) {
    const auto scheme = Loaded(state);
    for (auto _ : state)
        CFBDRunOrderGraph graph(*scheme);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RunOrder)->Apply(Sizes);

void CaptionVisitor(benchmark::State& state) {
    const auto scheme = Loaded(state);
    for (auto _ : state) {
        CFBDGetCaptionVisitor visitor;
        std::size_t length = 0;
        for (const auto& [key, element] : scheme->GetElementMap()) {
            element->Accept(visitor);
            length += visitor.GetCaption().size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CaptionVisitor)->Apply(Sizes);

// Every element commented with its lines, then taken back in.
void CommentingVisitor(benchmark::State& state) {
    const auto scheme = Loaded(state);
    CFbdElementsCommenting visitor;
    visitor.SetDocument(scheme.get());
    for (auto _ : state) {
        for (const int32_t mode : {CFbdElementsCommenting::Comment, CFbdElementsCommenting::Uncomment}) {
            visitor.SetMode(mode);
            for (const auto& [key, element] : scheme->GetElementMap())
                element->Accept(visitor);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CommentingVisitor)->Apply(Sizes);

// Every element moved by 10 units and back, its lines written each time.
void MoveVisitor(benchmark::State& state) {
    const auto scheme = Loaded(state);
    CFBDMoveElementVisitor visitor;
    visitor.SetDocument(scheme.get());
    for (auto _ : state) {
        for (const int32_t offset : {10, -10}) {
            visitor.SetOffset({offset, offset});
            for (const auto& [key, element] : scheme->GetElementMap())
                element->Accept(visitor);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MoveVisitor)->Apply(Sizes);

// No model: a walk forward over a plain array of blocks of an element's size, each holding where the next one
// starts, reading two cache lines of each as the caption visitor reads an element after its map node; the array is
// as large as the elements of N of them. What it costs a block as N grows is what the caches and memory of the
// machine make of such reads alone.
void MemoryWalk(benchmark::State& state) {
    constexpr std::size_t block = 448;
    constexpr std::size_t secondRead = 320;
    const auto blocks = static_cast<std::size_t>(state.range(0));
    std::vector<unsigned char> memory(blocks * block, 1);
    for (std::size_t at = 0; at < memory.size(); at += block) {
        const std::size_t next = at + block;
        std::memcpy(&memory[at], &next, sizeof next);
    }
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::size_t at = 0; at < memory.size();) {
            sum += memory[at + secondRead];
            std::memcpy(&at, &memory[at], sizeof at);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MemoryWalk)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);

} // namespace
