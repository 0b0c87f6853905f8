// Opening and saving a scheme file through the scheme builder, one edit with its undo step, on generated schemes of
// different sizes, and the conversion of a scheme file of version 8.
#include "benchmarks/GeneratedSchemeFile.h"
#include "studio/fbd_model/tests/GeneratedScheme.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/CSchemeOpener_V8.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;

constexpr uint32_t Platform = benchmarks::SchemePlatform;

std::unique_ptr<CFbdSchemeBuilder> MakeBuilder(const std::string& path) {
    return benchmarks::MakeSchemeBuilder(path);
}

std::string WriteScheme(int32_t elementCount) {
    return benchmarks::WriteGeneratedScheme("fbd_storage_benchmark", elementCount);
}

void OpenScheme(benchmark::State& state) {
    const std::string path = WriteScheme(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        auto builder = MakeBuilder(path);
        builder->Open();
        benchmark::DoNotOptimize(builder->GetElementMap().size());
    }
    std::filesystem::remove(path);
}
BENCHMARK(OpenScheme)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void SaveScheme(benchmark::State& state) {
    const std::string path = WriteScheme(static_cast<int32_t>(state.range(0)));
    auto builder = MakeBuilder(path);
    builder->Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(builder->Save());
    std::filesystem::remove(path);
}
BENCHMARK(SaveScheme)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// An element moved and written with its row, closed as one undo step.
void EditWithUndoStep(benchmark::State& state) {
    const std::string path = WriteScheme(static_cast<int32_t>(state.range(0)));
    auto builder = MakeBuilder(path);
    builder->Open();
    CFBDElement& element = *builder->GetElementMap().begin()->second;
    int32_t dx = 1;
    for (auto _ : state) {
        element.MoveBy(dx, 0);
        dx = -dx;
        builder->UpdateElement(element.GetKind(), element.GetId(), CFbdSchemeBuilder::RowAndRoute);
        builder->CommitUndoStep("Перемещение элементов.");
    }
    std::filesystem::remove(path);
}
BENCHMARK(EditWithUndoStep)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The scheme of WriteScheme stored as a file of version 8, which differs from the current one only in its number.
std::string WriteVersion8Scheme(int32_t elementCount) {
    const std::string path = WriteScheme(elementCount);
    tablestore::TableStoreDb store;
    store.Open(path);
    const uint8_t version8[4] = {8, 0, 0, 0};
    store.OpenTable(fbdformat::SchemeGroup, fbdformat::FbdProperties)
        ->SetValue(fbdformat::PropertiesRecordId, 2000, version8);
    store.Save();
    return path;
}

// The conversion itself: the file of version 8 read whole and a current scheme built from it in memory, its rows
// written, its elements loaded and its lines checked, as the file would be opened.
void ConvertVersion8Scheme(benchmark::State& state) {
    const std::string old = WriteVersion8Scheme(static_cast<int32_t>(state.range(0)));
    const std::string path = old + ".current";
    for (auto _ : state) {
        const CSchemeOpener_V8 scheme(old);
        CFbdSchemeBuilder builder(path, scheme, CFbdTypeConverter(Platform), [](std::string_view) {});
        builder.LoadTables();
        benchmark::DoNotOptimize(builder.GetElementMap().size());
    }
    std::filesystem::remove(old);
}
BENCHMARK(ConvertVersion8Scheme)->Arg(5000)->Unit(benchmark::kMillisecond);

// The whole of what the diagram document does when it meets such a file: converted, saved beside the old file, the
// old one kept as .old and the new one put in its place. The old file is put back, untimed, before each run.
void ConvertVersion8SchemeInPlace(benchmark::State& state) {
    const std::string old = WriteVersion8Scheme(static_cast<int32_t>(state.range(0)));
    const std::string path = old + ".converted";
    const FbdSchemeConversion conversion(CFbdTypeConverter(Platform), [](std::string_view) {});
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(old, path, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!conversion.ConvertOnOpen(path, 8, false).Converted())
            state.SkipWithError("not converted");
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".old");
    std::filesystem::remove(old);
}
BENCHMARK(ConvertVersion8SchemeInPlace)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
