// The kernel program's cycles per second with no pause between cycles, against the SCADA server peer: the demo
// station, and stations of 1, 10, 100 and 1,000 distinct programs generated and translated for the run. Each cycle
// reads every record it holds from the server once, so the peer's record reads count the cycles. A run is 1,000
// cycles, so its time in milliseconds is the time of one cycle in microseconds.

#include "engine/tests/KernelStation.h"
#include "platform/dde/DdeBlock.h"
#include "platform/win/CodePage.h"
#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <utility>

namespace {

constexpr int CyclesPerRun = 1000;
constexpr std::uint32_t ReadRecords = 109;

// The records one cycle reads (each once), from the record reads the peer served so far.
int ReadsPerCycle(const testing_peers::ScadaPeer& peer) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> records;
    for (const testing_peers::ScadaPeer::Exchange& exchange : peer.Exchanges()) {
        for (const testing_peers::ScadaPeer::Item& item : exchange) {
            if (item.service == 100 && item.command == ReadRecords && item.data.size() >= 8) {
                records.emplace(dde::DdeBlock::ReadWord(item.data, 0), dde::DdeBlock::ReadWord(item.data, 4));
            }
        }
    }
    return static_cast<int>(records.size());
}

void WaitForReads(const testing_peers::ScadaPeer& peer, int reads) {
    while (peer.Requests(ReadRecords) < reads) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The name of generated program `index`.
std::string GeneratedName(std::size_t index) {
    char name[48];
    std::snprintf(name, sizeof name, "Расчёт%03zu", index + 1);
    return name;
}

// A small program of its own: it accumulates the level with a factor and a limit of its own, counts its runs, and
// every third program also switches the pump when its sum passes the limit.
std::string GeneratedProgram(std::size_t index) {
    const std::string factor = std::to_string(index % 17 + 1) + ".25";
    const std::string limit = std::to_string(100 * (index % 13 + 1)) + ".0";
    std::string text = "Программа " + GeneratedName(index) +
                       "\nНачало\n"
                       "    Переменные\n"
                       "    Начало\n"
                       "        Вещ Сумма\n"
                       "        Цел Счёт\n"
                       "    Конец\n"
                       "    Счёт = Счёт + 1\n"
                       "    Сумма = Сумма + ВА1 * " +
                       factor + "\n    Если Сумма > " + limit + " {\n        Сумма = 0.0\n";
    if (index % 3 == 0) {
        text += "        ДВ1 = !ДВ1\n";
    }
    return text + "    }\nКонец\n";
}

// The project of `count` generated programs, written into the station folder (Windows-1251, as the editor saves
// it) and translated there; the names of its programs in order.
std::vector<std::string> TranslateGeneratedStation(const kerneltest::KernelStation& station, std::size_t count) {
    std::string project = "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=257\ntarget_ver=13\n"
                          "target_name=Станция оператора\nfiles=" +
                          std::to_string(count) + "\n";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(GeneratedName(i));
        std::ofstream(station.Folder() / (names.back() + ".lg"), std::ios::binary)
            << win::Utf8ToAnsi(GeneratedProgram(i));
        project += "[FILE" + std::to_string(i + 1) + "]\nname=" + names.back() + ".lg\ntype=program\n";
    }
    std::ofstream(station.Folder() / "generated.fbp", std::ios::binary) << win::Utf8ToAnsi(project);
    station.Translate("generated.fbp");
    return names;
}

// `translate` puts the station's code files into its folder and names its programs in order.
void RunStation(benchmark::State& state,
                const std::function<std::vector<std::string>(const kerneltest::KernelStation&)>& translate) {
    testing_peers::TemporaryHome home;
    kerneltest::KernelStation station(home.Path(), VELMOR_BIN_DIR);
    station.WriteProgramList(translate(station));
    testing_peers::ScadaPeer peer(kerneltest::StationServer);
    peer.Start();
    station.Start(nullptr, "0");
    // A few cycles after the start-up's own reads, so every record has been read.
    WaitForReads(peer, 100);
    const int reads = ReadsPerCycle(peer);
    for (auto _ : state) {
        peer.ResetCounts();
        WaitForReads(peer, CyclesPerRun * reads);
    }
    state.counters["cycles_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * CyclesPerRun, benchmark::Counter::kIsRate);
    if (station.Stop(true) != 0) {
        state.SkipWithError(station.Log().c_str());
    }
}

void DemoStation(benchmark::State& state) {
    RunStation(state, [](const kerneltest::KernelStation& station) {
        station.TranslateDemo(EXAMPLES_DIR);
        return kerneltest::DemoPrograms;
    });
}
void StationOfPrograms(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    RunStation(state,
               [count](const kerneltest::KernelStation& station) { return TranslateGeneratedStation(station, count); });
}

BENCHMARK(DemoStation)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(StationOfPrograms)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

} // namespace
