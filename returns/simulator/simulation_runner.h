// Running a simulation over many threads with a result that does not depend
// on how many there are.
//
// The spins are cut into chunks of SPINS_PER_CHUNK (the last one shorter).
// Every chunk draws from its own generator, whose state follows from the
// seed and the chunk's number alone:
//   mt      MersenneTwister seeded with the key {seed, chunk}
//   native  PseudoRandom with the state chunkState(seed, chunk)
//   crypto  the kernel source: nothing to seed, every run differs
// Worker threads take chunk numbers from a shared counter; each adds its
// chunks' tallies into its own, and the workers' tallies are merged at the
// end. A tally merge is independent of order (SpinTally), so for a seed the
// result is the same with 1 thread or 64.
//
// A request with a stop rule (enough) also keeps the finished chunks aside
// and adds them to a running total in chunk order; the rule is asked after
// each chunk so added, and the run ends at the first chunk where it holds.
// The chunks past that one are dropped, so the stopping point, like the
// result, follows from the seed alone and not from the threads' timing.
//
// A run whose scatter count goes beyond a pay table stops taking chunks. The
// chunks are taken in their order and those already taken are finished, so
// every chunk below the lowest that stops is run, and the run reports the
// stop of that lowest chunk, whichever thread met it first.
//
// A run may be one process's share of a larger one (simulation_ranks.h): a
// ChunkDealer then hands out the chunk numbers and takes the finished
// chunks' tallies in place of the running total in chunk order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/slot_types.h"
#include "returns/simulator/spin_simulator.h"

namespace wins {

inline constexpr std::uint64_t SPINS_PER_CHUNK = 4096;
// The chunk number must fit in one word of the Mersenne key.
inline constexpr std::uint64_t MOST_SPINS = SPINS_PER_CHUNK * 0x7FFFFFFFULL;

// Where the workers of a run that is part of a larger one take their chunks from. take() and finished() are called
// from the worker threads, at once; poll() from the thread that called runSimulation, between short waits.
class ChunkDealer {
public:
    virtual ~ChunkDealer() = default;
    // The next chunk to run; none when there is no more for this process. May wait for poll() to get more.
    virtual std::optional<std::uint64_t> take() = 0;
    // With a stop rule: a finished chunk's tally, handed over in place of the running total in chunk order.
    virtual void finished(std::uint64_t chunk, const SpinTally& tally) = 0;
    // Called about every millisecond while the workers run, with the spins done here so far.
    virtual void poll(std::uint64_t spinsDone) = 0;
    // The run here takes no more chunks (a chunk stopped on a scatter beyond its pays, a worker or poll() failed):
    // take() returns none from now on. Called from the same thread as poll(); must not throw.
    virtual void stop() noexcept = 0;
};

// The total of chunks 0 to k, added as they come in any order and asked the stop rule after each chunk in turn.
class ChunksInOrder {
public:
    ChunksInOrder(SpinTally empty, std::function<bool(const SpinTally&)> enough)
        : total_(std::move(empty)), enough_(std::move(enough)) {}

    // Adds a finished chunk, with those after it that were waiting for it; true once the total is final (the rule
    // held, or a chunk stopped on a scatter beyond its pays). Chunks given after that are dropped.
    bool add(std::uint64_t chunk, const SpinTally& tally);
    bool final() const { return final_; }
    bool enoughReached() const { return enoughReached_; }
    // The chunks added up: 0 to this - 1.
    std::uint64_t chunksAdded() const { return nextChunk_; }
    const SpinTally& total() const { return total_; }
    SpinTally takeTotal() { return std::move(total_); }

private:
    std::map<std::uint64_t, SpinTally> waiting_;
    std::uint64_t nextChunk_ = 0;
    SpinTally total_;
    std::function<bool(const SpinTally&)> enough_;
    bool final_ = false;
    bool enoughReached_ = false;
};

struct SimulationRequest {
    core::pRNGs source = core::pRNGs::RngMersenneTwister;
    std::uint32_t seed = 0;
    std::uint64_t spins = 0;
    // At least 1; never more than there are chunks.
    int threads = 1;
    // When set, asked with the total of chunks 0 to k after each chunk k in turn: true ends the run there.
    std::function<bool(const SpinTally&)> enough;
    // When set, the chunks come from it rather than from 0 up (it must outlive the run).
    ChunkDealer* dealer = nullptr;
};

struct SimulationRun {
    SpinTally tally;
    // Wall-clock seconds of the spins.
    double seconds = 0;
    int threads = 0;
    // Whether the request's stop rule held at a chunk boundary, ending the run there.
    bool enoughReached = false;
    // With tally.clampedSet set: the chunk that stopped on it, the lowest that did.
    std::uint64_t clampedChunk = 0;
};

// The state of a chunk's native generator: the seed and the chunk number mixed (splitmix64's finaliser).
std::uint64_t chunkState(std::uint32_t seed, std::uint64_t chunk);

// Runs the request; onProgress(spins done) is called on the calling thread about ten times a second and once at
// the end. A run whose scatter count goes beyond a pay table stops early with tally.clampedSet set. Throws what a
// source throws (std::runtime_error when the kernel refuses random bytes), and what the dealer throws.
// With a dealer and a stop rule, the chunks go to the dealer and the run's tally holds nothing.
SimulationRun runSimulation(const SpinSimulator& simulator, const SimulationRequest& request,
                            const std::function<void(std::uint64_t)>& onProgress = {});

}  // namespace wins
