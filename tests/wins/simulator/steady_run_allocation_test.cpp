// A steady run of the simulator makes no heap allocation per spin: once a thread's grid and tally are made, its
// spins only write into them, so the simulation's speed does not hang on the allocator and its threads do not
// meet in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/machine_file.h"
#include "returns/simulator/simulation_runner.h"
#include "returns/simulator/simulation_sources.h"
#include "returns/simulator/spin_simulator_inline.h"
#include "support/allocation_counter.h"

namespace wins {
namespace {

// The shipped machine: capped symbols, two scatter sets, a wild and a linked chain, so that the draw's refusals,
// the scatter counts and the line pays all take part.
const std::string SHIPPED_MACHINE = SANDCOVE_FIXTURES "/../../assets/machines/sandcove.json";

constexpr std::uint64_t WARM_UP_SPINS = SPINS_PER_CHUNK;
constexpr std::uint64_t STEADY_SPINS = 16 * SPINS_PER_CHUNK;

std::optional<SpinSimulator> shippedSimulator() {
    auto machine = core::readMachineFile(SHIPPED_MACHINE);
    EXPECT_TRUE(machine.ok()) << SHIPPED_MACHINE;
    if (!machine) return std::nullopt;
    const core::SlotConfig& config = machine.value().slot;
    auto simulator = SpinSimulator::create(config, 0, static_cast<int>(config.lines.size()));
    EXPECT_TRUE(simulator.ok()) << (simulator ? "" : simulator.error().message);
    if (!simulator) return std::nullopt;
    return std::move(simulator.value());
}

template <typename Source>
void expectSteadyRunAllocatesNothing(const SpinSimulator& simulator, Source& source) {
    SpinGrid grid = simulator.makeGrid();
    std::optional<SpinTally> tally;
    {
        // The tally's own tables are heap memory: seeing them counted shows the counter is live in this program.
        testsupport::AllocationCounter counter;
        tally.emplace(simulator.makeTally());
        ASSERT_GT(counter.count(), 0U);
    }
    ASSERT_EQ(simulator.run(source, WARM_UP_SPINS, grid, *tally), WARM_UP_SPINS);

    testsupport::AllocationCounter counter;
    std::uint64_t done = simulator.run(source, STEADY_SPINS, grid, *tally);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(done, STEADY_SPINS);
    EXPECT_EQ(tally->spins, WARM_UP_SPINS + STEADY_SPINS);
}

TEST(SteadyRunAllocation, SpinsOfTheMersenneSourceAllocateNothing) {
    std::optional<SpinSimulator> simulator = shippedSimulator();
    ASSERT_TRUE(simulator);
    MersenneSource source(7);
    expectSteadyRunAllocatesNothing(*simulator, source);
}

TEST(SteadyRunAllocation, SpinsOfTheNativeSourceAllocateNothing) {
    std::optional<SpinSimulator> simulator = shippedSimulator();
    ASSERT_TRUE(simulator);
    NativeSource source(chunkState(7, 0));
    expectSteadyRunAllocatesNothing(*simulator, source);
}

}  // namespace
}  // namespace wins
