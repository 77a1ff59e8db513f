/*
 * Keeps the jackpot pots, their growth and their storage. onStarted fills them from the settings
 * or the reset values; then each frame may add one to a single pot and stores them all. A payer
 * reads a pot with GetScatter before calling ResetScatter.
 */
#include "theme/scatters.h"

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
        // A key not stored yet falls back to that pot's reset value.
        scatters[pot] = restore ? settings.getInt(POT_KEYS[pot], RESET_VALUES[pot]) : RESET_VALUES[pot];
    }
    scatterResets = RESET_VALUES;
}

void Scatters::onUpdate() {
    growOneFrame();
    SaveScatters();
}

void Scatters::growOneFrame() {
    if (engine::Random::range(1, 10000) < GROWTH_THRESHOLD) return;
    // The result is used as an index, so this relies on range leaving out its upper bound.
    ++scatters[static_cast<std::size_t>(engine::Random::range(0, POT_COUNT))];
}

}  // namespace theme
