// The kernel program's cycles per second with no pause between cycles, against the SCADA server peer: the demo
// station, and a station of 200 programs made of the demo's programs over and over. Each cycle reads every record
// it holds from the server once, so the peer's record reads count the cycles.

#include "engine/tests/KernelStation.h"
#include "platform/com/tests/TemporaryHome.h"
#include "platform/dde/DdeBlock.h"
#include "testing/ScadaPeer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <set>
#include <thread>
#include <utility>

namespace {

constexpr int CyclesPerRun = 1000;
constexpr std::uint32_t ReadRecords = 109;

// The records one cycle reads (each once), from the record reads the peer served so far.
int ReadsPerCycle(const ScadaPeer& peer) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> records;
    for (const ScadaPeer::Exchange& exchange : peer.Exchanges()) {
        for (const ScadaPeer::Item& item : exchange) {
            if (item.service == 100 && item.command == ReadRecords && item.data.size() >= 8) {
                records.emplace(DdeBlock::ReadWord(item.data, 0), DdeBlock::ReadWord(item.data, 4));
            }
        }
    }
    return static_cast<int>(records.size());
}

void WaitForReads(const ScadaPeer& peer, int reads) {
    while (peer.Requests(ReadRecords) < reads) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void RunStation(benchmark::State& state, std::size_t programCount) {
    com::testing::TemporaryHome home;
    kerneltest::KernelStation station(home.Path(), VELMOR_BIN_DIR);
    station.TranslateDemo(EXAMPLES_DIR);
    std::vector<std::string> programs;
    for (std::size_t i = 0; i < programCount; ++i) {
        programs.push_back(kerneltest::DemoPrograms[i % kerneltest::DemoPrograms.size()]);
    }
    station.WriteProgramList(programs);
    ScadaPeer peer(kerneltest::StationServer);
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
    RunStation(state, kerneltest::DemoPrograms.size());
}
void StationOf200Programs(benchmark::State& state) {
    RunStation(state, 200);
}

BENCHMARK(DemoStation)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(StationOf200Programs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace
