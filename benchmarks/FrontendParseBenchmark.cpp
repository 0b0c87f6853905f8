// Scanning and parsing of a large generated source, as the translator meets it in a big project.

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/Parser.h"
#include "compiler/frontend/Scanner.h"
#include "platform/win/CodePage.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Builds the input of both benchmarks: every unit is a whole procedure of the same shape, so the
// text grows in step with the number of units.
std::string GeneratedSource(int units) {
    std::string text;
    for (int unit = 0; unit < units; ++unit) {
        // The number keeps the procedure names distinct within one source: 10 units give
        // Процедура_0 to Процедура_9.
        const std::string name = "Процедура_" + std::to_string(unit);
        text += "Процедура " + name + "\nНачало\nПеременные\nНачало\nЦел i = 1\nВещ64 m[10]\nКонец\n";
        // Two lines a turn make 40 body lines in each unit, 4000 for the argument 100.
        for (int line = 0; line < 20; ++line) {
            text += "m[i] = ВА" + std::to_string(line) + ".A2 * (ПВ[i] - 1.5e-3) / 2 + F(i, , \"текст\")\n";
            text += "Если i >= 10 & !ДВ3 { Вкл ТС1 } Иначе { Выход } : комментарий\n";
        }
        text += "Для j[1...3, 5] { Прервать }\nКонец\n";
    }
    // The literals here are UTF-8; the byte rates below count the converted text.
    return win::Utf8ToAnsi(text);
}

void ScanTokens(benchmark::State& state) {
    const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new scanner each time starts again at the beginning, since the loop below runs until
        // token 0, which is not counted.
        frontend::Scanner scanner(source);
        int tokens = 0;
        while (scanner.NextToken() != 0) {
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(ScanTokens)->Arg(10)->Arg(100);

void ParseUnits(benchmark::State& state) {
    const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Made anew for each parse, so nodes do not pile up across iterations; its construction
        // and destruction are timed too.
        frontend::NodeFactory factory;
        benchmark::DoNotOptimize(frontend::ParseSourceText(source, "bench.lg", factory));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(ParseUnits)->Arg(10)->Arg(100);

} // namespace
