// TurboMode: quick spins, switched on and off by the player and stored.
//
// While it is on, the machine's reels turn for a share of their authored
// time and make their final step quicker, and the win presentation is
// shorter: the count-up of a win into the credits, each win's time on show and
// the celebration of a big win (BigWinBanner).
// The reels still stop one after the other, and the first one turns long
// enough for a whole column of new symbols. Switching it off puts the
// machine's own timing back. Only the timing changes: the bet, the lines and
// what the reels land do not depend on it.
//
// The choice is stored under "_turbo" (1 on, 0 off) and read back when the
// component starts. Unless given its machine, it finds the one named
// "Sandcove" when it starts; without one the switch is still kept and
// stored, and changes nothing else.
#pragma once

#include "engine/loop/event.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
struct SlotConfig;
}  // namespace core

namespace theme {

// The timing turbo changes, as authored or as turbo makes it.
struct SpinTiming {
    float spinTime = 0;
    float spinTimeIncPerReel = 0;
    float easeOutTime = 0;
    float showWinTime = 0;
    float delayBetweenShowingWins = 0;
    float countUpTimeScale = 1;
};

// The turbo timing for the authored one, on a machine of that step time and reel height.
SpinTiming turboTiming(const SpinTiming& authored, float spinningSpeed, int reelHeight);

class TurboMode : public engine::Component {
public:
    static constexpr const char* TURBO_KEY = "_turbo";
    // The reels turn for this share of their time, and make their final step in this share.
    static constexpr float SPIN_SHARE = 0.4F;
    // The count-up and each win's display take this share of their time.
    static constexpr float WIN_SHARE = 0.5F;

    // Turbo was switched on (true) or off (false).
    static inline engine::Event<bool> OnTurboChanged;

    core::Slot* slot = nullptr;

    bool isOn() const { return on_; }
    void toggle() { setOn(!on_); }
    // Switches turbo on or off, stores the choice and applies the timing.
    void setOn(bool on);

protected:
    void onStarted() override;

private:
    void apply();

    bool on_ = false;
    SpinTiming authored_;
};

}  // namespace theme
