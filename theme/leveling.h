// Leveling: turns the experience the player earns into a level and a
// progress bar.
//
// Level L begins at (L - 1)^2 * xpBase experience, so each level takes two
// xpBase more than the one before. The level is computed on demand and never
// stored; only the experience is, under "CurrentXP", after every award. It is
// read back when the component starts if the machine's credits persist.
//
// The bar is the meter object: its horizontal scale is the progress through
// the current level, 0 to below 1. The meter normally carries this component.
//
// Products are taken in 64 bits and capped at the largest 32-bit value, and
// experience saturates there, so a very long career never overflows; an
// xpBase of 0 or less means no levels: level 0 and no progress.
#pragma once

#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace theme {

class Leveling : public engine::Component {
public:
    // Stored key of the experience points.
    static constexpr const char* XP_KEY = "CurrentXP";

    int xpBase = 50;
    int currentXP = 0;
    int xpToNext = 0;
    int xpToCurrent = 0;
    float percentToNext = 0;
    engine::SceneObject* xpMeter = nullptr;
    core::Slot* slot = nullptr;

    // Returns the level for currentXP and refreshes xpToCurrent, xpToNext and percentToNext.
    int computeLevel();
    // The level, or 0 when xpBase is 0.
    int GetLevel();
    // Adds experience, refreshes the level and the bar, and stores the experience.
    void AwardXp(int amount);

protected:
    void onStarted() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void showProgress();
};

}  // namespace theme
