// Spins at different frame rates: the reels take the same steps in the same order, land the same symbols and
// come to rest when their configured time is up, within one frame; a long frame that holds several steps runs
// them all, and the scatter report of a final step still comes between its start and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/support/test_machine.h"

namespace core {
namespace {

struct SpinRecord {
    // The reel events of the spin in the order they came: "land 2", "scatter 2", "rest 2".
    std::vector<std::string> events;
    std::vector<std::vector<int>> columns;
    // From the spin to the frame in which its last reel came to rest.
    double seconds = 0;
    bool anticipated = false;
};

// The fixture's scatter symbol.
constexpr std::size_t SCATTER = 5;

int reelIndexOf(const engine::SceneObject* symbol) {
    const engine::SceneObject* reel = symbol != nullptr ? symbol->parent() : nullptr;
    const auto* component = reel != nullptr ? reel->getComponent<SlotReel>() : nullptr;
    return component != nullptr ? component->reelIndex : 0;
}

// Seeded spins of the five-reel fixture (scatters that call for anticipation) on a clock of the given step.
std::vector<SpinRecord> spinsAt(double step, float easeOutTime, int spins) {
    RNGManager::seed(20270101);
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(step)};
    Slot& slot = testsupport::loadFixtureMachine(engine, "five_by_five.json");
    slot.easeOutTime = easeOutTime;
    // Scatters often enough that some spins call for anticipation and its steps of half the time.
    slot.reelFrequencies[SCATTER].freq.assign(static_cast<std::size_t>(slot.numberOfReels), 8);
    std::vector<SpinRecord> records;
    double restedAt = 0;
    auto note = [&records](const std::string& what, int reel) {
        records.back().events.push_back(what + " " + std::to_string(reel));
    };
    auto land = Slot::OnReelLand.add([&](int reel) { note("land", reel); });
    auto scatter = Slot::OnScatterSymbolLanded.add(
        [&](engine::SceneObject* symbol, int) { note("scatter", reelIndexOf(symbol)); });
    auto anticipation =
        Slot::OnAnticipationScatterBegin.add([&](const SlotScatterHitData&) { records.back().anticipated = true; });
    auto rest = SlotReel::OnReelDoneSpinning.add([&](int reel) {
        note("rest", reel);
        restedAt = engine.time().time;
    });
    for (int spin = 0; spin < spins; ++spin) {
        records.emplace_back();
        const double start = engine.time().time;
        slot.spin(true);
        testsupport::runUntilRest(engine, slot, 100000);
        records.back().seconds = restedAt - start;
        for (int key = 0; key < slot.numberOfReels; ++key)
            records.back().columns.push_back(testsupport::reelColumn(slot, key));
    }
    Slot::OnReelLand.remove(land);
    Slot::OnScatterSymbolLanded.remove(scatter);
    Slot::OnAnticipationScatterBegin.remove(anticipation);
    SlotReel::OnReelDoneSpinning.remove(rest);
    return records;
}

// The last reel's steps and final step, as the machine configures them.
double configuredSeconds(const Slot& slot, float easeOutTime) {
    const int lastReel = slot.numberOfReels;
    const float duration = slot.spinTime + slot.spinTimeIncPerReel * static_cast<float>(lastReel) - 1.0F;
    const int steps = static_cast<int>(duration / slot.spinningSpeed);
    return steps * static_cast<double>(slot.spinningSpeed) + easeOutTime;
}

TEST(SpinFrameRate, SameStepsSymbolsAndLengthAtAnyFrameRate) {
    constexpr int SPINS = 8;
    constexpr double FINEST = 1.0 / 480.0;
    for (float easeOutTime : {0.5F, 0.1F}) {
        const std::vector<SpinRecord> reference = spinsAt(FINEST, easeOutTime, SPINS);
        engine::Engine engine;
        const double configured =
            configuredSeconds(testsupport::loadFixtureMachine(engine, "five_by_five.json"), easeOutTime);
        bool someAnticipated = false;
        bool somePlain = false;
        for (double step : {1.0 / 3.0, 1.0 / 30.0, 1.0 / 60.0, 1.0 / 63.0, 1.0 / 144.0, FINEST}) {
            SCOPED_TRACE(testing::Message() << "ease " << easeOutTime << " s, frames of 1/" << std::round(1 / step));
            const std::vector<SpinRecord> records = spinsAt(step, easeOutTime, SPINS);
            for (int spin = 0; spin < SPINS; ++spin) {
                SCOPED_TRACE(testing::Message() << "spin " << spin);
                const SpinRecord& record = records[spin];
                EXPECT_EQ(record.events, reference[spin].events);
                EXPECT_EQ(record.columns, reference[spin].columns);
                // Each reel reports its scatters between the start and the end of its final step.
                for (std::size_t i = 0; i < record.events.size(); ++i) {
                    const std::string& event = record.events[i];
                    if (event.rfind("scatter", 0) != 0) continue;
                    const std::string reel = event.substr(event.find(' '));
                    const auto before = std::find(record.events.begin(), record.events.begin() + i, "land" + reel);
                    const auto after = std::find(record.events.begin() + i, record.events.end(), "rest" + reel);
                    EXPECT_NE(before, record.events.begin() + i) << event;
                    EXPECT_NE(after, record.events.end()) << event;
                }
                // The spin ends in the frame that holds its end: within one frame of the finest clock's.
                EXPECT_NEAR(record.seconds, reference[spin].seconds, step + FINEST);
                if (record.anticipated) {
                    someAnticipated = true;
                    continue;
                }
                somePlain = true;
                EXPECT_GE(record.seconds, configured - 1e-6);
                EXPECT_LT(record.seconds, configured + step + 1e-6);
            }
        }
        EXPECT_TRUE(someAnticipated && somePlain) << "the seed should give spins with and without anticipation";
    }
}

}  // namespace
}  // namespace core
