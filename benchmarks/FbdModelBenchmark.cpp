// The diagram model over a generated scheme (studio/fbd_model/tests/GeneratedScheme.h) of N elements and 1.2 N
// lines: building the model from the stored rows as a scheme is opened, the run order, and one pass of each
// visitor over every element. Making the rows and freeing the model are left out of the time, and so is loading the
// scheme for the passes over it.

#include "studio/fbd_model/CFBDGetCaptionVisitor.h"
#include "studio/fbd_model/CFBDMoveElementVisitor.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"
#include "studio/fbd_model/CFbdElementsCommenting.h"
#include "studio/fbd_model/tests/GeneratedScheme.h"

#include <benchmark/benchmark.h>

namespace {

using namespace studio;
using namespace studio::testing;

int32_t LinesFor(int64_t elements) {
    return static_cast<int32_t>(elements * 6 / 5);
}

std::unique_ptr<RecordingScheme> Loaded(int64_t elements) {
    auto scheme = LoadScheme(GenerateSchemeRows(static_cast<int32_t>(elements), LinesFor(elements)));
    scheme->recording = false;
    return scheme;
}

void BuildModel(benchmark::State& state) {
    const SchemeRows rows = GenerateSchemeRows(static_cast<int32_t>(state.range(0)), LinesFor(state.range(0)));
    for (auto _ : state) {
        auto scheme = LoadScheme(rows);
        benchmark::DoNotOptimize(scheme.get());
        state.PauseTiming();
        scheme.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildModel)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void RunOrder(benchmark::State& state) {
    const auto scheme = Loaded(state.range(0));
    for (auto _ : state)
        CFBDRunOrderGraph graph(*scheme);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RunOrder)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void CaptionVisitor(benchmark::State& state) {
    const auto scheme = Loaded(state.range(0));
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
BENCHMARK(CaptionVisitor)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every element commented with its lines, then taken back in.
void CommentingVisitor(benchmark::State& state) {
    const auto scheme = Loaded(state.range(0));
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
BENCHMARK(CommentingVisitor)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every element moved by 10 units and back, its lines written each time.
void MoveVisitor(benchmark::State& state) {
    const auto scheme = Loaded(state.range(0));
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
BENCHMARK(MoveVisitor)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
