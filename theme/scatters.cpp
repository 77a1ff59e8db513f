#include "theme/scatters.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"
#include "theme/machine_lookup.h"

namespace theme {

int Scatters::GetScatter(int scatter) const { return isPot(scatter) ? scatters[static_cast<std::size_t>(scatter)] : 0; }

void Scatters::ResetScatter(int scatter) {
    if (!isPot(scatter)) return;
    auto pot = static_cast<std::size_t>(scatter);
    scatters[pot] = scatterResets[pot];
}

void Scatters::SaveScatters() {
    engine::Settings& settings = engine().settings();
    for (std::size_t pot = 0; pot < scatters.size(); ++pot) settings.setInt(POT_KEYS[pot], scatters[pot]);
}

void Scatters::onStarted() {
    slot = findMachine(engine());
    if (slot == nullptr) engine::logError("Scatters: no object named Sandcove carries a Slot; the pots start afresh");
    bool restore = creditsPersist(slot);
    const engine::Settings& settings = engine().settings();
    for (std::size_t pot = 0; pot < scatters.size(); ++pot) {
        scatters[pot] = restore ? settings.getInt(POT_KEYS[pot], RESET_VALUES[pot]) : RESET_VALUES[pot];
    }
    scatterResets = RESET_VALUES;
    const engine::FrameTime& time = engine().time();
    growthFrom_ = time.time - static_cast<double>(time.deltaTime);
    growthDraws_ = 0;
}

void Scatters::onUpdate() {
    // Counted from the start rather than summed frame by frame, so that no rounding of the frames' lengths ever
    // adds or drops a draw; a frame a hair short of a sixtieth still completes it.
    constexpr double SLACK_DRAWS = 1e-3;
    const double passed = engine().time().time - growthFrom_;
    const auto due = static_cast<long long>(std::floor(passed * GROWTH_DRAWS_PER_SECOND + SLACK_DRAWS));
    for (; growthDraws_ < due; ++growthDraws_) growOnce();
    SaveScatters();
}

void Scatters::growOnce() {
    if (engine::Random::range(1, 10000) < GROWTH_THRESHOLD) return;
    int& pot = scatters[static_cast<std::size_t>(engine::Random::range(0, POT_COUNT))];
    // A pot stops at the largest amount a pay can carry instead of wrapping to a negative one.
    if (pot == std::numeric_limits<int>::max()) return;
    ++pot;
    if (pot == std::numeric_limits<int>::max()) {
        engine::logError("Scatters: a jackpot pot reached " + std::to_string(pot) + " credits and grows no further");
    }
}

}  // namespace theme
