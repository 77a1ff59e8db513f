// The moments of play that a full-screen ad must not cut into, for the whole
// game: the lucky wheel from the spin press until its prize is credited (the
// wheel turning, the prize on show, the coins counted), and a slot machine's
// spin until its win is counted up (reels turning or stopping, credits counting).
// One persistent component holds ads off through all of them
// (engine/loop/interruptions.h).
#pragma once

#include <vector>

#include "engine/loop/interruptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace sandcove {

class PlayUnderWay : public engine::Component, public engine::InterruptionHold {
public:
    PlayUnderWay() = default;
    PlayUnderWay(const PlayUnderWay& other) : Component(other), InterruptionHold(other) {}

    bool holdsInterruptions() const override;

private:
    // The machines of the loaded scenes, kept between checks.
    mutable std::vector<core::Slot*> machines_;
};

// Puts the component on a persistent object of its own.
void addPlayUnderWay(engine::Engine& engine);

}  // namespace sandcove
