// AutoSpins: the player's autoplay, a run of spins the game starts by itself.
//
// start(N) plays N spins, one after another: each starts once the reels of
// the one before rest, its win has been counted up and a short pause has
// passed. The bet and the lines stay as they were; the scene keeps the
// controls that change them from taking presses while autoplay runs. The run
// stops, after the spin under way has ended, when:
//   - every spin has been played, or the player stops it (stop);
//   - the credits no longer cover the total bet;
//   - a spin wins at least BIG_WIN_TIMES_BET times its total bet (if chosen);
//   - the credits fall below the chosen amount (if one is chosen; checked
//     before every spin, the first included);
//   - a spin pays a jackpot pot (if chosen);
//   - the player reaches a new level (if chosen);
//   - the machine's scene goes (leaving for the wheel, say).
// Nothing of a run is stored: a game killed during autoplay starts without it.
//
// Each start, each spin and each stop with its reason is announced through the
// class-wide events below. The component belongs on the machine's object.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/loop/event.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
struct SlotWinData;
}  // namespace core

namespace theme {

class Leveling;

// Why a run of auto spins stopped.
enum class AutoSpinStop { finished, byPlayer, shortOfCredits, bigWin, balanceBelow, jackpot, levelUp, machineLeft };

// The reason as the trace and the log give it.
std::string describe(AutoSpinStop reason);

// The conditions the player chose to stop a run on, besides its end and the credits.
struct AutoSpinStops {
    bool onBigWin = true;
    // Stops before a spin while the credits are below this; 0 for no such stop.
    int balanceBelow = 0;
    bool onJackpot = true;
    bool onLevelUp = false;
};

class AutoSpins : public engine::Component {
public:
    // The runs the panel offers.
    static constexpr std::array<int, 4> SPIN_CHOICES = {10, 25, 50, 100};
    // The balances a run can stop below (0: no such stop), in the order a press cycles through them.
    static constexpr std::array<int, 4> BALANCE_CHOICES = {0, 1000, 2500, 5000};
    // The longest run a script may ask for.
    static constexpr int MOST_SPINS = 1000;
    // A win of at least this many times the total bet is a big win.
    static constexpr int BIG_WIN_TIMES_BET = 10;
    // Game time between the end of one spin (its count-up done) and the start of the next.
    static constexpr float PAUSE_SECONDS = 0.5F;

    // A run began, of this many spins.
    static inline engine::Event<int> OnAutoSpinsStarted;
    // An auto spin is starting; the spins left after it.
    static inline engine::Event<int> OnAutoSpin;
    // A run stopped, and why.
    static inline engine::Event<std::string> OnAutoSpinsStopped;

    // Found when the component starts: the machine named "Sandcove".
    core::Slot* slot = nullptr;
    // For the level-up stop; optional.
    Leveling* leveling = nullptr;
    // Starts one spin, as the spin control does; without it the machine's own spin is used.
    std::function<void()> spinPress;
    AutoSpinStops stops;

    // Begins a run of spins (1 to MOST_SPINS, others are held to that range); a run under way starts over.
    void start(int spins);
    // Ends the run, when one is under way.
    void stop(AutoSpinStop reason);
    bool running() const { return running_; }
    // The spins of the run still to start.
    int spinsLeft() const { return spinsLeft_; }

protected:
    void onEnabled() override;
    void onStarted() override;
    void onUpdate() override;
    void onDisabled() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void onLineWinComputed(core::SlotWinData* win);
    void onSpinDone(int won, int totalBet);
    // Why the run must stop before its next spin, or nothing.
    std::optional<AutoSpinStop> stopBeforeNextSpin() const;
    bool readyForNextSpin() const;
    void spinOnce();
    int level() const;

    engine::Subscriptions subscriptions_;
    bool running_ = false;
    int spinsLeft_ = 0;
    // An auto spin started and has not ended yet.
    bool spinUnderWay_ = false;
    // What the spin that just ended calls for.
    std::optional<AutoSpinStop> stopAfterSpin_;
    bool jackpotThisSpin_ = false;
    int levelBeforeSpin_ = 0;
    double nextSpinAt_ = 0;
};

}  // namespace theme
