// Interruptions that cover the whole game (a full-screen ad) wait for a
// natural break in play. A component that is in the middle of something the
// player follows to its end (a turning wheel, coins being counted, reels in
// motion) implements InterruptionHold beside Component and says so while it
// lasts; the interruption waits until none does.
#pragma once

#include <vector>

namespace engine {

class Engine;

class InterruptionHold {
public:
    // True while an interruption now would cut into what the player follows.
    virtual bool holdsInterruptions() const = 0;

protected:
    InterruptionHold() = default;
    InterruptionHold(const InterruptionHold&) = default;
    InterruptionHold& operator=(const InterruptionHold&) = default;
    ~InterruptionHold() = default;
};

// True when no active and enabled component of the loaded scenes holds interruptions off. The list is the
// caller's, kept between calls so that a check each frame allocates nothing once warm.
bool atNaturalBreak(const Engine& engine, std::vector<InterruptionHold*>& holds);

}  // namespace engine
