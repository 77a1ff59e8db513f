// One simulation shared by the ranks of an MPI job (`mpirun -n N sandcove
// simulate ...`), with the same result as one process of the same seed.
//
// Rank 0 deals the chunks: its own workers take them one by one, and each
// other rank asks for a block of chunk numbers whenever its queue runs low,
// so a fast host takes more blocks than a slow one and all finish together.
// Blocks are dealt from chunk 0 up, as one process's threads take them.
//
//   without a stop rule   each rank adds its chunks into one tally and sends
//                         it to rank 0 when it runs out of chunks; the merge
//                         does not depend on which rank ran which chunk;
//   with a stop rule      every finished chunk's tally goes to rank 0, which
//                         adds them in chunk order and asks the rule after
//                         each, exactly as one process does, and tells every
//                         rank to stop once it holds.
//
// A chunk that stops on a scatter count beyond its pays ends the dealing; the
// ranks finish the chunks they hold, and rank 0 reports the stop of the
// lowest such chunk, as one process does.
//
// Every MPI call is checked: a failed one throws RankFailure. A rank that dies
// makes mpirun end the whole job, so no rank waits for it for ever. A rank
// that stops without dying (SIGSTOP, a host that no longer answers) is given
// up on: the ranks say they are alive several times a second while they run,
// and rank 0 throws RankFailure once one has sent nothing for longestSilence;
// before the run, a rank waits as long for the others to agree on it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "returns/simulator/simulation_runner.h"
#include "returns/simulator/spin_simulator.h"

namespace wins {

// An MPI call that failed, or a message that makes no sense.
class RankFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where mpirun placed this process, as the environment it sets says.
struct RankLaunch {
    int rank = 0;
    // The ranks of the job on this host.
    int ranksOnHost = 1;
};

// This process's place in the job mpirun started it in; none when mpirun did not start it. MPI itself is not
// started.
std::optional<RankLaunch> launchedRank();

// The tally as words, and back into a tally of the simulator's cells (RankFailure when the words do not fit).
std::vector<std::uint64_t> packTally(const SpinTally& tally);
SpinTally unpackTally(const SpinSimulator& simulator, const std::uint64_t* words, std::size_t count);

// How long rank 0 waits for word from a rank that has not finished before it gives up on the run.
inline constexpr std::chrono::milliseconds LONGEST_RANK_SILENCE{60'000};

// MPI for the life of the object: started with threads funnelled through the constructing thread, which makes
// every MPI call, and finalised at the end.
class SimulationRanks {
public:
    // Throws RankFailure when MPI does not start.
    explicit SimulationRanks(std::chrono::milliseconds longestSilence = LONGEST_RANK_SILENCE);
    ~SimulationRanks();
    SimulationRanks(const SimulationRanks&) = delete;
    SimulationRanks& operator=(const SimulationRanks&) = delete;

    int rank() const { return rank_; }
    int size() const { return size_; }

    // The highest of every rank's code, on every rank (0 when all are 0).
    int highestCode(int code) const;
    // Rank 0's text, on every rank.
    std::string rootText(const std::string& text) const;
    // Both throw RankFailure when the other ranks have not joined in within longestSilence.

    // Runs the request over the ranks, each with request.threads threads. On rank 0 the whole run's result, its
    // onProgress counting the spins of every rank; on the others an empty tally. Throws RankFailure (on rank 0 too
    // when a rank falls silent), and what runSimulation throws.
    SimulationRun run(const SpinSimulator& simulator, const SimulationRequest& request,
                      const std::function<void(std::uint64_t)>& onProgress) const;

    // Ends every rank of the job with this exit code.
    [[noreturn]] void abort(int code) const;

private:
    // How long this rank waits for the others to join a call of every rank.
    std::chrono::milliseconds patience() const;

    std::chrono::milliseconds longestSilence_;
    int rank_ = 0;
    int size_ = 1;
};

}  // namespace wins
