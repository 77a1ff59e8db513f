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
#pragma once

#include <cstdint>
#include <functional>

#include "core/slot_types.h"
#include "wins/spin_simulator.h"

namespace wins {

inline constexpr std::uint64_t SPINS_PER_CHUNK = 4096;
// The chunk number must fit in one word of the Mersenne key.
inline constexpr std::uint64_t MOST_SPINS = SPINS_PER_CHUNK * 0x7FFFFFFFULL;

struct SimulationRequest {
    core::pRNGs source = core::pRNGs::RngMersenneTwister;
    std::uint32_t seed = 0;
    std::uint64_t spins = 0;
    // At least 1; never more than there are chunks.
    int threads = 1;
    // When set, asked with the total of chunks 0 to k after each chunk k in turn: true ends the run there.
    std::function<bool(const SpinTally&)> enough;
};

struct SimulationRun {
    SpinTally tally;
    // Wall-clock seconds of the spins.
    double seconds = 0;
    int threads = 0;
    // Whether the request's stop rule held at a chunk boundary, ending the run there.
    bool enoughReached = false;
};

// The state of a chunk's native generator: the seed and the chunk number mixed (splitmix64's finaliser).
std::uint64_t chunkState(std::uint32_t seed, std::uint64_t chunk);

// Runs the request; onProgress(spins done) is called on the calling thread about ten times a second and once at
// the end. A run whose scatter count goes beyond a pay table stops early with tally.clampedSet set. Throws what a
// source throws (std::runtime_error when the kernel refuses random bytes).
SimulationRun runSimulation(const SpinSimulator& simulator, const SimulationRequest& request,
                            const std::function<void(std::uint64_t)>& onProgress = {});

}  // namespace wins
