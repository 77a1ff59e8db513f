#include "theme/leveling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/loop/engine.h"
#include "theme/machine_lookup.h"

namespace theme {
namespace {

constexpr std::int64_t INT_CAP = std::numeric_limits<int>::max();

// The experience at which a level begins, capped at the largest int.
int levelStart(std::int64_t level, int xpBase) { return static_cast<int>(std::min(level * level * xpBase, INT_CAP)); }

}  // namespace

int Leveling::computeLevel() {
    if (xpBase <= 0) {
        xpToCurrent = 0;
        xpToNext = 0;
        percentToNext = 0;
        return 0;
    }
    // A negative experience (a damaged store) counts as none.
    int q = std::max(currentXP / xpBase, 0);
    int level = static_cast<int>(std::floor(std::sqrt(static_cast<float>(q)))) + 1;
    xpToCurrent = levelStart(level - 1, xpBase);
    xpToNext = levelStart(level, xpBase);
    percentToNext = static_cast<float>(currentXP - xpToCurrent) / static_cast<float>(xpToNext - xpToCurrent);
    return level;
}

int Leveling::GetLevel() { return xpBase == 0 ? 0 : computeLevel(); }

void Leveling::AwardXp(int amount) {
    currentXP = static_cast<int>(std::clamp(std::int64_t{currentXP} + amount, std::int64_t{0}, INT_CAP));
    computeLevel();
    showProgress();
    engine().settings().setInt(XP_KEY, currentXP);
}

void Leveling::showProgress() {
    if (xpMeter == nullptr) return;
    // The meter carries this component, so its progress is this one's.
    xpMeter->transform().setLocalScale({percentToNext, 1, 1});
}

void Leveling::onStarted() {
    slot = findMachineFor(*this, "experience starts at 0");
    if (!creditsPersist(slot)) return;
    computeLevel();
    AwardXp(engine().settings().getInt(XP_KEY, 0));
    // Switching the meter off and on lets the components on it redraw the restored bar.
    if (xpMeter != nullptr) {
        xpMeter->setActive(false);
        xpMeter->setActive(true);
    }
}

void Leveling::remapReferences(const engine::CopyMap& copies) { xpMeter = copies.map(xpMeter); }

}  // namespace theme
