// The captions of the jackpot pots' readouts: each names its pearls and says
// that the pot is won only on all of the machine's lines ("5 PEARLS · ALL 20
// LINES"), in a size that keeps the line inside its panel in both orientations.
#pragma once

namespace core {
class Slot;
}

namespace engine {
class Engine;
}

namespace sandcove {

// Rewrites the captions of the pot readouts the HUD has built (Pot5Caption, Pot6Caption, Pot7Caption).
void captionPotsWithLines(engine::Engine& engine, const core::Slot& slot);

}  // namespace sandcove
