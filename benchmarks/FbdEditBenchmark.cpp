// The diagram document's edits on a generated scheme of 5,000 elements laid out in the left part of the drawing
// area: a move of one element and a paste of 200, each with its undo step, and the undo of each.
#include "benchmarks/GeneratedSchemeFile.h"
#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace studio;

constexpr int32_t PerRow = 30;
// The elements copied: the first 8 of each of the first 25 rows.
constexpr int32_t CopiedColumns = 8;
constexpr int32_t CopiedRows = 25;
// The right part of the drawing area, which the scheme leaves free.
constexpr FbdPoint PastePoint{4500, 100};

FbdPoint Place(int32_t index) {
    return {20 + 145 * (index % PerRow), 20 + 70 * (index / PerRow)};
}

class OpenDocument {
public:
    explicit OpenDocument(int32_t elements)
        : path_(benchmarks::WriteGeneratedScheme("fbd_edit_benchmark", elements, Place)) {
        document_.SetPathName(path_);
        document_.Open(path_, false);
    }
    ~OpenDocument() { std::filesystem::remove(path_); }

    CFBDEditorDoc& Document() { return document_; }
    // Element `index` of the generated scheme, whose id is its index plus 1 in its kind's table.
    CFBDElement* Element(int32_t index) {
        for (const int32_t kind : {fbdformat::FbdFunctionKind, fbdformat::FbdVariableKind}) {
            for (const auto& [key, element] : document_.GetSchemeBuilder()->GetElementMap()) {
                if (key.kind == kind && element->GetX() == Place(index).x && element->GetY() == Place(index).y)
                    return element.get();
            }
        }
        return nullptr;
    }
    void CopyBlock() {
        document_.Selection().Clear();
        for (int32_t row = 0; row < CopiedRows; ++row) {
            for (int32_t column = 0; column < CopiedColumns; ++column)
                document_.Selection().Select(Element(row * PerRow + column), true);
        }
        document_.CopyPaste().CopySelection();
        document_.Selection().Clear();
    }

private:
    std::string path_;
    CFBDEditorDoc document_;
};

// One element moved to and fro, its lines following, with the undo step.
void MoveElement(benchmark::State& state) {
    OpenDocument open(static_cast<int32_t>(state.range(0)));
    CFBDEditorDoc& document = open.Document();
    document.Selection().Select(open.Element(PerRow + 1), true);
    int32_t step = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.Moves().MoveSelection({5900, 11900}, {step, 0}));
        step = -step;
    }
}
BENCHMARK(MoveElement)->Arg(5000)->Unit(benchmark::kMillisecond);

void UndoMove(benchmark::State& state) {
    OpenDocument open(static_cast<int32_t>(state.range(0)));
    CFBDEditorDoc& document = open.Document();
    for (auto _ : state) {
        state.PauseTiming();
        document.Selection().Select(open.Element(PerRow + 1), true);
        document.Moves().MoveSelection({5900, 11900}, {5, 0});
        state.ResumeTiming();
        benchmark::DoNotOptimize(document.Undo());
    }
}
BENCHMARK(UndoMove)->Arg(5000)->Unit(benchmark::kMillisecond);

// 200 elements and the lines among them pasted into the free part of the scheme, with the undo step.
void Paste200(benchmark::State& state) {
    OpenDocument open(static_cast<int32_t>(state.range(0)));
    CFBDEditorDoc& document = open.Document();
    open.CopyBlock();
    FbdElementRef ref;
    for (auto _ : state) {
        if (document.CopyPaste().PasteAt(ref, PastePoint) == 0)
            state.SkipWithError("the paste was refused");
        state.PauseTiming();
        document.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(Paste200)->Arg(5000)->Unit(benchmark::kMillisecond);

void UndoPaste200(benchmark::State& state) {
    OpenDocument open(static_cast<int32_t>(state.range(0)));
    CFBDEditorDoc& document = open.Document();
    open.CopyBlock();
    FbdElementRef ref;
    for (auto _ : state) {
        state.PauseTiming();
        document.CopyPaste().PasteAt(ref, PastePoint);
        state.ResumeTiming();
        benchmark::DoNotOptimize(document.Undo());
    }
}
BENCHMARK(UndoPaste200)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
