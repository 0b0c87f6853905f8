// A whole translation of a large generated project for a workstation target, from the project file to the code,
// debug-information and report files on disk, as velmorc runs it.

#include "compiler/driver/TranslationDriver.h"
#include "platform/win/CodePage.h"
#include "testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class CountingSink : public frontend::TranslatorEventSink {
public:
    void TranslatorError(const std::string&, uint32_t, uint32_t, uint32_t, const std::string& text) override {
        ++errors;
        // Keeps the first text that isn't empty; later errors, often consequences of the first,
        // only raise the count.
        firstError = firstError.empty() ? text : firstError;
    }
    void TranslatorErrorMessage(const std::string&) override {}
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}

    int errors = 0;
    std::string firstError;
};

void WriteAnsi(const std::filesystem::path& path, const std::string& utf8) {
    // Binary mode keeps each "\n" a single byte. The stream is a temporary, so the file is flushed
    // and closed when this statement ends, before the translator opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << win::Utf8ToAnsi(utf8);
}

// One program that calls every procedure; each procedure holds about linesPerUnit lines of assignments, IF and FOR
// statements over locals, project variables and system variables.
std::filesystem::path WriteProject(const std::filesystem::path& folder, int units, int linesPerUnit) {
    std::filesystem::create_directories(folder);
    std::string program = "Программа Главная\nНачало\n";
    std::string procedures;
    for (int unit = 0; unit < units; ++unit) {
        const std::string name = "Шаг" + std::to_string(unit);
        program += name + "\n";
        // The array has 8 elements to match the loop written below, whose subscript runs from 1 to
        // 8.
        procedures += "Процедура " + name + "\nНачало\nПеременные\nНачало\nЦел x\nВещ32 y\nЦел m[8]\nКонец\n";
        // Each turn writes four lines, hence the division. With 1,000 lines a unit there are 250
        // turns; a remainder is dropped, so 10 lines asked for give 2 turns and 8 lines.
        for (int line = 0; line < linesPerUnit / 4; ++line) {
            // Runs from 1 to 200 and starts again: turn 199 gives 200, turn 200 gives 1. It serves
            // both as a constant and as the number of the system variable.
            const std::string number = std::to_string(line % 200 + 1);
            procedures += "x = x + " + number + " * 3\n";
            procedures += "y = y * 1.5 + ВА" + number + "\n";
            // Счёт is not among the unit's locals: it is the project variable declared in the
            // project file below, and the two spellings must agree.
            procedures += "Если x > 1000 { x = 0 } Иначе { Счёт = Счёт + 1 }\n";
            procedures += "Для i [1...8] { m[i] = i }\n";
        }
        procedures += "Конец\n";
    }
    program += "Конец\n";
    WriteAnsi(folder / "main.lg", program);
    WriteAnsi(folder / "steps.lg", procedures);
    // The file count, names and types here must match the two files written above.
    WriteAnsi(folder / "big.fbp", "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=1\ntarget_ver=13\nfiles=2\n"
                                  "[FILE1]\nname=main.lg\ntype=program\n[FILE2]\nname=steps.lg\ntype=procedure\n"
                                  "[VARIABLES]\ntable_id=320\ncount=1\nvar1_id=1\nvar1_name=Счёт\nvar1_type=INT16\n"
                                  "var1_value=0\nvar1_dimension=0\n");
    return folder / "big.fbp";
}

void TranslateGeneratedProject(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const testing_peers::TemporaryFolder folder;
    // The argument is the size of the whole project: 100,000 lines over 100 procedures is 1,000
    // lines each. Writing the sources is not timed.
    const std::filesystem::path project = WriteProject(folder.Path(), 100, lines / 100);
    for (auto _ : state) {
        // Sink and driver are new in each pass, so each translation starts from the project file
        // with no errors counted.
        CountingSink sink;
        driver::TranslationDriver driver(sink, project.string());
        if (!driver.TranslateProject()) {
            state.SkipWithError(("translation failed: " + sink.firstError).c_str());
            // SkipWithError only marks the run as failed; leaving the loop is up to the code.
            break;
        }
    }
    // The output is named after the program's heading, Главная, not after big.fbp.
    state.counters["out bytes"] = static_cast<double>(std::filesystem::file_size(folder / "Главная.out"));
}
BENCHMARK(TranslateGeneratedProject)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
