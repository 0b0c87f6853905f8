// Opening and saving a scheme file of 5,000 elements through the scheme builder, and one edit with its undo step
// on schemes of different sizes.
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace studio;

constexpr uint32_t Platform = 14;
constexpr int Columns = 50;

std::unique_ptr<CFbdSchemeBuilder> MakeBuilder(const std::string& path) {
    return std::make_unique<CFbdSchemeBuilder>(path, false, CFbdTypeConverter(Platform), [](std::string_view) {});
}

// Groups of a variable and a constant joined by lines to a function of three inputs, 240 × 90 units apart, until
// the scheme has the number of elements; saved under the path.
std::string WriteScheme(int elementCount) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("fbd_storage_benchmark_" + std::to_string(getpid()) + "_" + std::to_string(elementCount) + ".dfb"))
            .string();
    auto builder = MakeBuilder(path);
    builder->Create();
    const fbdformat::FbdRecord& style = builder->GetSchemeProperties();
    for (int i = 0; static_cast<int>(builder->GetElementMap().size()) < elementCount; ++i) {
        const int32_t x = 10 + (i % Columns) * 240;
        const int32_t y = 10 + (i / Columns) * 90;
        CFBDElemVariable::Parameters variable;
        variable.pattern = 3;
        variable.name = "вход" + std::to_string(i);
        variable.valueType = FbdReal32;
        auto input = CFBDElemVariable::CreateNew(style, variable);
        input->SetBounds(x, y, 75, 20);
        CFBDElement* source = builder->InsertElement(std::move(input));

        FunctionCallTemplate call;
        call.FunctionName = "СУММА";
        for (uint32_t n = 0; n < 3; ++n)
            call.Inputs[n] = {static_cast<int32_t>(n + 1), FbdReal32, "x" + std::to_string(n + 1)};
        call.Outputs[0] = {1, FbdReal32, "y"};
        auto function = CFBDElemFunction::CreateNew(style, call);
        function->SetBounds(x + 100, y, 60, 60);
        CFBDElement* destination = builder->InsertElement(std::move(function));

        auto line =
            std::make_unique<CFBDConnection>(style, CFBDConnection::Ends{source, 1, false, destination, 1, false});
        source->AttachConnection(line.get(), 1, false);
        destination->AttachConnection(line.get(), 1, true);
        builder->InsertConnection(std::move(line));
    }
    builder->Save();
    return path;
}

void OpenScheme(benchmark::State& state) {
    const std::string path = WriteScheme(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto builder = MakeBuilder(path);
        builder->Open();
        benchmark::DoNotOptimize(builder->GetElementMap().size());
    }
    std::filesystem::remove(path);
}
BENCHMARK(OpenScheme)->Arg(5000)->Unit(benchmark::kMillisecond);

void SaveScheme(benchmark::State& state) {
    const std::string path = WriteScheme(static_cast<int>(state.range(0)));
    auto builder = MakeBuilder(path);
    builder->Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(builder->Save());
    std::filesystem::remove(path);
}
BENCHMARK(SaveScheme)->Arg(5000)->Unit(benchmark::kMillisecond);

// An element moved and written with its row, closed as one undo step.
void EditWithUndoStep(benchmark::State& state) {
    const std::string path = WriteScheme(static_cast<int>(state.range(0)));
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

} // namespace

BENCHMARK_MAIN();
