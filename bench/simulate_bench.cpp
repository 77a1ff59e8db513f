// Speed of the return simulator, in spins (or draws) per second.
//
//   SimulateSpinsOneCore/<machine>      one thread, the Mersenne source, all lines. Two ratios, each read from
//                                       slices of the two loops taken in turn in the same run:
//                                         "ofCeiling" its rate over the simulator's own draw-only loop
//                                         (SimulateGridDrawOnly, fastest slice in "ceiling/s");
//                                         "ofBare" its rate over the bare draw ceiling (SimulateDrawCeiling,
//                                         fastest slice in "bare/s"), the ceiling a spin's speed is judged by
//   SimulateGridDrawOnly/<machine>      one thread, the Mersenne source: the cells of a spin drawn from the
//                                       simulator's own tables, caps and window counts included, lines and pays
//                                       left out; "ofBare" its rate over the bare draw ceiling, read the same way
//   SimulateDrawCeiling/<machine>       the bare draw ceiling (draw_ceiling.h): 25 cells a spin from a block
//                                       MT19937 through a 1,024-entry table of the machine's first reel, no game
//                                       code; it first checks its stream against std::mt19937
//   SimulateReference25Draws            25 RNGManager::getRandomRange(mt, 1, total + 1) draws per item, the
//                                       draws a spin of a 5 x 5 grid needs at least: the bound a spin's speed
//                                       is measured against
//   SimulateSpinsAllCores/<threads>     the chunked runner of `sandcove simulate` with 1 thread and with one
//                                       per core (wall time)
//   SimulateScaling/<machine>/<threads> the chunked runner with 1, 2, 4, 8 threads and one per core (wall time);
//                                       "linear" is its rate over threads times the one-thread rate, from runs
//                                       of each taken in turn: 1 is perfect scaling
//   SimulateDraws/<source>              one weighted draw on a reel of the bench machine per item
//   SimulateSpinsCrypto                 one thread, the cryptographic source
//   SimulateSpinsComponentSource        one thread, through RNGManager as SlotComputeEditor draws
//
// The machines: bench/machines/sandcove_shape.json (five reels of five rows, window of three, twenty lines,
// twelve symbols), the shipped assets/machines/sandcove.json, and tests/fixtures/machines/refused_weight.json
// (three reels of three rows, five lines, nearly all the weight on an inactive symbol, so nearly every cell is
// drawn among the other symbols after the refusals).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/machine_file.h"
#include "core/rng_manager.h"
#include "draw_ceiling.h"
#include "engine/base/cores.h"
#include "engine/base/random.h"
#include "returns/simulator/simulation_runner.h"
#include "returns/simulator/simulation_sources.h"
#include "returns/simulator/spin_simulator_inline.h"

namespace {

const std::string BENCH_MACHINE = SANDCOVE_FIXTURES "/../../bench/machines/sandcove_shape.json";
const std::string SHIPPED_MACHINE = SANDCOVE_FIXTURES "/../../assets/machines/sandcove.json";
const std::string REFUSED_WEIGHT_MACHINE = SANDCOVE_FIXTURES "/machines/refused_weight.json";

constexpr int SPINS_PER_ITEM_BATCH = 1000;
constexpr int DRAWS_PER_SPIN = 25;

// The simulator of a machine file at the first bet on every line; an error skips the benchmark.
bool loadSimulator(benchmark::State& state, const std::string& file, std::optional<wins::SpinSimulator>& out) {
    auto machine = core::readMachineFile(file);
    if (!machine) {
        state.SkipWithError(("cannot read " + file).c_str());
        return false;
    }
    const core::SlotConfig& config = machine.value().slot;
    auto simulator = wins::SpinSimulator::create(config, 0, static_cast<int>(config.lines.size()));
    if (!simulator) {
        state.SkipWithError(simulator.error().message.c_str());
        return false;
    }
    out.emplace(std::move(simulator.value()));
    return true;
}

template <typename Source>
void spinBatches(benchmark::State& state, const wins::SpinSimulator& simulator, Source& source) {
    wins::SpinGrid grid = simulator.makeGrid();
    wins::SpinTally tally = simulator.makeTally();
    for (auto _ : state) {
        simulator.run(source, SPINS_PER_ITEM_BATCH, grid, tally);
        benchmark::DoNotOptimize(tally.totalWon);
    }
    state.SetItemsProcessed(state.iterations() * SPINS_PER_ITEM_BATCH);
    state.counters["return%"] = 100.0 * static_cast<double>(tally.totalWon) /
                                (static_cast<double>(tally.spins) * static_cast<double>(simulator.totalBet()));
}

// The wall-clock seconds work() took.
template <typename Work>
double secondsOf(const Work& work) {
    auto started = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

struct InTurnReading {
    // The fastest run of the first kind, in seconds.
    double fastestFirst = 0;
    // The median over pairs of neighbouring runs of the first's seconds over the second's.
    double medianRatio = 0;
};

// `pairs` runs of first() and second(), taken in turn. The host's speed drifts by as much as a third over seconds,
// so two figures measured seconds apart can disagree by that much; two runs a fraction of a second apart see the
// same host, and the median of their ratios does not follow one slow run.
template <typename First, typename Second>
InTurnReading readInTurn(int pairs, const First& first, const Second& second) {
    std::vector<double> ratios;
    double fastestFirst = std::numeric_limits<double>::max();
    for (int pair = 0; pair < pairs; ++pair) {
        double firstSeconds = first();
        fastestFirst = std::min(fastestFirst, firstSeconds);
        ratios.push_back(firstSeconds / second());
    }
    std::nth_element(ratios.begin(), ratios.begin() + pairs / 2, ratios.end());
    return {fastestFirst, ratios[static_cast<std::size_t>(pairs / 2)]};
}

// Spins of one timed slice, of the draw alone or of whole spins.
constexpr int SLICE_SPINS = 200'000;
// Slices of each kind, taken in turn, that the ceiling and the fraction of it are read from.
constexpr int SLICE_PAIRS = 9;

// The cells of `spins` spins drawn and nothing evaluated; the seconds it took.
double timedDraws(const wins::SpinSimulator& simulator, wins::MersenneSource& source, int spins) {
    wins::SpinGrid grid = simulator.makeGrid();
    wins::SpinTally tally = simulator.makeTally();
    return secondsOf([&] {
        for (int spin = 0; spin < spins; ++spin) simulator.drawGridOnly(source, grid, tally);
        benchmark::DoNotOptimize(grid.cells.data());
        benchmark::ClobberMemory();
    });
}

// `spins` whole spins; the seconds they took.
double timedSpins(const wins::SpinSimulator& simulator, wins::MersenneSource& source, int spins) {
    wins::SpinGrid grid = simulator.makeGrid();
    wins::SpinTally tally = simulator.makeTally();
    return secondsOf([&] {
        simulator.run(source, spins, grid, tally);
        benchmark::DoNotOptimize(tally.totalWon);
    });
}

struct CeilingReading {
    // The fastest slice of the draw alone, in spins per second.
    double ceiling = 0;
    // The median over pairs of neighbouring slices of the spins' rate over the draw's.
    double ofCeiling = 0;
};

// The draw ceiling and the spins' share of it, from slices of each taken in turn.
CeilingReading readCeiling(const wins::SpinSimulator& simulator) {
    wins::MersenneSource drawSource(1);
    wins::MersenneSource spinSource(1);
    InTurnReading reading = readInTurn(
        SLICE_PAIRS, [&] { return timedDraws(simulator, drawSource, SLICE_SPINS); },
        [&] { return timedSpins(simulator, spinSource, SLICE_SPINS); });
    return {SLICE_SPINS / reading.fastestFirst, reading.medianRatio};
}

// The words the ceiling's generator is checked for against std::mt19937 before it is timed: more than a block,
// so that a regeneration is covered.
constexpr std::size_t CHECKED_WORDS = 2000;

// Whether the ceiling's generator gives std::mt19937's stream; the benchmark is skipped with an error if not.
bool ceilingStreamChecked(benchmark::State& state) {
    if (bench::matchesStandardMersenne(1, CHECKED_WORDS) && bench::matchesStandardMersenne(5489, CHECKED_WORDS)) {
        return true;
    }
    state.SkipWithError("the ceiling's generator does not give std::mt19937's stream");
    return false;
}

// The bare draw ceiling of a machine: its table is built from the first reel's weights.
bench::DrawCeiling bareCeilingOf(const wins::SpinSimulator& simulator) {
    const std::vector<int>& totals = simulator.reelDraw(0).runningTotals();
    std::vector<int> weights(totals.size());
    for (std::size_t symbol = 0; symbol < totals.size(); ++symbol) {
        weights[symbol] = totals[symbol] - (symbol == 0 ? 0 : totals[symbol - 1]);
    }
    return bench::DrawCeiling(weights);
}

// The bare draw ceiling against `spins` (a slice of SLICE_SPINS spins: their seconds), from slices of each taken
// in turn: the fastest ceiling slice and the median ratio of the spins' rate over the ceiling's.
template <typename TimedSlice>
CeilingReading readBareCeiling(const wins::SpinSimulator& simulator, const TimedSlice& spins) {
    bench::DrawCeiling ceiling = bareCeilingOf(simulator);
    InTurnReading reading = readInTurn(
        SLICE_PAIRS, [&] { return ceiling.timedSpins(SLICE_SPINS); }, spins);
    return {SLICE_SPINS / reading.fastestFirst, reading.medianRatio};
}

// "ofCeiling": the spins' rate over the simulator's own draw-only rate on the same machine, read from slices of
// each taken in turn after the timed spins (1 would be a spin that costs no more than its draw); "ceiling/s" the
// fastest draw-only slice. "ofBare": the spins' rate over the bare draw ceiling, read the same way; "bare/s" its
// fastest slice.
void SimulateSpinsOneCore(benchmark::State& state, const std::string& file) {
    std::optional<wins::SpinSimulator> simulator;
    if (!ceilingStreamChecked(state) || !loadSimulator(state, file, simulator)) return;
    wins::MersenneSource source(1);
    spinBatches(state, *simulator, source);
    CeilingReading reading = readCeiling(*simulator);
    state.counters["ceiling/s"] = reading.ceiling;
    state.counters["ofCeiling"] = reading.ofCeiling;
    wins::MersenneSource spinSource(1);
    CeilingReading bare = readBareCeiling(*simulator, [&] { return timedSpins(*simulator, spinSource, SLICE_SPINS); });
    state.counters["bare/s"] = bare.ceiling;
    state.counters["ofBare"] = bare.ofCeiling;
}
BENCHMARK_CAPTURE(SimulateSpinsOneCore, sandcove_shape, BENCH_MACHINE);
BENCHMARK_CAPTURE(SimulateSpinsOneCore, sandcove, SHIPPED_MACHINE);
BENCHMARK_CAPTURE(SimulateSpinsOneCore, refused_weight, REFUSED_WEIGHT_MACHINE);

void SimulateGridDrawOnly(benchmark::State& state, const std::string& file) {
    std::optional<wins::SpinSimulator> simulator;
    if (!ceilingStreamChecked(state) || !loadSimulator(state, file, simulator)) return;
    wins::MersenneSource source(1);
    wins::SpinGrid grid = simulator->makeGrid();
    wins::SpinTally tally = simulator->makeTally();
    for (auto _ : state) {
        for (int spin = 0; spin < SPINS_PER_ITEM_BATCH; ++spin) simulator->drawGridOnly(source, grid, tally);
        benchmark::DoNotOptimize(grid.cells.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SPINS_PER_ITEM_BATCH);
    // "ofBare": the draw-only rate over the bare draw ceiling, from slices of each taken in turn.
    wins::MersenneSource sliceSource(1);
    CeilingReading bare = readBareCeiling(*simulator, [&] { return timedDraws(*simulator, sliceSource, SLICE_SPINS); });
    state.counters["bare/s"] = bare.ceiling;
    state.counters["ofBare"] = bare.ofCeiling;
}
BENCHMARK_CAPTURE(SimulateGridDrawOnly, sandcove_shape, BENCH_MACHINE);
BENCHMARK_CAPTURE(SimulateGridDrawOnly, sandcove, SHIPPED_MACHINE);

void SimulateDrawCeiling(benchmark::State& state, const std::string& file) {
    std::optional<wins::SpinSimulator> simulator;
    if (!ceilingStreamChecked(state) || !loadSimulator(state, file, simulator)) return;
    bench::DrawCeiling ceiling = bareCeilingOf(*simulator);
    for (auto _ : state) state.SetIterationTime(ceiling.timedSpins(SPINS_PER_ITEM_BATCH));
    state.SetItemsProcessed(state.iterations() * SPINS_PER_ITEM_BATCH);
}
BENCHMARK_CAPTURE(SimulateDrawCeiling, sandcove_shape, BENCH_MACHINE)->UseManualTime();
BENCHMARK_CAPTURE(SimulateDrawCeiling, sandcove, SHIPPED_MACHINE)->UseManualTime();

void SimulateReference25Draws(benchmark::State& state) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, BENCH_MACHINE, simulator)) return;
    auto max = static_cast<std::int32_t>(simulator->reelDraw(0).total() + 1);
    core::RNGManager::seed(1);
    for (auto _ : state) {
        for (int spin = 0; spin < SPINS_PER_ITEM_BATCH; ++spin) {
            for (int draw = 0; draw < DRAWS_PER_SPIN; ++draw) {
                benchmark::DoNotOptimize(core::RNGManager::getRandomRange(core::pRNGs::RngMersenneTwister, 1, max));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * SPINS_PER_ITEM_BATCH);
}
BENCHMARK(SimulateReference25Draws);

// The benchmark's argument as a thread count: 0 stands for one per core.
int threadsOf(const benchmark::State& state) {
    return state.range(0) > 0 ? static_cast<int>(state.range(0)) : engine::usableCores();
}

// The argument is the thread count; 0 stands for one per core.
void SimulateSpinsAllCores(benchmark::State& state) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, BENCH_MACHINE, simulator)) return;
    int threads = threadsOf(state);
    wins::SimulationRequest request;
    request.source = core::pRNGs::RngMersenneTwister;
    request.seed = 1;
    // 512 chunks per thread, about half a second: shorter runs measure the cores' warming up.
    request.spins = wins::SPINS_PER_CHUNK * 512 * static_cast<std::uint64_t>(threads);
    request.threads = threads;
    for (auto _ : state) {
        wins::SimulationRun run = wins::runSimulation(*simulator, request);
        benchmark::DoNotOptimize(run.tally.totalWon);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(request.spins));
    state.counters["threads"] = threads;
}
BENCHMARK(SimulateSpinsAllCores)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// Spins per thread in one run of SimulateScaling: a run of about a third of a second, so that starting and joining the
// threads and merging their tallies are a small part of it.
constexpr std::uint64_t SCALING_SPINS_PER_THREAD = wins::SPINS_PER_CHUNK * 512;

wins::SimulationRequest scalingRequest(int threads) {
    wins::SimulationRequest request;
    request.source = core::pRNGs::RngMersenneTwister;
    request.seed = 1;
    request.spins = SCALING_SPINS_PER_THREAD * static_cast<std::uint64_t>(threads);
    request.threads = threads;
    return request;
}

// The wall-clock seconds of one run of the request, starting and joining the threads included.
double timedRun(const wins::SpinSimulator& simulator, const wins::SimulationRequest& request) {
    return secondsOf([&] {
        wins::SimulationRun run = wins::runSimulation(simulator, request);
        benchmark::DoNotOptimize(run.tally.totalWon);
    });
}

// Runs of each thread count, taken in turn, that the scaling is read from.
constexpr int SCALING_PAIRS = 9;

struct ScalingReading {
    // The fastest one-thread run, in spins per second.
    double oneThread = 0;
    // The median over pairs of neighbouring runs of the threads' rate over threads times the one thread's.
    double linear = 0;
};

// One thread against `threads` threads, in runs of each taken in turn. Both runs give each thread the same spins,
// so perfect scaling takes the same time.
ScalingReading readScaling(const wins::SpinSimulator& simulator, int threads) {
    wins::SimulationRequest one = scalingRequest(1);
    wins::SimulationRequest many = scalingRequest(threads);
    InTurnReading reading = readInTurn(
        SCALING_PAIRS, [&] { return timedRun(simulator, one); }, [&] { return timedRun(simulator, many); });
    return {static_cast<double>(one.spins) / reading.fastestFirst, reading.medianRatio};
}

// Threads 1, 2, 4, 8 and one per core (0), in wall time; three timed runs, so that the library calls the
// benchmark once and the runs taken in turn are read once.
void scalingThreads(benchmark::internal::Benchmark* bench) {
    for (int threads : {1, 2, 4, 8, 0}) bench->Arg(threads);
    bench->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

// The argument is the thread count; 0 stands for one per core.
void SimulateScaling(benchmark::State& state, const std::string& file) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, file, simulator)) return;
    int threads = threadsOf(state);
    wins::SimulationRequest request = scalingRequest(threads);
    double seconds = 0;
    for (auto _ : state) seconds += timedRun(*simulator, request);
    double rate = static_cast<double>(state.iterations()) * static_cast<double>(request.spins) / seconds;
    ScalingReading reading = readScaling(*simulator, threads);
    state.counters["spins/s"] = rate;
    state.counters["linear"] = reading.linear;
    state.counters["1-thread/s"] = reading.oneThread;
    state.counters["threads"] = threads;
}
BENCHMARK_CAPTURE(SimulateScaling, sandcove_shape, BENCH_MACHINE)->Apply(scalingThreads);
BENCHMARK_CAPTURE(SimulateScaling, sandcove, SHIPPED_MACHINE)->Apply(scalingThreads);

constexpr int DRAWS_PER_ITEM_BATCH = 1000;

template <typename Source>
void drawBatches(benchmark::State& state, Source& source) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, BENCH_MACHINE, simulator)) return;
    const wins::ReelDraw& reel = simulator->reelDraw(0);
    for (auto _ : state) {
        for (int draw = 0; draw < DRAWS_PER_ITEM_BATCH; ++draw) benchmark::DoNotOptimize(source.draw(reel));
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITEM_BATCH);
}

void SimulateDrawsMersenne(benchmark::State& state) {
    wins::MersenneSource source(1);
    drawBatches(state, source);
}
BENCHMARK(SimulateDrawsMersenne);

void SimulateDrawsNative(benchmark::State& state) {
    wins::NativeSource source(wins::chunkState(1, 0));
    drawBatches(state, source);
}
BENCHMARK(SimulateDrawsNative);

void SimulateDrawsCrypto(benchmark::State& state) {
    wins::CryptoSource source;
    drawBatches(state, source);
}
BENCHMARK(SimulateDrawsCrypto);

// The argument is the source: 0 native, 1 Mersenne Twister, 2 crypto, each through RNGManager.
void SimulateDrawsComponentSource(benchmark::State& state) {
    auto rng = static_cast<core::pRNGs>(state.range(0));
    engine::Random::initState(1);
    core::RNGManager::seed(1);
    wins::ManagerSource source(rng, nullptr);
    drawBatches(state, source);
    state.SetLabel(core::toString(rng));
}
BENCHMARK(SimulateDrawsComponentSource)->Arg(0)->Arg(1)->Arg(2);

void SimulateSpinsCrypto(benchmark::State& state) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, BENCH_MACHINE, simulator)) return;
    wins::CryptoSource source;
    spinBatches(state, *simulator, source);
}
BENCHMARK(SimulateSpinsCrypto);

void SimulateSpinsNative(benchmark::State& state) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, BENCH_MACHINE, simulator)) return;
    wins::NativeSource source(wins::chunkState(1, 0));
    spinBatches(state, *simulator, source);
}
BENCHMARK(SimulateSpinsNative);

// The argument is the source, as for SimulateDrawsComponentSource.
void SimulateSpinsComponentSource(benchmark::State& state) {
    std::optional<wins::SpinSimulator> simulator;
    if (!loadSimulator(state, BENCH_MACHINE, simulator)) return;
    auto rng = static_cast<core::pRNGs>(state.range(0));
    engine::Random::initState(1);
    core::RNGManager::seed(1);
    wins::ManagerSource source(rng, nullptr);
    spinBatches(state, *simulator, source);
    state.SetLabel(core::toString(rng));
}
BENCHMARK(SimulateSpinsComponentSource)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
