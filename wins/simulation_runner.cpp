/*
 * Spreads a simulation's spins over worker threads and joins their tallies into one run. Workers
 * claim chunk numbers from an atomic counter in Shared and play each chunk with runChunk. Without
 * a stop rule each worker sums into its own total, merged after the join; with one, finished
 * chunks go through addInOrder under the mutex. The calling thread meanwhile sleeps on a condition
 * variable and reports progress. The last worker to finish wakes it, also after an exception,
 * which is rethrown once all threads are joined.
 */
#include "wins/simulation_runner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "wins/simulation_sources.h"

namespace wins {
namespace {

constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(100);

// What the workers share.
struct Shared {
    const SpinSimulator& simulator;
    const SimulationRequest& request;
    // Set before the workers start and only read by them, so it needs no lock.
    std::uint64_t chunks = 0;
    std::atomic<std::uint64_t> nextChunk{0};
    // Feeds the progress reports only; the result takes its count from the tally.
    std::atomic<std::uint64_t> spinsDone{0};
    // Looked at between chunks, so a chunk already under way is played on.
    std::atomic<bool> stop{false};
    // Guards running, failure and the in-order fields below while workers are alive.
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::exception_ptr failure;
    // With a stop rule: finished chunks waiting for those before them, the total of chunks 0 to nextInOrder - 1,
    // and whether that total is final (the rule held, or a chunk stopped on a scatter beyond its pays).
    std::map<std::uint64_t, SpinTally> waiting;
    std::uint64_t nextInOrder = 0;
    SpinTally inOrder;
    bool inOrderFinal = false;
    bool enoughReached = false;
};

// Adds a finished chunk to the total in chunk order, with the chunks before it that were waiting for it, and asks
// the stop rule after each one. Called with the mutex held.
void addInOrder(Shared& shared, std::uint64_t chunk, const SpinTally& tally) {
    if (shared.inOrderFinal) return;
    // Stored as a copy, since the worker reuses its tally for the next chunk. If chunk 2 finishes
    // first it waits here; chunk 0 is added at once, and chunk 1 then brings in both 1 and 2.
    shared.waiting.emplace(chunk, tally);
    for (auto next = shared.waiting.find(shared.nextInOrder); next != shared.waiting.end();
         next = shared.waiting.find(shared.nextInOrder)) {
        shared.inOrder.merge(next->second);
        // Read before the erase, which invalidates next.
        bool clamped = next->second.clampedSet >= 0;
        shared.waiting.erase(next);
        ++shared.nextInOrder;
        // After a clamped chunk the rule is not asked, so enoughReached stays false although the
        // run ends.
        shared.enoughReached = !clamped && shared.request.enough(shared.inOrder);
        if (clamped || shared.enoughReached) {
            shared.inOrderFinal = true;
            shared.stop = true;
            shared.waiting.clear();
            return;
        }
    }
}

std::uint64_t runChunk(Shared& shared, std::uint64_t chunk, std::uint64_t spins, SpinGrid& grid, SpinTally& tally,
                       CryptoSource& crypto) {
    const SpinSimulator& simulator = shared.simulator;
    std::uint32_t seed = shared.request.seed;
    switch (shared.request.source) {
        case core::pRNGs::RngMersenneTwister: {
            // The casts keep all bits of the seed: 4000000000 becomes -294967296, still a key word
            // of its own.
            std::array<std::int32_t, 2> key{static_cast<std::int32_t>(seed), static_cast<std::int32_t>(chunk)};
            MersenneSource source{std::span<const std::int32_t>(key)};
            return simulator.run(source, spins, grid, tally);
        }
        case core::pRNGs::RngNative: {
            NativeSource source(chunkState(seed, chunk));
            return simulator.run(source, spins, grid, tally);
        }
        case core::pRNGs::RngCrypto:
            // Uses the worker's own source, so words left in its buffer serve the next chunk.
            return simulator.run(crypto, spins, grid, tally);
    }
    return 0;
}

void work(Shared& shared, SpinTally& total) {
    try {
        SpinGrid grid = shared.simulator.makeGrid();
        SpinTally chunkTally = shared.simulator.makeTally();
        CryptoSource crypto;
        while (!shared.stop.load(std::memory_order_relaxed)) {
            std::uint64_t chunk = shared.nextChunk.fetch_add(1, std::memory_order_relaxed);
            // The counter runs past the last chunk, as workers learn from a number too high that
            // nothing is left.
            if (chunk >= shared.chunks) break;
            std::uint64_t first = chunk * SPINS_PER_CHUNK;
            // With 10000 spins, chunk 2 starts at 8192 and gets the remaining 1808. The check
            // above keeps first below the spin count, so the subtraction cannot wrap.
            std::uint64_t spins = std::min(SPINS_PER_CHUNK, shared.request.spins - first);
            chunkTally.restart(chunk);
            std::uint64_t done = runChunk(shared, chunk, spins, grid, chunkTally, crypto);
            shared.spinsDone.fetch_add(done, std::memory_order_relaxed);
            if (shared.request.enough) {
                std::lock_guard<std::mutex> lock(shared.mutex);
                addInOrder(shared, chunk, chunkTally);
                continue;
            }
            total.merge(chunkTally);
            if (chunkTally.clampedSet >= 0) shared.stop = true;
        }
    } catch (...) {
        // An exception leaving a thread's function would end the program, so the first one is kept
        // for the caller and the others are told to stop.
        std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.failure) shared.failure = std::current_exception();
        shared.stop = true;
    }
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (--shared.running == 0) shared.finished.notify_all();
}

}  // namespace

std::uint64_t chunkState(std::uint32_t seed, std::uint64_t chunk) {
    // Seed and chunk fill separate halves, so seed 1 with chunk 2 starts as 0x0000000100000002.
    // Each later step is reversible, so different pairs give different states while chunk numbers
    // fit in 32 bits.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32 | (chunk & 0xFFFFFFFFULL)) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

SimulationRun runSimulation(const SpinSimulator& simulator, const SimulationRequest& request,
                            const std::function<void(std::uint64_t)>& onProgress) {
    Shared shared{simulator, request};
    shared.inOrder = simulator.makeTally();
    // Rounds up: 4097 spins make 2 chunks, and 0 spins make none.
    shared.chunks = (request.spins + SPINS_PER_CHUNK - 1) / SPINS_PER_CHUNK;
    // 8 requested threads with 3 chunks become 3. With no chunks one worker still starts, finds
    // nothing to do and ends the wait.
    int threads = static_cast<int>(
        std::clamp<std::uint64_t>(shared.chunks, 1, static_cast<std::uint64_t>(std::max(request.threads, 1))));
    std::vector<SpinTally> totals(static_cast<std::size_t>(threads), simulator.makeTally());
    // Must be set before the first worker starts, as each one counts it down when done.
    shared.running = threads;

    auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&shared, &totals, i] { work(shared, totals[static_cast<std::size_t>(i)]); });
    }
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (!shared.finished.wait_for(lock, PROGRESS_INTERVAL, [&] { return shared.running == 0; })) {
            if (!onProgress) continue;
            // Released during the callback so that a slow one does not hold up workers handing in
            // chunks.
            lock.unlock();
            onProgress(shared.spinsDone.load(std::memory_order_relaxed));
            lock.lock();
        }
    }
    // Must come before the rethrow, since destroying a joinable thread ends the program, and
    // before the totals are read without the lock.
    for (std::thread& worker : workers) worker.join();
    auto ended = std::chrono::steady_clock::now();
    if (shared.failure) std::rethrow_exception(shared.failure);

    SimulationRun run;
    if (request.enough) {
        run.tally = std::move(shared.inOrder);
        run.enoughReached = shared.enoughReached;
    } else {
        run.tally = simulator.makeTally();
        for (const SpinTally& total : totals) run.tally.merge(total);
    }
    run.seconds = std::chrono::duration<double>(ended - started).count();
    run.threads = threads;
    // With a stop rule this can be less than an earlier report, which also counted chunks that
    // were then dropped.
    if (onProgress) onProgress(run.tally.spins);
    return run;
}

}  // namespace wins
