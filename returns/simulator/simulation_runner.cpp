#include "returns/simulator/simulation_runner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "returns/simulator/simulation_sources.h"
#include "returns/simulator/spin_simulator_inline.h"

namespace wins {
namespace {

constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(100);
// How often a dealer is polled: well within the time of one chunk.
constexpr auto DEALER_INTERVAL = std::chrono::milliseconds(1);

// What the workers share.
struct Shared {
    const SpinSimulator& simulator;
    const SimulationRequest& request;
    std::uint64_t chunks = 0;
    std::atomic<std::uint64_t> nextChunk{0};
    std::atomic<std::uint64_t> spinsDone{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::exception_ptr failure;
    // With a stop rule and no dealer: the total in chunk order.
    std::optional<ChunksInOrder> inOrder;
    // The lowest chunk that stopped on a scatter beyond its pays, with its set and count.
    std::optional<std::uint64_t> clampedChunk;
    int clampedSet = -1;
    int clampedCount = 0;
};

// Keeps the stop of a chunk whose scatter count went beyond its pays when it is the lowest so far. Called with the
// mutex held.
void noteClamp(Shared& shared, std::uint64_t chunk, const SpinTally& tally) {
    if (shared.clampedChunk && *shared.clampedChunk < chunk) return;
    shared.clampedChunk = chunk;
    shared.clampedSet = tally.clampedSet;
    shared.clampedCount = tally.clampedCount;
}

std::optional<std::uint64_t> takeChunk(Shared& shared) {
    if (shared.request.dealer) return shared.request.dealer->take();
    std::uint64_t chunk = shared.nextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= shared.chunks) return std::nullopt;
    return chunk;
}

std::uint64_t runChunk(Shared& shared, std::uint64_t chunk, std::uint64_t spins, SpinGrid& grid, SpinTally& tally,
                       CryptoSource& crypto) {
    const SpinSimulator& simulator = shared.simulator;
    std::uint32_t seed = shared.request.seed;
    switch (shared.request.source) {
        case core::pRNGs::RngMersenneTwister: {
            std::array<std::int32_t, 2> key{static_cast<std::int32_t>(seed), static_cast<std::int32_t>(chunk)};
            MersenneSource source{std::span<const std::int32_t>(key)};
            return simulator.run(source, spins, grid, tally);
        }
        case core::pRNGs::RngNative: {
            NativeSource source(chunkState(seed, chunk));
            return simulator.run(source, spins, grid, tally);
        }
        case core::pRNGs::RngCrypto:
            return simulator.run(crypto, spins, grid, tally);
    }
    return 0;
}

// Where a finished chunk goes: the dealer or the total in chunk order (with a stop rule), else the thread's total.
void keepChunk(Shared& shared, std::uint64_t chunk, const SpinTally& chunkTally, SpinTally& total) {
    bool clamped = chunkTally.clampedSet >= 0;
    if (shared.request.enough && shared.request.dealer) {
        shared.request.dealer->finished(chunk, chunkTally);
    } else if (shared.request.enough) {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.inOrder->add(chunk, chunkTally)) shared.stop = true;
        return;
    } else {
        total.merge(chunkTally);
    }
    if (!clamped) return;
    std::lock_guard<std::mutex> lock(shared.mutex);
    noteClamp(shared, chunk, chunkTally);
    shared.stop = true;
}

// A worker's own total, on cache lines of its own: the workers add their chunks into their totals at once, and
// totals side by side in one array would share the lines at their edges.
struct alignas(64) WorkerTotal {
    SpinTally tally;
};

void work(Shared& shared, SpinTally& total) {
    try {
        SpinGrid grid = shared.simulator.makeGrid();
        SpinTally chunkTally = shared.simulator.makeTally();
        CryptoSource crypto;
        while (!shared.stop.load(std::memory_order_relaxed)) {
            std::optional<std::uint64_t> chunk = takeChunk(shared);
            if (!chunk) break;
            std::uint64_t first = *chunk * SPINS_PER_CHUNK;
            std::uint64_t spins = std::min(SPINS_PER_CHUNK, shared.request.spins - first);
            chunkTally.restart(*chunk);
            std::uint64_t done = runChunk(shared, *chunk, spins, grid, chunkTally, crypto);
            shared.spinsDone.fetch_add(done, std::memory_order_relaxed);
            keepChunk(shared, *chunk, chunkTally, total);
        }
    } catch (...) {
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.failure) shared.failure = std::current_exception();
        shared.stop = true;
    }
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (--shared.running == 0) shared.finished.notify_all();
}

// Waits on the calling thread for the workers to end, reporting progress, and with a dealer polling it.
void waitForWorkers(Shared& shared, const std::function<void(std::uint64_t)>& onProgress) {
    ChunkDealer* dealer = shared.request.dealer;
    auto interval = dealer ? DEALER_INTERVAL : PROGRESS_INTERVAL;
    auto nextProgress = std::chrono::steady_clock::now() + PROGRESS_INTERVAL;
    bool dealerStopped = false;
    std::unique_lock<std::mutex> lock(shared.mutex);
    while (!shared.finished.wait_for(lock, interval, [&] { return shared.running == 0; })) {
        lock.unlock();
        std::uint64_t done = shared.spinsDone.load(std::memory_order_relaxed);
        if (dealer && shared.stop.load() && !dealerStopped) {
            dealer->stop();
            dealerStopped = true;
        }
        if (dealer) dealer->poll(done);
        auto now = std::chrono::steady_clock::now();
        if (onProgress && (!dealer || now >= nextProgress)) {
            onProgress(done);
            nextProgress = now + PROGRESS_INTERVAL;
        }
        lock.lock();
    }
}

}  // namespace

std::uint64_t chunkState(std::uint32_t seed, std::uint64_t chunk) {
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32 | (chunk & 0xFFFFFFFFULL)) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

SimulationRun runSimulation(const SpinSimulator& simulator, const SimulationRequest& request,
                            const std::function<void(std::uint64_t)>& onProgress) {
    Shared shared{simulator, request};
    if (request.enough && !request.dealer) shared.inOrder.emplace(simulator.makeTally(), request.enough);
    shared.chunks = (request.spins + SPINS_PER_CHUNK - 1) / SPINS_PER_CHUNK;
    int threads = static_cast<int>(
        std::clamp<std::uint64_t>(shared.chunks, 1, static_cast<std::uint64_t>(std::max(request.threads, 1))));
    std::vector<WorkerTotal> totals(static_cast<std::size_t>(threads), WorkerTotal{simulator.makeTally()});
    shared.running = threads;

    auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&shared, &totals, i] { work(shared, totals[static_cast<std::size_t>(i)].tally); });
    }
    try {
        waitForWorkers(shared, onProgress);
    } catch (...) {
        // The dealer failed: the workers end with the chunks they hold, and the failure goes to the caller.
        shared.stop = true;
        if (request.dealer) request.dealer->stop();
        for (std::thread& worker : workers) worker.join();
        throw;
    }
    for (std::thread& worker : workers) worker.join();
    auto ended = std::chrono::steady_clock::now();
    if (shared.failure) std::rethrow_exception(shared.failure);

    SimulationRun run;
    if (shared.inOrder) {
        run.enoughReached = shared.inOrder->enoughReached();
        run.tally = shared.inOrder->takeTotal();
        if (run.tally.clampedSet >= 0) run.clampedChunk = shared.inOrder->chunksAdded() - 1;
    } else {
        run.tally = simulator.makeTally();
        for (const WorkerTotal& total : totals) run.tally.merge(total.tally);
        if (shared.clampedChunk) {
            run.tally.clampedSet = shared.clampedSet;
            run.tally.clampedCount = shared.clampedCount;
            run.clampedChunk = *shared.clampedChunk;
        }
    }
    run.seconds = std::chrono::duration<double>(ended - started).count();
    run.threads = threads;
    if (onProgress) onProgress(run.tally.spins);
    return run;
}

bool ChunksInOrder::add(std::uint64_t chunk, const SpinTally& tally) {
    if (final_ || chunk < nextChunk_) return final_;
    waiting_.emplace(chunk, tally);
    for (auto next = waiting_.find(nextChunk_); next != waiting_.end(); next = waiting_.find(nextChunk_)) {
        total_.merge(next->second);
        bool clamped = next->second.clampedSet >= 0;
        waiting_.erase(next);
        ++nextChunk_;
        enoughReached_ = !clamped && enough_(total_);
        if (clamped || enoughReached_) {
            final_ = true;
            waiting_.clear();
            break;
        }
    }
    return final_;
}

}  // namespace wins
