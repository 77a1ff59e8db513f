// Scatters: the three progressive jackpot pots.
//
// Pot 0 pays a "Jackpot" win of 5 symbols, pot 1 of 6 and pot 2 of 7. For
// every sixtieth of a second of game time one draw from the engine's random
// range decides whether a pot grows by 1 (49 chances in 9999, about one unit
// every ten seconds), a second draw picks which; the three pots are stored
// every frame. At 60 frames a second that is one draw a frame; at other frame
// rates the pots grow just as fast, a frame making as many draws as the
// sixtieths it completes. When a pot is paid it drops back to its reset value,
// the pot's seed amount (core/jackpot_pots.h: 1000, 10000, 100000). The growth
// follows game time alone, not the stakes: it is slow (about six units a
// minute over the three pots), and the pots are won only on spins that play
// every line.
//
// When the component starts the pots are read back from the stored settings
// if the machine's credits persist, and start at their reset values if not.
// Indices outside 0 to 2 read 0 and reset nothing.
#pragma once

#include <array>

#include "core/jackpot_pots.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace theme {

class Scatters : public engine::Component {
public:
    static constexpr int POT_COUNT = core::JACKPOT_POT_COUNT;
    // Stored keys of the pots, in pot order.
    static constexpr std::array<const char*, POT_COUNT> POT_KEYS = {"Scatter5", "Scatter6", "Scatter7"};
    // What each pot starts at and drops back to when paid.
    static constexpr std::array<int, POT_COUNT> RESET_VALUES = core::JACKPOT_SEED_AMOUNTS;
    // A pot grows by a draw from 1 to 9999 that is at least this.
    static constexpr int GROWTH_THRESHOLD = 9951;
    // Growth draws per second of game time: one a frame at 60 frames a second.
    static constexpr int GROWTH_DRAWS_PER_SECOND = 60;

    std::array<int, POT_COUNT> scatters{};
    std::array<int, POT_COUNT> scatterResets{};
    core::Slot* slot = nullptr;

    // Pot scatter (0, 1 or 2); 0 for any other index.
    int GetScatter(int scatter) const;
    // Sets pot scatter back to its reset value.
    void ResetScatter(int scatter);
    // Stores the three pots under "Scatter5", "Scatter6" and "Scatter7".
    void SaveScatters();

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    static bool isPot(int scatter) { return scatter >= 0 && scatter < POT_COUNT; }
    void growOnce();

    // The game time the draws are counted from: the start of the component's first frame.
    double growthFrom_ = 0;
    long long growthDraws_ = 0;
};

}  // namespace theme
