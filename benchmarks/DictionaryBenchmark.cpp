// A program's variables dictionary of 10,000 rows: building the dictionary object and reading every cell the view
// shows, and the whole check of its rows, read from a grid in memory or from the table. The sorted index of a
// variable list: the search for a typed key at 1,000, 10,000 and 100,000 entries, and the sort it follows.
#include "studio/dictionaries/CVarDictVerifyer.h"
#include "studio/dictionaries/CVarListSorter.h"
#include "studio/dictionaries/DictionaryRows.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/dictionaries/tests/CheckFixtures.h"
#include "studio/dictionaries/tests/GridRows.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

using namespace studio;

constexpr int RowCount = 10'000;

struct Owner : IDictionaryOwner {
    void SetModifiedFlag(bool) override {}
};

// Row i of a sound dictionary: every type, values in range, some arrays.
GridRows::Cells VariableRow(int i) {
    static const char* const Types[] = {"Цел16", "Вещ32", "Лог", "Цел32", "Вещ64", "Цел8", "Стр"};
    static const char* const Values[] = {"-1200", "3.25", "1", "2147483647", "-0.000125", "-128", "текст"};
    const int kind = i % 7;
    return {"переменная_" + std::to_string(i), Types[kind], Values[kind], i % 5 == 0 ? "16" : "0",
            "комментарий строки " + std::to_string(i)};
}

// A new scheme whose variables table holds the rows, written through a dictionary and committed.
class Scheme {
public:
    Scheme()
        : path_((std::filesystem::temp_directory_path() / ("dictionary_benchmark_" + std::to_string(getpid()) + ".dfb"))
                    .string()),
          builder_(path_, false, CFbdTypeConverter(14), [](std::string_view) {}), dictionaries_(builder_, owner_) {
        builder_.Create();
        IDictionaryInt& variables = dictionaries_.GetVariableDictionary();
        for (int i = 0; i < RowCount; ++i) {
            const std::int32_t id = variables.InsertRow();
            const GridRows::Cells cells = VariableRow(i);
            variables.SetValue(id, 0, cells[0]);
            variables.SetValue(id, 1, cells[1]);
            variables.SetValue(id, 2, cells[2]);
            variables.SetValue(id, 3, std::stoi(cells[3]));
            variables.SetValue(id, 4, cells[4]);
        }
        variables.CommitStep("Добавление строк");
    }
    ~Scheme() { std::filesystem::remove(path_); }

    SchemeDictionaries& Dictionaries() { return dictionaries_; }

private:
    std::string path_;
    Owner owner_;
    CFbdSchemeBuilder builder_;
    SchemeDictionaries dictionaries_;
};

Scheme& TheScheme() {
    static Scheme scheme;
    return scheme;
}

// What the view does when it opens the dictionary: a new object, and every cell of every row read.
void OpenDictionaryBenchmark(benchmark::State& state) {
    Scheme& scheme = TheScheme();
    for (auto _ : state) {
        DictionaryRows rows(scheme.Dictionaries().GetVariableDictionary());
        std::size_t bytes = 0;
        for (int row = 1; row < rows.GetRowCount(); ++row) {
            for (int column = 1; column < rows.GetColumnCount(); ++column)
                bytes += rows.GetItemText(row, column).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = RowCount;
}
BENCHMARK(OpenDictionaryBenchmark)->Unit(benchmark::kMillisecond);

void WholeCheckOfTheGridBenchmark(benchmark::State& state) {
    std::vector<GridRows::Cells> cells;
    for (int i = 0; i < RowCount; ++i)
        cells.push_back(VariableRow(i));
    GridRows rows(5, std::move(cells));
    for (auto _ : state) {
        CVarDictVerifyer verifier(rows, ExtendedWords());
        if (!verifier.Verify())
            state.SkipWithError("the rows should pass");
    }
    state.counters["rows"] = RowCount;
}
BENCHMARK(WholeCheckOfTheGridBenchmark)->Unit(benchmark::kMillisecond);

void WholeCheckOfTheTableBenchmark(benchmark::State& state) {
    DictionaryRows rows(TheScheme().Dictionaries().GetVariableDictionary());
    for (auto _ : state) {
        CVarDictVerifyer verifier(rows, ExtendedWords());
        if (!verifier.Verify())
            state.SkipWithError("the rows should pass");
    }
    state.counters["rows"] = RowCount;
}
BENCHMARK(WholeCheckOfTheTableBenchmark)->Unit(benchmark::kMillisecond);

// A server's variable list of n entries, named in a shuffled order.
class Variables : public VariableList {
public:
    explicit Variables(std::int32_t count) : names_(static_cast<std::size_t>(count)) {
        std::vector<std::int32_t> order(names_.size());
        for (std::int32_t i = 0; i < count; ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (std::size_t i = 0; i < names_.size(); ++i)
            names_[i] = "Параметр_" + std::to_string(order[i]);
    }
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(names_.size()); }
    std::int32_t GetNumber(std::int32_t position) const override { return position + 1; }
    std::optional<std::string> GetName(std::int32_t position) const override {
        return names_[static_cast<std::size_t>(position)];
    }
    std::optional<std::string> GetPurpose(std::int32_t) const override { return std::string("назначение"); }
    std::optional<std::string> GetPosition(std::int32_t) const override { return std::string("поз"); }
    std::optional<std::string> GetLongName(std::int32_t) const override { return std::string(); }

private:
    std::vector<std::string> names_;
};

void IndexLookupBenchmark(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const Variables list(count);
    CVarListSorter sorter(&list);
    sorter.Sort(1);
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> pick(0, count - 1);
    for (auto _ : state) {
        const std::int32_t line = sorter.Find("параметр_" + std::to_string(pick(random)));
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(IndexLookupBenchmark)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void IndexSortBenchmark(benchmark::State& state) {
    const Variables list(static_cast<std::int32_t>(state.range(0)));
    CVarListSorter sorter(&list);
    for (auto _ : state)
        sorter.Sort(1);
}
BENCHMARK(IndexSortBenchmark)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
